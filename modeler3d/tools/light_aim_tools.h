// The light-aiming tools: the Lighting menu hands one a light, and a click
// in the model view then turns that spotlight to point at the surface spot
// under the mouse (Point Spotlight), or moves the light to where it casts
// its highlight on that spot (Cast Highlight).
#pragma once

#include <cstdint>
#include <functional>

#include "tools/tool.h"

class LightAimTool : public Tool {
 public:
  enum class Aim { PointAt, CastHighlight };
  explicit LightAimTool(Aim aim) : aim_(aim) {}

  void SetLight(std::int16_t light) { light_ = light; }
  std::int16_t Light() const { return light_; }
  // 1 when the light turned or moved, else 0 (nothing under the point, no light).
  int OnLButtonUp(CPoint* point) override;

 private:
  Aim aim_;
  std::int16_t light_ = -1;
};

LightAimTool& ThePointSpotlightTool();
LightAimTool& TheCastHighlightTool();

// The Cut tool: a click cuts the selected polygons with the designated
// cutting polygons. The Cut command keeps the model view's display switch
// as it was; leaving the tool puts it back and redraws the view.
class CutTool : public Tool {
 public:
  // The kept display switch; 0 when nothing was kept.
  using KeptDisplay = std::function<int()>;
  void SetKeptDisplay(KeptDisplay kept) { kept_ = std::move(kept); }

  int OnLButtonUp(CPoint* point) override;
  void Deactivate() override;
  // A redraw's reset of the tool, which stays current: nothing to put back.
  void Cancel() override { Tool::Deactivate(); }

 private:
  KeptDisplay kept_;
};

CutTool& TheCutTool();
