#include "tools/band_select_drag_tool.h"

BandSelectDragTool::BandSelectDragTool() : DragTool(kDragAlwaysActs) {}

BandSelectDragTool::~BandSelectDragTool() = default;

void BandSelectDragTool::DrawFeedback(CDC*) {}

int BandSelectDragTool::OnLButtonDown(CPoint* point) {
  DragTool::OnLButtonDown(point);
  return bandSelecting;
}

int BandSelectDragTool::OnLButtonUp(CPoint* point) {
  const int result = DragTool::OnLButtonUp(point);
  if (!bandSelecting) return result;
  SelectByBand(point);
  return 1;
}

void BandSelectDragTool::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragTool::OnKeyUp(nChar, nRepCnt, nFlags);
  if (nChar == VK_CONTROL) bandSelecting = 0;
}

void BandSelectDragTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragTool::OnKeyDown(nChar, nRepCnt, nFlags);
  if (nChar == VK_CONTROL && dragState == 0) bandSelecting = 1;
}

void BandSelectDragTool::SelectByBand(CPoint*) {}
