/*
 * Carries out the mouse release of the light-aiming and cutting tools: the work is passed to a
 * geometry routine, and the view is redrawn only when that reports a change.
 */
#include "tools/light_aim_tools.h"

#include "MODEL/POLYEDIT/cut_polygon.h"
#include "scene/light_aiming.h"
#include "views/model_view.h"

int LightAimTool::OnLButtonUp(CPoint* point) {
  // light_ starts at -1, so a click before SetLight does nothing.
  if (!view || light_ < 0) return 0;
  CRect client;
  view->GetClientRect(&client);
  const int moved = aim_ == Aim::PointAt
                        ? PointLightAtSurfacePoint(light_, point->x, point->y, client.Width(), client.Height())
                        : MoveLightToCastHighlight(light_, point->x, point->y, client.Width(), client.Height());
  if (moved) view->InvalidateScene();
  return moved;
}

LightAimTool& ThePointSpotlightTool() {
  static LightAimTool tool(LightAimTool::Aim::PointAt);
  return tool;
}

LightAimTool& TheCastHighlightTool() {
  static LightAimTool tool(LightAimTool::Aim::CastHighlight);
  return tool;
}

int CutTool::OnLButtonUp(CPoint*) {
  const int cut = CutWithCuttingPolygons();
  if (cut && view) view->InvalidateScene();
  return cut;
}

void CutTool::Deactivate() {
  // No callback and a kept value of 0 both leave DisplayMode alone. It is restored before the
  // redraw is requested.
  if (const int display = kept_ ? kept_() : 0) {
    DisplayMode = display;
    if (view) view->InvalidateScene();
  }
  Tool::Deactivate();
}

CutTool& TheCutTool() {
  static CutTool tool;
  return tool;
}
