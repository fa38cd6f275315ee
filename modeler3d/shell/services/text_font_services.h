// The program's text font services: the active view's window, requests and
// reports, the view zoom, the orientation setting and the camera's mapping.
#pragma once

#include "solids/text_fonts.h"

class ProgramTextFontServices final : public TextFontServices {
 public:
  HWND ActiveModelView() override;
  void Request(int code) override;
  void Report(int code) override;
  double Zoom() override;
  std::string OrientationSetting() override;
  // The camera's target lies on the view plane, at depth 0.
  float GlyphDepth() override { return 0.0f; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override;
};
