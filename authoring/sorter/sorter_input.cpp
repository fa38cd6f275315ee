// The sorter's mouse and keyboard: selecting, dragging the selected cells
// with the insertion mark and auto-scroll, double clicks and the keys.
#include <platform/afx/command_ids.h>
#include <platform/afx/gdi_objects.h>
#include <platform/user.h>

#include <algorithm>

#include "app/qnddoc.h"
#include "shell/qnd_tab_view.h"
#include "sorter/sorter_view.h"

namespace {

constexpr int kModeIdle = 0;
constexpr int kModeDrag = 4;

bool KeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

// The grid alone decides index and side; the area flags need the parts of the cell, so they are
// added afterwards. `hit` is overwritten even when the answer is FALSE.
BOOL bxCSorterView::HitTest(POINT point, qndSorterHit& hit) {
  hit = HitTestSorterGrid(m_grid, GetCellCount(), point.x, point.y);
  if (hit.index < 0) return FALSE;
  if (const bxCSorterCell* cell = GetCell(hit.index)) {
    qndCellRects rects = cell->m_rects;
    // A cell not painted since the last layout has no rectangles yet, so its parts are worked out
    // from the grid for this test only.
    if (!IsKnownRect(rects.cell)) rects = PlaceSorterCell(m_grid.CellRect(hit.index), m_bShowInfo != FALSE,
                                                         bxCSorterCell::s_nTextHeight);
    hit.flags |= SorterHitArea(rects, m_bShowInfo != FALSE, cell->m_rcTransitionIcon, cell->m_rcSoundIcon,
                               cell->m_rcHiddenIcon, point.x, point.y);
  }
  return TRUE;
}

void bxCSorterView::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  Press(flags, point);
}

void bxCSorterView::OnRButtonDown(UINT flags, CPoint point) {
  SetFocus();
  Press(flags, point);
}

// A press that hits nothing leaves m_hit, the capture and the selection alone. Otherwise m_hit is
// stored first, because DrawInsertionMark takes its place from it.
void bxCSorterView::Press(UINT flags, CPoint point) {
  m_ptHit = point;
  m_bMoved = FALSE;
  qndSorterHit hit;
  if (!HitTest(point, hit)) return;
  m_hit = hit;
  SetCapture();
  const bool onCell = (hit.flags & qndHitOnCell) != 0;
  qndSorterSelection model = SelectionModel();
  // A press beside a cell goes in as -1: without Shift it clears the selection, and Release then
  // selects the current cell again.
  const qndSorterSelection::Press answer =
      model.PressAt(onCell ? hit.index : -1, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
  ApplySelection(model);
  if (answer == qndSorterSelection::Press::kDrag) {
    m_nMouseMode = kModeDrag;
    m_hub.StartDrag(m_hWnd, point, GetPageSelection());
    m_bDragOutside = FALSE;
    DrawInsertionMark(TRUE);
    return;
  }
  NotifySorterBar();
}

void bxCSorterView::OnMouseMove(UINT flags, CPoint point) {
  if (m_nMouseMode == kModeDrag) {
    // The mark is erased while m_hit still names the place it was drawn at; once m_hit changes
    // below, the old bar can no longer be found.
    if (!m_bDragOutside) DrawInsertionMark(FALSE);
    CheckAutoScroll(point);
    qndSorterHit hit = m_hit;
    // Only a change of cell counts as movement: sliding from the left to the right half of cell 3
    // leaves m_bMoved FALSE, and the release is still a click.
    if (HitTest(point, hit) && hit.index != m_hit.index) m_bMoved = TRUE;
    m_bDragOutside = m_hub.IsDragging();
    m_hit = hit;
    m_ptHit = point;
    if (!m_bDragOutside) DrawInsertionMark(TRUE);
  }
  bxCQndView::OnMouseMove(flags, point);
}

void bxCSorterView::OnLButtonUp(UINT flags, CPoint point) {
  if (m_nScrollTimer != 0) KillTimer(kSorterScrollTimer);
  m_nScrollTimer = 0;
  Release(TRUE, flags, point);
}

void bxCSorterView::OnRButtonUp(UINT flags, CPoint point) { Release(FALSE, flags, point); }

// Ends a press. A left drag that changed cell moves the selection, one that did not is a click,
// and a right drag that the hub has not taken opens the menu.
void bxCSorterView::Release(BOOL left, UINT flags, CPoint point) {
  if (GetCapture() == this) ReleaseCapture();
  qndSorterHit hit = m_hit;
  HitTest(point, hit);
  BOOL hubHasDrag = FALSE;
  if (m_nMouseMode == kModeDrag) {
    hubHasDrag = m_hub.IsDragging();
    if (!hubHasDrag) DrawInsertionMark(FALSE);
  }
  CRect client;
  GetClientRect(&client);
  const bool inside = client.PtInRect(point) != FALSE;
  if (left || hubHasDrag) {
    if (m_nMouseMode == kModeDrag) {
      m_hub.EndDrag(m_hWnd, hubHasDrag);
      if (!hubHasDrag && inside && m_bMoved) {
        m_nMouseMode = kModeIdle;
        MoveSelectedTo(hit);
      } else if (!hubHasDrag && !m_bMoved) {
        qndSorterSelection model = SelectionModel();
        // With cells 2, 3 and 5 selected, a click on 3 leaves 3 alone; with Ctrl down at the
        // release it leaves 2 and 5.
        model.ReleaseAt(hit.index, (flags & MK_CONTROL) != 0);
        ApplySelection(model);
      }
    }
  } else if (m_nMouseMode == kModeDrag) {
    // The drag ends here, before the menu takes the mouse, so that the hub
    // keeps no drag pending behind it.
    m_hub.EndDrag(m_hWnd, FALSE);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen, kModeDrag, hit);
  }
  m_hit = hit;
  m_nMouseMode = kModeIdle;
  m_bMoved = FALSE;
  qndSorterSelection model = SelectionModel();
  model.KeepOneSelected();
  ApplySelection(model);
  ScrollToCell(m_nCurrent);
  NotifySorterBar();
}

void bxCSorterView::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!DoubleClick(point)) bxCQndView::OnLButtonDblClk(flags, point);
}

void bxCSorterView::OnRButtonDblClk(UINT flags, CPoint point) {
  if (!DoubleClick(point)) bxCQndView::OnRButtonDblClk(flags, point);
}

// Name and duration open an edit field, an icon swallows the click, and the rest of the cell opens
// its page in the slide view. FALSE passes the click to the base class.
BOOL bxCSorterView::DoubleClick(CPoint point) {
  qndSorterHit hit;
  if (!HitTest(point, hit) || (hit.flags & qndHitOnCell) == 0) return FALSE;
  bxCSorterCell* cell = GetCell(hit.index);
  if ((hit.flags & qndHitName) != 0) {
    if (!m_bEditing) {
      m_nEditCell = hit.index;
      OpenEdit(cell->m_rects.name, cell->m_name, qndEditName);
    }
    return TRUE;
  }
  if ((hit.flags & qndHitDuration) != 0) {
    m_nEditCell = hit.index;
    OpenEdit(cell->m_rects.duration, cell->FormatDuration(), qndEditDuration);
    return TRUE;
  }
  if ((hit.flags & (qndHitTransition | qndHitSound | qndHitHidden)) != 0) return TRUE;
  SelectCell(hit.index, TRUE, FALSE);
  SetCurrentCell(hit.index, TRUE);
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(GetParent())) {
    bxCQndDoc* doc = GetQndDoc();
    const int layer = m_bShowMasters ? BX_LAYER_TEMPLATE : BX_LAYER_PRESENTATION;
    if (doc != nullptr) qxSelect(m_pViewPort, doc->GetPresentation(), cell->m_pPage, 0);
    tabs->SwitchView(BX_MODE_SLIDE, layer);
  }
  NotifySorterBar();
  return TRUE;
}

void bxCSorterView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Keys are dropped during a drag and with fewer than two cells, Delete included; the base class
  // does not see them either.
  if (m_nMouseMode != kModeIdle || GetCellCount() < 2) return;
  // The program has no accelerator for Delete: here it deletes the selected slides.
  if (key == VK_DELETE) {
    SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    return;
  }
  qndSorterSelection model = SelectionModel();
  const std::vector<bool> before = model.selected;
  if (!model.Key(key, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), m_grid)) {
    bxCQndView::OnKeyDown(key, repeat, flags);
    return;
  }
  ApplySelection(model);
  ScrollToCell(m_nCurrent);
  if (model.selected != before) NotifySorterBar();
  // The message time is a signed 32-bit count of milliseconds; the cast to DWORD keeps it positive
  // past 2147483647, and the factor 1000 gives microseconds.
  m_trace.Key(key, static_cast<uint64_t>(static_cast<DWORD>(GetMessageTime())) * 1000, m_nCurrent);
}

// The insertion mark ---------------------------------------------------------------

void bxCSorterView::DrawInsertionMark(BOOL on) {
  const bxCSorterCell* cell = GetCell(m_hit.index);
  if (cell == nullptr || !IsKnownRect(cell->m_rects.cell) || m_hWnd == 0) return;
  const RECT& r = cell->m_rects.cell;
  // The bar is 4 pixels wide. With a columnGap of 8 it covers left - 6 to left - 2 before a cell
  // and right + 2 to right + 6 after one, so both sides of one gap give the same bar. Subtracting
  // 3 in one case and 4 in the other keeps this true for odd gaps.
  RECT bar{0, r.top + 4, 0, r.bottom - 4};
  if ((m_hit.flags & qndHitBefore) != 0) {
    bar.right = r.left - (m_grid.columnGap - 3) / 2;
    bar.left = bar.right - 4;
  } else {
    bar.left = r.right + (m_grid.columnGap - 4) / 2;
    bar.right = bar.left + 4;
  }
  CClientDC dc(this);
  dc.FillSolidRect(&bar, on ? RGB(255, 0, 0) : GetSysColor(COLOR_BTNFACE));
}

// Auto-scroll ------------------------------------------------------------------------

void bxCSorterView::CheckAutoScroll(POINT point) {
  CRect client;
  GetClientRect(&client);
  const int edge = GetSystemMetrics(SM_CYHSCROLL) * 3 / 2;
  // During capture the point can lie above or below the client area, which counts as near too.
  // With a scroll bar 16 pixels high the band is 24 pixels deep.
  const bool near = m_nMouseMode == kModeDrag && !m_hub.IsDragging() &&
                    (point.y < client.top + edge || point.y >= client.bottom - edge);
  // A running timer is left alone: setting it again at every move would restart its period and
  // hold the scrolling back.
  if (near && m_nScrollTimer == 0) {
    m_nScrollTimer = SetTimer(kSorterScrollTimer, kSorterTickPeriod, nullptr);
  } else if (!near && m_nScrollTimer != 0) {
    KillTimer(kSorterScrollTimer);
    m_nScrollTimer = 0;
  }
}

void bxCSorterView::AutoScrollStep() {
  POINT cursor{};
  // The tick brings no mouse point, so the cursor is read afresh and scrolling goes on while the
  // mouse rests.
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  CRect client;
  GetClientRect(&client);
  const int edge = GetSystemMetrics(SM_CYHSCROLL) * 3 / 2;
  const int rows = cursor.y < client.top + edge ? -1 : cursor.y >= client.bottom - edge ? 1 : 0;
  if (rows == 0) return;
  // Scrolling would carry the bar along with the pixels, so it is erased first. UpdateWindow
  // paints the uncovered row at once, so that this paint cannot cover the new bar.
  DrawInsertionMark(FALSE);
  ScrollRows(rows);
  UpdateWindow();
  DrawInsertionMark(TRUE);
}
