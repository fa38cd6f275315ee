#include "tools/axis_handle_tool.h"

AxisHandleTool::AxisHandleTool() = default;

AxisHandleTool::~AxisHandleTool() = default;

void AxisHandleTool::Deactivate() { BandSelectDragTool::Deactivate(); }

void AxisHandleTool::Cancel() { EraseGizmo(); }

void AxisHandleTool::Restart() { ShowGizmo(); }

void AxisHandleTool::ShowFeedback() {
  gizmoShown = 1;
  ShowGizmo();
}

void AxisHandleTool::PaintFeedback(CDC*) {}

void AxisHandleTool::HideFeedback() { EraseGizmo(); }

int AxisHandleTool::OnLButtonDown(CPoint* point) {
  if (BandSelectDragTool::OnLButtonDown(point) == 1) return 1;
  pressedAxis = HitTestAxis(*point);
  return 0;
}

int AxisHandleTool::OnLButtonUp(CPoint* point) { return BandSelectDragTool::OnLButtonUp(point); }

void AxisHandleTool::ActivateHosted(ZTModelView* activeView, int blink) {
  BandSelectDragTool::ActivateHosted(activeView, blink);
}

Matrix4* AxisHandleTool::GetAxisFrame(Matrix4* m) {
  m->SetIdentity();
  return m;
}

void AxisHandleTool::ShowGizmo() {}

void AxisHandleTool::EraseGizmo() { gizmoShown = 0; }

int AxisHandleTool::HitTestAxis(CPoint) { return 0; }
