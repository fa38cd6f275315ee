// The light tools: a click or drag in the model view places an omni light
// (a point shining all round), a spot light (a cone from a position towards
// an aim point, widened by a second move) or a distant light (parallel
// light along a direction). While the mouse moves the tool shows the
// light's glyph in XOR; the release creates the light and its object,
// records it for undo and selects it.
#pragma once

#include "geometry/vector3.h"
#include "tools/drag_tool.h"
#include "tools/two_stage_drag_tool.h"

// The spot light's cone half-angle from the angles (radians, 0 to 2 pi) of
// the aim point and of the cone point seen from the light: at least 0.5
// and at most 87.5 degrees.
double SpotConeAngle(double aimAngle, double coneAngle);

// What the three tools share: the points of the drag at depth 0 in view
// coordinates, and the creation of the light.
class LightToolBase {
 public:
  virtual ~LightToolBase() = default;

 protected:
  // The client point in view coordinates, after the edit matrices were
  // taken from the active camera.
  static Vector3 ViewPoint(ZTModelView* view, CPoint point);
  // A line strip of view points on the client area, closed when asked.
  static void DrawStrip(CDC* dc, ZTModelView* view, const Vector3* points, int count, bool closed);
  // The light of that kind from view coordinates: shown, recorded for undo,
  // selected alone. The new light's object, or -1 when it could not be
  // made (then nothing is selected or refreshed).
  static std::int16_t CreateLightFrom(Tool& tool, int kind, const Vector3& position, const Vector3& target,
                                      double cone, int lastCommandId);
  // The mouse of a one-stage light tool: the press shows the light where it
  // is, the release that ends the drag creates it.
  static int PlaceLight(DragTool& tool, CPoint* point, bool press);
};

class OmniLightTool : public DragTool, public LightToolBase {
 public:
  OmniLightTool();
  void DrawFeedback(CDC* dc) override;
  void ApplyFields() override;
  void UpdateDrag() override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
};

class SpotLightTool : public TwoStageDragTool, public LightToolBase {
 public:
  SpotLightTool();
  void DrawFeedback(CDC* dc) override;
  void ApplyFields() override;
  void UpdateDrag() override;
  int OnLButtonUp(CPoint* point) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;
};

class DistantLightTool : public DragTool, public LightToolBase {
 public:
  DistantLightTool();
  void DrawFeedback(CDC* dc) override;
  void ApplyFields() override;
  void UpdateDrag() override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;
};

// The program's light tools.
OmniLightTool& TheOmniLightTool();
SpotLightTool& TheSpotLightTool();
DistantLightTool& TheDistantLightTool();
