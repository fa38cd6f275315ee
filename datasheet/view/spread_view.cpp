// The grid window.
#include "view/spread_view.h"

#include <platform/afx/dc.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/splitter_wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include <algorithm>

#include "library/spread_app.h"
#include "view/grid_paint.h"

namespace {

constexpr char kClassName[] = "bxSpreadView";
constexpr UINT_PTR kAutoScrollTimer = 200;

// Called before every window creation, so a class that is already registered is left alone. The
// class has no cursor, which lets the one set in TrackMouse stay, and no background brush, since
// painting fills the client area.
void RegisterViewClass() {
  WNDCLASSA wc{};
  if (GetClassInfoA(0, kClassName, &wc)) return;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
}

// The high bit means the key was down when the message now being handled was queued, not at this
// very moment.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Lets the splitter create the view through its runtime class with the default constructor. The
// sheet therefore arrives later, through Attach, and handlers test for it.
IMPLEMENT_DYNCREATE(bxCSpreadView, CView)

BEGIN_MESSAGE_MAP(bxCSpreadView, CView)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

bxCSpreadView::bxCSpreadView() = default;

// Leaves the document's view list, so that later updates do not reach a destroyed view.
bxCSpreadView::~bxCSpreadView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL bxCSpreadView::CreateGrid(CWnd* parent, const RECT& rect, UINT id, bxCSpreadsheetDoc* sheet, bxCEditorSink* sink) {
  if (!sheet) return FALSE;
  // Must come before CreateEx: OnCreate runs inside that call and refuses the window when there is
  // no tracker.
  Attach(sheet, sink);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  // Without a parent the window cannot be a child, so WS_CHILD is exchanged for WS_POPUP.
  if (!CreateEx(0, nullptr, "", parent ? style : (style & ~WS_CHILD) | WS_POPUP, rect, parent, id)) return FALSE;
  ShowReference();
  return TRUE;
}

// May run twice for one view, from CreateGrid and again from OnCreate. A null sink keeps the
// earlier one, a sheet already attached is not added again, and the tracker is made once. The
// tracker holds a reference to its sheet, so the sheet must outlive it.
void bxCSpreadView::Attach(bxCSpreadsheetDoc* sheet, bxCEditorSink* sink) {
  if (sink) sink_ = sink;
  if (sheet && m_pDocument != sheet) sheet->AddView(this);
  if (!tracker_ && sheet)
    tracker_ = std::make_unique<bxCGridTracker>(*sheet, [this](LONG at, bool vertical) { DrawXorLine(at, vertical); });
}

BOOL bxCSpreadView::PreCreateWindow(CREATESTRUCT& cs) {
  RegisterViewClass();
  if (!cs.lpszClass) cs.lpszClass = kClassName;
  return CView::PreCreateWindow(cs);
}

// Made by the frame's splitter: the context's sheet and the frame's edit
// bar; the scroll ranges are the sheet's.
int bxCSpreadView::OnCreate(LPCREATESTRUCT cs) {
  // The base class attaches the document named in the creation context, so it has to run before
  // GetSheet is asked.
  if (CView::OnCreate(cs) == -1) return -1;
  CFrameWnd* frame = GetParentFrame();
  // A frame that is not an editor sink gives null here, and Attach then keeps the sink it had.
  Attach(GetSheet(), frame ? dynamic_cast<bxCEditorSink*>(frame) : nullptr);
  // No tracker means no sheet; returning -1 makes the window creation fail.
  if (!tracker_) return -1;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  pane_.client = client;
  // Scroll positions are column and row indexes, not pixels.
  SetScrollRange(SB_HORZ, 0, kDshLastColumn, FALSE);
  SetScrollRange(SB_VERT, 0, kDshLastRow, FALSE);
  return 0;
}

void bxCSpreadView::OnInitialUpdate() {
  CFrameWnd* frame = GetParentFrame();
  // A pane made by splitting starts at the scroll place of the active pane; the first view has no
  // other to copy and keeps its own.
  if (auto* active = frame ? dynamic_cast<bxCSpreadView*>(frame->GetActiveView()) : nullptr; active && active != this) {
    pane_.firstVisibleColumn = active->pane_.firstVisibleColumn;
    pane_.firstVisibleRow = active->pane_.firstVisibleRow;
  }
  SetScrollPos(SB_HORZ, pane_.firstVisibleColumn, TRUE);
  SetScrollPos(SB_VERT, pane_.firstVisibleRow, TRUE);
  ShowReference();
  Invalidate(FALSE);
}

// With no frame, or no active view in it, the answer is true, so a grid standing alone still shows
// its active cell.
bool bxCSpreadView::IsActivePane() const {
  CFrameWnd* frame = GetParentFrame();
  return !frame || !frame->GetActiveView() || frame->GetActiveView() == this;
}

// The frame of the active cell moves with the keyboard to this pane.
void bxCSpreadView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  CView::OnActivateView(activate, activated, deactivated);
  // Reached both by the pane that gains activity and by the one that loses it; each repaints to
  // show or drop the frame.
  if (m_hWnd) Invalidate(FALSE);
}

void bxCSpreadView::OnSetFocus(CWnd* oldWnd) {
  CFrameWnd* frame = GetParentFrame();
  // Read before the base call, so the former pane is still known if that call makes this view the
  // active one.
  CView* before = frame ? frame->GetActiveView() : nullptr;
  CView::OnSetFocus(oldWnd);
  if (before && before != this && before->m_hWnd) before->Invalidate(FALSE);
  Invalidate(FALSE);
}

// Sets the headers from a place given by the caller. In a splitter the next OnSize works them out
// again.
void bxCSpreadView::SetPanePlace(int paneRows, int paneColumns, int row, int column) {
  pane_.headers = dshPaneHeaders(paneRows, paneColumns, row, column);
  Invalidate();
}

void bxCSpreadView::OnUpdate(CView*, LPARAM, CObject*) {
  // The hint is ignored: whatever changed, the whole pane is repainted.
  if (m_hWnd) Invalidate(FALSE);
}

// dshPaintGrid fills the whole client area itself, so erasing first would only add flicker.
BOOL bxCSpreadView::OnEraseBkgnd(CDC*) { return TRUE; }

// Which headers a pane shows follows its place in the splitter.
void bxCSpreadView::OnSize(UINT, int cx, int cy) {
  // Painting, hit testing and clamping all read this rectangle, so it has to follow every size
  // change.
  pane_.client = {0, 0, cx, cy};
  int row = 0, column = 0;
  if (CSplitterWnd* splitter = GetParentSplitter(); splitter && splitter->IsChildPane(this, &row, &column))
    pane_.headers = dshPaneHeaders(splitter->GetRowCount(), splitter->GetColumnCount(), row, column);
}

// Only the frame's active pane draws the active cell's frame.
void bxCSpreadView::OnPaint() {
  // Constructed even without a sheet, because it validates the update region; otherwise Windows
  // would keep sending paint messages.
  CPaintDC dc(this);
  if (bxCSpreadsheetDoc* sheet = GetSheet())
    dshPaintGrid(dc.m_hDC, pane_, *sheet, dshApp().PaintObjects(), IsActivePane());
}

void bxCSpreadView::ShowReference() {
  if (bxCSpreadsheetDoc* sheet = GetSheet(); sheet && sink_) sink_->ShowCellReference(dshRangeReference(sheet->m_rcSelection));
}

// Scrolls this pane alone and tells whether it moved. It needs an attached sheet.
bool bxCSpreadView::ScrollTo(int code, int32_t position, bool horizontal) {
  const bxVisibleRange visible = dshVisibleRange(pane_, GetSheet()->m_layout);
  // A reference into pane_, so the assignment below is what scrolls.
  int32_t& first = horizontal ? pane_.firstVisibleColumn : pane_.firstVisibleRow;
  // One less than the number visible: columns 3 to 10 give a page of 7.
  const int32_t page = horizontal ? visible.lastColumn - visible.firstColumn : visible.lastRow - visible.firstRow;
  const int32_t target = dshScrollTarget(code, first, page, position, horizontal ? kDshLastColumn : kDshLastRow);
  if (target == first) return false;
  first = target;
  SetScrollPos(horizontal ? SB_HORZ : SB_VERT, target, TRUE);
  Invalidate(FALSE);
  return true;
}

void bxCSpreadView::MakeCellVisible(int32_t column, int32_t row) {
  if (dshMakeCellVisible(pane_, GetSheet()->m_layout, column, row)) {
    SetScrollPos(SB_HORZ, pane_.firstVisibleColumn, TRUE);
    SetScrollPos(SB_VERT, pane_.firstVisibleRow, TRUE);
    // The panes sharing this one's column and row follow it.
    MirrorScroll(SB_THUMBPOSITION, pane_.firstVisibleColumn, true);
    MirrorScroll(SB_THUMBPOSITION, pane_.firstVisibleRow, false);
  }
  // Needed even without scrolling, since callers come here after the selection or active cell has
  // changed.
  Invalidate(FALSE);
}

// Panes of one splitter column scroll their columns together, panes of one
// row their rows.
void bxCSpreadView::MirrorScroll(int code, int32_t position, bool horizontal) {
  CSplitterWnd* splitter = GetParentSplitter();
  int row = 0, column = 0;
  if (!splitter || !splitter->IsChildPane(this, &row, &column)) return;
  // Relies on at most two rows and two columns of panes, where 1 - row is the other row. From pane
  // (0, 1) a horizontal scroll goes to (1, 1) and a vertical one to (0, 0).
  CWnd* partner = horizontal ? splitter->GetPane(1 - row, column) : splitter->GetPane(row, 1 - column);
  // ScrollTo and not ScrollBoth, or the two panes would mirror each other without end.
  if (auto* view = dynamic_cast<bxCSpreadView*>(partner)) view->ScrollTo(code, position, horizontal);
}

// Both panes get the same code, and each works out its target from its own position.
void bxCSpreadView::ScrollBoth(int code, int32_t position, bool horizontal) {
  MirrorScroll(code, position, horizontal);
  ScrollTo(code, position, horizontal);
}

void bxCSpreadView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
  ScrollBoth(static_cast<int>(code), static_cast<int32_t>(pos), true);
}

void bxCSpreadView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  ScrollBoth(static_cast<int>(code), static_cast<int32_t>(pos), false);
}

// Limits the point to pixels inside the pane: a width of 300 allows 0 to 299. The inner maximum
// keeps the upper bound from falling below 0 in an empty pane, which std::clamp does not allow.
POINT bxCSpreadView::ClampToClient(POINT point) const {
  return {std::clamp<LONG>(point.x, 0, std::max<LONG>(pane_.client.right - 1, 0)),
          std::clamp<LONG>(point.y, 0, std::max<LONG>(pane_.client.bottom - 1, 0))};
}

void bxCSpreadView::ButtonDown(POINT point, UINT flags) {
  if (!GetSheet()) return;
  SetFocus();
  // With the capture, moves and the release still arrive here when the pointer has left the pane.
  SetCapture();
  tracker_->ButtonDown(pane_, point, (flags & MK_SHIFT) != 0);
  // Copied for the keyboard, so that a later extending key starts from the cell the mouse chose.
  anchorColumn_ = tracker_->AnchorColumn();
  anchorRow_ = tracker_->AnchorRow();
  Invalidate(FALSE);
}

void bxCSpreadView::OnLButtonDown(UINT flags, POINT point) { ButtonDown(point, flags); }
void bxCSpreadView::OnRButtonDown(UINT flags, POINT point) { ButtonDown(point, flags); }

void bxCSpreadView::OnMouseMove(UINT, POINT point) { TrackMouse(point); }

// Serves both mouse moves and the timer. Outside the pane a drag first scrolls one step, then goes
// on with the point clamped to the edge, so it reaches the newly shown column or row. Past a
// corner both directions scroll.
void bxCSpreadView::TrackMouse(POINT point) {
  bxCSpreadsheetDoc* sheet = GetSheet();
  if (!sheet) return;
  const RECT& client = pane_.client;
  const bool outside = point.x < 0 || point.y < 0 || point.x >= client.right || point.y >= client.bottom;
  if (outside && ::GetCapture() == m_hWnd) {
    // The timer repeats the step while the pointer rests outside. It is started once and runs
    // until the operation ends; if SetTimer fails, the next call tries again.
    if (!autoScrollTimerOn_) autoScrollTimerOn_ = SetTimer(kAutoScrollTimer, 30) != 0;
    if (point.x >= client.right) ScrollBoth(SB_LINEDOWN, 0, true);
    if (point.x < 0) ScrollBoth(SB_LINEUP, 0, true);
    if (point.y >= client.bottom) ScrollBoth(SB_LINEDOWN, 0, false);
    if (point.y < 0) ScrollBoth(SB_LINEUP, 0, false);
  }
  point = ClampToClient(point);
  if (tracker_->Mode() != bxTrackMode::None) {
    tracker_->Move(pane_, point);
    Invalidate(FALSE);
    // Leaves before the cursor is chosen, so it does not change in the middle of a drag.
    return;
  }
  const bxCSpreadApp& app = dshApp();
  const bxHitZone zone = dshHitTest(pane_, sheet->m_layout, point).zone;
  const HCURSOR cursor = zone == bxHitZone::ColumnBorder ? app.m_hColumnCursor
                         : zone == bxHitZone::RowBorder  ? app.m_hRowCursor
                                                          : app.m_hGridCursor;
  if (cursor) ::SetCursor(cursor);
}

void bxCSpreadView::OnTimer(UINT_PTR id) {
  if (id != kAutoScrollTimer) return;
  // A timer message is handled with the pointer's present place, turned from screen to client
  // coordinates.
  POINT at{};
  ::GetCursorPos(&at);
  ::ScreenToClient(m_hWnd, &at);
  TrackMouse(at);
}

void bxCSpreadView::StopAutoScroll() {
  if (!autoScrollTimerOn_) return;
  KillTimer(kAutoScrollTimer);
  autoScrollTimerOn_ = 0;
}

void bxCSpreadView::OnDestroy() {
  // The timer is stopped while the window that owns it still exists.
  StopAutoScroll();
  ::SetCursor(::LoadCursorA(0, IDC_ARROW));
  CView::OnDestroy();
}

void bxCSpreadView::ButtonUp(POINT point) {
  if (!GetSheet()) return;
  StopAutoScroll();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // After Escape the mode is None, and the release that follows has nothing left to finish.
  if (tracker_->Mode() != bxTrackMode::None) tracker_->ButtonUp(pane_, ClampToClient(point));
  ShowReference();
  Invalidate(FALSE);
}

void bxCSpreadView::OnLButtonUp(UINT, POINT point) { ButtonUp(point); }

void bxCSpreadView::OnRButtonUp(UINT, POINT point) {
  // Completes the selection first, because the menu is built from it.
  ButtonUp(point);
  SetFocus();
  if (!sink_) return;
  const HMENU menu = BuildContextMenu();
  if (!menu) return;
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  sink_->ShowContextMenu(GetSubMenu(menu, 0), screen);
  // Also destroys the submenu handed to the sink, so the sink must be done with it when its call
  // returns.
  DestroyMenu(menu);
}

// The caller owns the returned menu and must destroy it; null means that it could not be loaded.
HMENU bxCSpreadView::BuildContextMenu() const {
  const HMENU menu = LoadMenuA(dshLibraryInstance(), MAKEINTRESOURCE(DSH_IDR_CONTEXT_MENU));
  if (!menu || !GetSheet()) return menu;
  const bxContextMenuItems items = dshContextMenuItems(GetSheet()->m_rcSelection);
  const HMENU popup = GetSubMenu(menu, 0);
  // Items go by command id, so their positions in the menu do not matter. With whole rows
  // selected, the column items are the ones removed.
  if (!items.columnItems)
    for (UINT id : {DSH_ID_DELETE_COLUMN, DSH_ID_INSERT_COLUMN}) DeleteMenu(popup, id, MF_BYCOMMAND);
  if (!items.rowItems)
    for (UINT id : {DSH_ID_DELETE_ROW, DSH_ID_INSERT_ROW}) DeleteMenu(popup, id, MF_BYCOMMAND);
  return menu;
}

void bxCSpreadView::DrawXorLine(LONG position, bool vertical) {
  const HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  const RECT area = dshDataArea(pane_, GetSheet()->m_layout);
  // White in exclusive-or mode inverts the pixels beneath, so the line shows on white cells and on
  // the inverted selection alike. The line is confined to the data area and leaves the headers
  // untouched.
  const int oldRop = SetROP2(dc, R2_XORPEN);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, vertical ? position : area.left, vertical ? area.top : position, nullptr);
  LineTo(dc, vertical ? position : area.right, vertical ? area.bottom : position);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
  ::ReleaseDC(m_hWnd, dc);
}

// Escape, or another window's press cancelling this one's mode: the
// running mouse operation stops as it began.
void bxCSpreadView::AbandonTracking() {
  StopAutoScroll();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  tracker_->Escape();
  ShowReference();
  // The drag may have scrolled the active cell out of view; this brings it back and repaints in
  // either case.
  MakeCellVisible(GetSheet()->m_nActiveCol, GetSheet()->m_nActiveRow);
}

void bxCSpreadView::OnCancelMode() {
  // The base class handles the message only when no mouse operation is running.
  if (GetSheet() && tracker_ && tracker_->Mode() != bxTrackMode::None) AbandonTracking();
  else CView::OnCancelMode();
}

void bxCSpreadView::OnKeyDown(UINT key, UINT, UINT) {
  bxCSpreadsheetDoc* sheet = GetSheet();
  if (!sheet) return;
  // Escape is taken only during a mouse operation; otherwise it goes on to the default handling
  // below.
  if (key == VK_ESCAPE && tracker_->Mode() != bxTrackMode::None) {
    AbandonTracking();
    return;
  }
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  if (key == VK_F2 && !shift && !ctrl) {
    // Null means an edit with no typed text, in contrast to OnChar, which passes the characters.
    if (sink_) sink_->StartEdit(nullptr);
    return;
  }
  bxGridKey gridKey;
  switch (key) {
    case VK_LEFT: gridKey = bxGridKey::Left; break;
    case VK_RIGHT: gridKey = bxGridKey::Right; break;
    case VK_UP: gridKey = bxGridKey::Up; break;
    case VK_DOWN: gridKey = bxGridKey::Down; break;
    case VK_PRIOR: gridKey = bxGridKey::PageUp; break;
    case VK_NEXT: gridKey = bxGridKey::PageDown; break;
    case VK_HOME: gridKey = bxGridKey::Home; break;
    case VK_END: gridKey = bxGridKey::End; break;
    case VK_TAB: gridKey = bxGridKey::Tab; break;
    default: Default(); return;
  }
  const bxVisibleRange visible = dshVisibleRange(pane_, sheet->m_layout);
  // The anchor is passed by reference and carries over to the next key. The result holds a column
  // in x and a row in y.
  const POINT shown = dshGridKey(*sheet, gridKey, shift, ctrl, visible, anchorColumn_, anchorRow_);
  MakeCellVisible(shown.x, shown.y);
  ShowReference();
}

void bxCSpreadView::OnChar(UINT ch, UINT, UINT) {
  // Characters typed with Ctrl held start no edit.
  if (!GetSheet() || KeyHeld(VK_CONTROL) || !dshStartsEdit(static_cast<char>(ch))) return;
  // Takes the characters already waiting in this window's queue, so that fast typing is not split:
  // 1 with 2 and 3 waiting starts the edit with 123. Removing them keeps them from arriving here a
  // second time.
  const std::string typed = dshGatherTyped(static_cast<char>(ch), [this](char& next) {
    MSG msg;
    if (!PeekMessageA(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) return false;
    next = static_cast<char>(msg.wParam);
    return true;
  });
  // The pointer is to a local string and is valid only during the call.
  if (sink_) sink_->StartEdit(&typed);
}
