#include "tools/drag_tool.h"

#include <platform/user.h>

#include <cstdlib>

#include "geometry/object_record.h"

namespace {

DWORD ReadKeyboardSpeed() {
  int speed = 0;
  ::SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
  return static_cast<DWORD>(speed);
}

int SignOf(int value) { return value < 0 ? -1 : 1; }

}  // namespace

DragTool::DragTool() : DragTool(0) {}

DragTool::DragTool(int flags)
    : shiftConstrains((flags & kDragShiftConstrains) != 0 ? 1 : 0),
      alwaysActs((flags & kDragAlwaysActs) != 0 ? 1 : 0),
      savedKeyboardSpeed(ReadKeyboardSpeed()) {}

DragTool::~DragTool() = default;

void DragTool::PaintDragFeedback(CDC* dc) {
  if (dragState != 0) DrawFeedback(dc);
}

int DragTool::OnLButtonDown(CPoint*) { return 0; }

int DragTool::OnLButtonUp(CPoint*) { return 1; }

void DragTool::OnRButtonDown(CPoint* point) {
  if (dragState == 0 || noPan) return;
  panPoint = *point;
  panning = 1;
}

void DragTool::OnRButtonUp(CPoint*) { panning = 0; }

void DragTool::OnMouseMove(CPoint* point) { lastPoint = *point; }

void DragTool::OnKeyUp(UINT, UINT, UINT) {}

void DragTool::OnKeyDown(UINT, UINT, UINT) {}

void DragTool::OnContextMenu(CWnd* wnd, int x, int y) {
  if (dragState == 0) Tool::OnContextMenu(wnd, x, y);
}

void DragTool::GetStatusText(CString& text) { Tool::GetStatusText(text); }

int DragTool::GetContextMenuIndex(CPoint*) { return -1; }

void DragTool::ActivateHosted(ZTModelView* activeView, int blink) {
  PreviewTool::ActivateHosted(activeView, blink);
  feedbackShown = 0;
}

CPoint* DragTool::ConstrainPoint(CPoint* out, CPoint* from, CPoint* point) {
  const int dx = point->x - from->x;
  const int dy = point->y - from->y;
  if (std::abs(dy) < std::abs(dx))
    *out = CPoint(from->x + dx, from->y + std::abs(dx) * SignOf(dy));
  else
    *out = CPoint(from->x + std::abs(dy) * SignOf(dx), from->y + dy);
  return out;
}

CPoint* DragTool::SnapPoint(CPoint* out, CPoint* point) {
  *out = *point;
  return out;
}

int DragTool::IsClick() {
  return std::abs(current.x - anchor.x) > 4 || std::abs(current.y - anchor.y) > 4 ? 0 : 1;
}

void DragTool::EraseDragFeedback() { DrawFeedbackInView(); }

void DragTool::EraseBeforeMove() { DrawFeedbackInView(); }

void DragTool::ShowDragFeedback() { DrawFeedbackInView(); }

void DragTool::HideDragFeedback() {
  if (!feedbackShown) return;
  EraseDragFeedback();
  feedbackShown = 0;
}

void DragTool::CancelDrag() {
  cancelled = 1;
  dragState = 0;
}

int DragTool::SaveSelectionState() { return 0; }

int DragTool::RestoreSelectionState() { return 0; }

void DragTool::FreeSelectionState() {
  savedMatrices.reset();
  savedObjects.reset();
  savedCount = 0;
}
