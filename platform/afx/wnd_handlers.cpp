// CWnd's own message handlers: the default handling, and the reflection of
// owner-draw, colour and scroll messages to the control they concern.
#include "window_state.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/controls.h>
#include <platform/afx/menu.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>

// Supplies the handlers a window has when its class overrides none, with the map that routes some
// messages to them. Most pass the current message on through Default(). The owner-draw, scroll and
// colour handlers first offer it to the control that sent it, through ReflectLastMsg, and use the
// default only if that control declines. Two do more: OnNcDestroy ends the tie between object and
// window, and OnInitMenuPopup updates a menu's items before it shows.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_INITMENUPOPUP()
  ON_WM_NCDESTROY()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_DELETEITEM()
  ON_WM_COMPAREITEM()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy() {
  // The thread must not keep a pointer to an object that PostNcDestroy may delete.
  if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) thread->m_pMainWnd = nullptr;
  const HWND hwnd = m_hWnd;
  // Remembered to notice a change during Default(). If the procedure is no longer the same,
  // someone else has replaced it, and writing the saved one back would undo that.
  const auto proc = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  Default();
  // Give a subclassed window its own procedure back for what follows.
  if (m_pfnSuper && GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == proc)
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  // Detaching waits until Default() is done, which needs m_hWnd. PostNcDestroy comes last because
  // an override may delete the object.
  Detach();
  PostNcDestroy();
}

void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  LRESULT brush = 0;
  // Goes by handle, so `wnd` may be a temporary object: ReflectLastMsg finds the control's
  // permanent one, if there is one.
  if (wnd && ReflectLastMsg(wnd->m_hWnd, &brush)) return static_cast<HBRUSH>(brush);
  return static_cast<HBRUSH>(Default());
}

void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
void CWnd::OnRButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnMButtonDown(UINT, POINT) { Default(); }
void CWnd::OnMButtonUp(UINT, POINT) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, POINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, POINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
  // The sender's handle, whatever its class: trackbars and up-down controls
  // send this too.
  const MSG* msg = GetCurrentMessage();
  // A zero lParam means the window's own scroll bar, which has no control to ask.
  if (msg && msg->lParam && ReflectLastMsg(static_cast<HWND>(msg->lParam))) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
  // The sender's handle, whatever its class: trackbars and up-down controls
  // send this too.
  const MSG* msg = GetCurrentMessage();
  if (msg && msg->lParam && ReflectLastMsg(static_cast<HWND>(msg->lParam))) return;
  Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  if (item && item->CtlType == ODT_MENU) {
    // For a menu item hwndItem holds the menu's handle, so it is looked up among the menus and
    // must not be reflected as a window.
    if (CMenu* menu = CMenu::FromHandlePermanent(static_cast<HMENU>(item->hwndItem))) {
      menu->DrawItem(item);
      return;
    }
  }
  if (item && item->CtlType != ODT_MENU && ReflectLastMsg(item->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  // This structure carries no window handle, so the control is found by its id. An id of 0 comes
  // from a menu.
  if (item && item->CtlType != ODT_MENU && id != 0) {
    if (HWND control = ::GetDlgItem(m_hWnd, id); control && ReflectLastMsg(control)) return;
  }
  Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT item) {
  if (item && item->hwndItem && ReflectLastMsg(item->hwndItem)) return;
  Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT item) {
  LRESULT order = 0;
  if (item && item->hwndItem && ReflectLastMsg(item->hwndItem, &order)) return static_cast<int>(order);
  return static_cast<int>(Default());
}

int CWnd::OnCharToItem(UINT, CWnd*, UINT) { return static_cast<int>(Default()); }
int CWnd::OnVKeyToItem(UINT, CWnd*, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
UINT CWnd::OnNcHitTest(POINT) { return static_cast<UINT>(Default()); }
void CWnd::OnInitMenu(CMenu*) { Default(); }

// Items 100, separator, and a submenu starting with 200 lead to two updates: command 100 at index
// 0, and command 200 at index 2 with m_pSubMenu set. The system menu is left to the default
// handling.
void CWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
  Default();
  if (sysMenu || !popup) return;
  CCmdUI state;
  state.m_hMenu = popup->m_hMenu;
  state.m_nIndexMax = popup->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
    state.m_pSubMenu = nullptr;
    // GetMenuItemID gives -1 for an item that opens a submenu, and 0 for a separator.
    if (state.m_nID == static_cast<UINT>(-1)) {
      // A submenu is asked for by its first command.
      state.m_pSubMenu = popup->GetSubMenu(static_cast<int>(state.m_nIndex));
      state.m_nID = state.m_pSubMenu != nullptr ? state.m_pSubMenu->GetMenuItemID(0) : 0;
      // The submenu is empty or itself begins with a submenu; it has no command to ask for and is
      // passed over like a separator.
      if (state.m_nID == static_cast<UINT>(-1)) state.m_nID = 0;
    }
    // Separators carry no command.
    if (state.m_nID == 0) continue;
    state.DoUpdate(this, FALSE);
    // Counted again, since an update handler may have added or removed items.
    state.m_nIndexMax = popup->GetMenuItemCount();
  }
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
void CWnd::OnDropFiles(HANDLE) { Default(); }
void CWnd::OnChangeCbChain(HWND, HWND) { Default(); }
void CWnd::OnDrawClipboard() { Default(); }
