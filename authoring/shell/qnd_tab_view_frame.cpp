// The tabbed view's own surface: layout of its bars, buttons, rulers and
// views, the ruler corner box, focus, tool tips and its commands.
#include "shell/qnd_tab_view.h"

#include "app/qndapp.h"
#include "shell/main_wnd.h"
#include "shell/qnd_view.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/dc.h>
#include <platform/user.h>
#include <qndul50/dibclass.h>

namespace {

// The Units and ShowRulers preferences' numbers.
constexpr int kPrefUnits = 0;
constexpr int kPrefShowRulers = 5;
// Tips of the navigation buttons.
constexpr UINT kPreviousSlideTip = 49061;
constexpr UINT kNextSlideTip = 49060;
// Units of 42062, 42063, 42064: inches, millimetres, pixels.
constexpr LONG kUnitsOfCommand[3] = {1, 5, 3};
// The corner box's marker pictures.
constexpr int kMarkerWidth = 8;
constexpr int kMarkerHeight = 12;

// Takes a null window or one not created yet, so RecalcLayout can pass views and bars without
// checking them. Crossed edges give a size of zero instead of a negative one, as when the client
// area is smaller than the bars. Z order and activation stay as they are.
void PlaceWindow(CWnd* wnd, int left, int top, int right, int bottom) {
  if (!wnd || !wnd->m_hWnd) return;
  wnd->SetWindowPos(nullptr, left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0,
                    SWP_NOZORDER | SWP_NOACTIVATE);
}

// The whole window's width with its borders, and 0 for a missing window, which GetCornerBox counts
// as no ruler.
int WidthOf(CWnd* wnd) {
  if (!wnd || !wnd->m_hWnd) return 0;
  CRect r;
  wnd->GetWindowRect(&r);
  return r.Width();
}

int HeightOf(CWnd* wnd) {
  if (!wnd || !wnd->m_hWnd) return 0;
  CRect r;
  wnd->GetWindowRect(&r);
  return r.Height();
}

// Compares the full class name without regard to case. A name longer than the buffer is cut off,
// which is harmless because a cut name cannot equal either of the two short ones.
BOOL IsEditOrCombo(HWND wnd) {
  char name[32] = {};
  ::GetClassNameA(wnd, name, sizeof name);
  return ::lstrcmpiA(name, "ComboBox") == 0 || ::lstrcmpiA(name, "Edit") == 0;
}

// The permanent map holds just the windows that have a lasting CWnd object, so a plain system
// window gives null here and the answer is FALSE.
BOOL IsControlBar(HWND wnd) { return wnd && dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(wnd)) != nullptr; }

// The tip of a command string: the part after its last line break.
CString TipOf(const CString& text) {
  // For example "Shows the outline\nOutline" gives "Outline". Text without a line break is
  // returned whole.
  const int at = text.ReverseFind('\n');
  return at < 0 ? text : text.Mid(at + 1);
}

}  // namespace

// ---- Layout ------------------------------------------------------------

void bxCQndTabView::ShowScrollBars(int which, BOOL show, BOOL relayout) {
  // The base is told not to lay out, so that the layout runs once, below, after the navigation
  // buttons have followed the vertical scroll bar.
  bxCTabView::ShowScrollBars(which, show, FALSE);
  if ((which == BX_TABVIEW_VERT || which == BX_TABVIEW_BOTH) && m_navigateButtons.m_hWnd)
    m_navigateButtons.ShowWindow(m_bVertShown ? SW_SHOW : SW_HIDE);
  if (relayout) RecalcLayout();
}

void bxCQndTabView::RecalcLayout() {
  if (!m_bLayoutReady || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const int strip = GetStripHeight();
  const int w = client.Width();
  const int h = client.Height();
  // With a client area of 800 by 600, a strip 20 high and a scroll bar 17 wide, stripTop is 580
  // and right is 783. The vertical scroll bar then runs from 0 to 560 and the navigation buttons
  // fill 560 to 600, which is two strip heights.
  const int stripTop = h - strip;
  const int vertWidth = m_bVertShown ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int right = w - vertWidth;

  // The view-switch buttons and the layer tabs at the left of the bottom strip.
  const int switchWidth = GetReservedWidth();
  const int tabsRight = GetStripWidth() + 2;
  PlaceWindow(&m_switchButtons, 2, stripTop, 2 + switchWidth, h);
  if (bxCTabBeam* tabs = GetTabBeam()) PlaceWindow(tabs, 2 + switchWidth, stripTop, tabsRight, h);
  if (m_bHorzShown) {
    // The horizontal scroll bar starts behind the layer tabs, or at the left edge while the switch
    // buttons are hidden.
    const int left = m_switchButtons.IsWindowVisible() ? tabsRight : 0;
    PlaceWindow(GetScrollBar(static_cast<UINT>(BX_TABVIEW_HSCROLL_ID)), left, stripTop + 1, right, h - 1);
  }
  if (m_bVertShown) {
    PlaceWindow(GetScrollBar(static_cast<UINT>(BX_TABVIEW_VSCROLL_ID)), right, 0, w, h - 2 * strip);
    PlaceWindow(&m_navigateButtons, right, h - 2 * strip, w, h);
  }

  // The rulers along the top and the left, each while shown.
  const BOOL horzShown = (m_nRulerMask & 1) && m_pHorzRuler;
  const BOOL vertShown = (m_nRulerMask & 2) && m_pVertRuler;
  const int rulerTop = horzShown ? m_pHorzRuler->GetThickness() : 0;
  const int rulerLeft = vertShown ? m_pVertRuler->GetThickness() : 0;
  if (horzShown) {
    // Each ruler starts where the other one's thickness ends, which leaves the top-left corner
    // free for the corner box. The origin is recalculated after the move because it must fit the
    // new position.
    PlaceWindow(m_pHorzRuler->GetWnd(), rulerLeft, 0, right, rulerTop);
    m_pHorzRuler->RecalcOrigin();
  }
  if (vertShown) {
    PlaceWindow(m_pVertRuler->GetWnd(), 0, rulerTop, rulerLeft, stripTop);
    m_pVertRuler->RecalcOrigin();
  }

  // The fixed views all get the same rectangle, shown or not, so a view that is switched to
  // already has the right size.
  for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) PlaceWindow(GetViewAt(i), rulerLeft, rulerTop, right, stripTop);
}

void bxCQndTabView::ShowRulers(int mask, BOOL show) {
  int wanted = m_nRulerMask;
  // Changes just the bits named in the mask, and a bit without a ruler stays as it was. With mask
  // 3, show TRUE and no vertical ruler, wanted goes from 0 to 1.
  auto apply = [&](int bit, const std::unique_ptr<bxCTabRuler>& ruler) {
    if (!(mask & bit) || !ruler) return;
    wanted = show ? (wanted | bit) : (wanted & ~bit);
  };
  apply(1, m_pHorzRuler);
  apply(2, m_pVertRuler);
  if (wanted == m_nRulerMask) return;
  m_nRulerMask = wanted;
  if (m_pHorzRuler) m_pHorzRuler->GetWnd()->ShowWindow((wanted & 1) ? SW_SHOW : SW_HIDE);
  if (m_pVertRuler) m_pVertRuler->GetWnd()->ShowWindow((wanted & 2) ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

// ---- The ruler corner box ---------------------------------------------

CRect bxCQndTabView::GetCornerBox() const {
  // With both rulers 20 pixels thick and borders of 1, the box is 22 by 22 before the deflation
  // and runs from 2 to 20 after it. If either ruler is missing, that side is 2 and turns negative
  // when deflated, so the result is set to the empty rectangle that callers test for.
  const int width = m_pVertRuler ? WidthOf(m_pVertRuler->GetWnd()) : 0;
  const int height = m_pHorzRuler ? HeightOf(m_pHorzRuler->GetWnd()) : 0;
  CRect box(0, 0, width + 2 * ::GetSystemMetrics(SM_CXBORDER), height + 2 * ::GetSystemMetrics(SM_CYBORDER));
  box.DeflateRect(2, 2);
  if (box.IsRectEmpty()) box.SetRectEmpty();
  return box;
}

void bxCQndTabView::SetTabMarkerKind(int kind) {
  if (kind < 1 || kind > 4) return;
  m_nTabMarkerKind = kind;
  const CRect box = GetCornerBox();
  if (m_hWnd && !box.IsRectEmpty()) InvalidateRect(&box, TRUE);
}

BOOL bxCQndTabView::HitCornerBox(POINT point) {
  const CRect box = GetCornerBox();
  if (box.IsRectEmpty() || !box.PtInRect(point)) return FALSE;
  // Steps through the kinds in a circle: 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1.
  SetTabMarkerKind(m_nTabMarkerKind % 4 + 1);
  return TRUE;
}

void bxCQndTabView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
  if (!m_pHorzRuler || !m_pHorzRuler->IsAttached() || !m_cornerBitmap.m_hObject) return;
  CRect box = GetCornerBox();
  if (box.IsRectEmpty()) return;
  dc.DrawEdge(&box, EDGE_ETCHED, BF_RECT);
  // The picture's background colour is its top-left pixel.
  CDC source;
  // This grey is used when the memory DC cannot be created.
  COLORREF background = RGB(192, 192, 192);
  if (source.CreateCompatibleDC(&dc)) {
    CBitmap* old = source.SelectObject(&m_cornerBitmap);
    background = ::GetPixel(source.m_hDC, 0, 0);
    // GDI lets a bitmap be selected into one DC at a time, so it is taken out here before the
    // drawing call below gets the same bitmap.
    source.SelectObject(old);
  }
  const int x = box.left + (box.Width() - kMarkerWidth) / 2;
  const int y = box.top + (box.Height() - kMarkerHeight) / 2 - 3;
  // The markers lie side by side, 8 pixels each, and the kind picks the column: kind 1 starts at 8
  // and kind 4 at 32. The column at 0 belongs to no kind.
  bxCDib::DrawTransparentBitmap(dc.m_hDC, x, y, static_cast<HBITMAP>(m_cornerBitmap.m_hObject), background,
                                m_nTabMarkerKind * kMarkerWidth, 0, kMarkerWidth, kMarkerHeight);
}

void bxCQndTabView::OnLButtonDown(UINT flags, POINT point) {
  HitCornerBox(point);
  bxCTabView::OnLButtonDown(flags, point);
}

// The second press of a quick pair arrives as a double click, so it has to step the marker too or
// fast clicking would lose steps.
void bxCQndTabView::OnLButtonDblClk(UINT, POINT point) {
  HitCornerBox(point);
  Default();
}

void bxCQndTabView::OnRButtonDown(UINT, POINT point) {
  HitCornerBox(point);
  Default();
}

void bxCQndTabView::OnRButtonDblClk(UINT, POINT point) {
  HitCornerBox(point);
  Default();
}

// ---- Focus -------------------------------------------------------------

void bxCQndTabView::FocusChild() {
  // A toolbar's combo box or edit keeps the keyboard.
  if (const HWND focus = ::GetFocus(); focus && IsEditOrCombo(focus)) {
    // Two levels are checked because the edit inside a combo box has the combo box as its parent
    // and the bar one level further up.
    const HWND parent = ::GetParent(focus);
    if (IsControlBar(parent) || (parent && IsControlBar(::GetParent(parent)))) return;
  }
  if (CView* current = GetCurrentView()) current->SetFocus();
}

void bxCQndTabView::OnSetFocus(CWnd* oldWnd) {
  CView* current = GetCurrentView();
  if (!current) {
    bxCTabView::OnSetFocus(oldWnd);
    return;
  }
  // A disabled window cannot take the focus, so the attempt is posted and made again after the
  // messages now being handled.
  if (current->IsWindowEnabled()) FocusChild();
  else PostMessage(BX_TABM_FOCUSCHILD);
}

LRESULT bxCQndTabView::OnFocusChild(WPARAM, LPARAM) {
  FocusChild();
  return 0;
}

// ---- Commands ----------------------------------------------------------

BOOL bxCQndTabView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  // The shown child gets each command first, and what it handles does not reach this view's own
  // handlers.
  if (CView* current = GetCurrentView(); current && current->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return bxCTabView::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL bxCQndTabView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->code != TTN_NEEDTEXT) return bxCTabView::OnNotify(wParam, lParam, result);
  auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
  const UINT id = static_cast<UINT>(header->idFrom);
  CString text;
  if (id >= BX_ID_VIEW_MODE_FIRST && id <= BX_ID_VIEW_MODE_FIRST + 2) text = TipOf(qndLoadString(id));
  else if (id == BX_ID_PREVIOUS_SLIDE) text = qndLoadString(kPreviousSlideTip);
  else if (id == BX_ID_NEXT_SLIDE) text = qndLoadString(kNextSlideTip);
  ::lstrcpynA(tip->szText, text, sizeof tip->szText);
  // The text must point into the tip structure, because the local string is gone when the tool tip
  // reads it. Longer text is cut to that buffer, and an unknown id gives an empty tip.
  tip->lpszText = tip->szText;
  if (result) *result = 0;
  return TRUE;
}

void bxCQndTabView::OnViewMode(UINT id) { SwitchView(static_cast<int>(id - BX_ID_VIEW_MODE_FIRST), -1); }

void bxCQndTabView::OnUpdateViewMode(CCmdUI* cmdUI) {
  cmdUI->SetRadio(m_nViewMode == static_cast<int>(cmdUI->m_nID - BX_ID_VIEW_MODE_FIRST));
}

void bxCQndTabView::OnLayer(UINT id) { SwitchView(-1, static_cast<int>(id - BX_ID_VIEW_LAYER_FIRST)); }

void bxCQndTabView::OnUpdateLayer(CCmdUI* cmdUI) {
  const int layer = static_cast<int>(cmdUI->m_nID - BX_ID_VIEW_LAYER_FIRST);
  cmdUI->Enable(GetAvailableView(m_nViewMode, layer) >= 0);
  cmdUI->SetRadio(m_nLayer == layer);
}

void bxCQndTabView::OnRuler() {
  bxCQndApp* app = qndGetApp();
  if (!app) return;
  // The stored preference decides, not the current mask, and OnUpdateRuler reads the same value,
  // so the check mark follows this switch even when no ruler exists.
  const BOOL show = app->GetPreference(kPrefShowRulers) == 0;
  app->SetPreference(kPrefShowRulers, show ? 1 : 0);
  ShowRulers(3, show);
}

void bxCQndTabView::OnUpdateRuler(CCmdUI* cmdUI) {
  bxCQndApp* app = qndGetApp();
  cmdUI->SetCheck(app && app->GetPreference(kPrefShowRulers) != 0 ? 1 : 0);
}

void bxCQndTabView::OnNavigate(UINT id) {
  if (bxCMainWnd* main = GetMainWnd()) main->NavigateSlide(id == BX_ID_PREVIOUS_SLIDE ? -1 : 1);
}

void bxCQndTabView::OnUnits(UINT id) {
  // The command's distance from 42062 is the index: 42063 gives 1 and so units code 5. The table
  // has three entries, so no other ids may be routed here.
  const LONG units = kUnitsOfCommand[id - BX_ID_UNITS_FIRST];
  if (bxCQndApp* app = qndGetApp()) app->SetPreference(kPrefUnits, static_cast<DWORD_PTR>(units));
  if (m_pHorzRuler) m_pHorzRuler->SetUnits(units);
  if (m_pVertRuler) m_pVertRuler->SetUnits(units);
}
