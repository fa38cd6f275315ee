/*
 * Lets one left-button drag either do the derived tool's work or select objects, as bandSelecting
 * decides. Ctrl pressed between drags sets that flag and letting go of Ctrl clears it, so a
 * release selects only if Ctrl is still held then. DragTool keeps anchor and current; the band
 * drawn here and the selection at the release both read them.
 */
#include "tools/band_select_drag_tool.h"

#include <platform/gdi.h>

#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "views/model_view.h"

BandSelectDragTool::BandSelectDragTool() : DragTool(kDragAlwaysActs) {}

BandSelectDragTool::~BandSelectDragTool() = default;

void BandSelectDragTool::DrawFeedback(CDC* dc) {
  if (!dc || (anchor.x == current.x && anchor.y == current.y)) return;
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* oldPen = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  // R2_NOT inverts what is on the window, so the same four lines drawn a second time remove the
  // band. That holds only while anchor and current are unchanged between the two calls.
  const int oldMix = dc->SetROP2(R2_NOT);
  dc->MoveTo(anchor.x, anchor.y);
  dc->LineTo(current.x, anchor.y);
  dc->LineTo(current.x, current.y);
  dc->LineTo(anchor.x, current.y);
  dc->LineTo(anchor.x, anchor.y);
  dc->SetROP2(oldMix);
  if (oldBrush) dc->SelectObject(oldBrush);
  if (oldPen) dc->SelectObject(oldPen);
}

int BandSelectDragTool::OnLButtonDown(CPoint* point) {
  DragTool::OnLButtonDown(point);
  return bandSelecting;
}

int BandSelectDragTool::OnLButtonUp(CPoint* point) {
  // The base release comes first: it takes the band off and moves current to the release point,
  // which SelectByBand reads in place of its argument.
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
  // Ctrl pressed in mid-drag is ignored, so a drag that began as an action cannot turn into a
  // selection.
  if (nChar == VK_CONTROL && dragState == 0) bandSelecting = 1;
}

void BandSelectDragTool::SelectByBand(CPoint*) {
  if (view) view->SuspendToolFeedback();
  SelectionManager& manager = TheSelectionManager();
  manager.PushState(0);
  if (IsClick()) {
    manager.SelectAtPoint(current.x, current.y, shiftState, ctrlState, altState);
  } else {
    RECT band;
    MakeNormalizedRect(&band, anchor.x, anchor.y, current.x, current.y);
    manager.SelectInRect(WindowRect{band.left, band.top, band.right, band.bottom}, shiftState, ctrlState, altState);
  }
  if (manager.Count(IsObjectSelected) < 1)
    manager.PopState();
  else
    manager.DropState();
  if (view) view->ResumeToolFeedback(1);
}
