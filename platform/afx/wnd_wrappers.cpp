// CWnd's thin wrappers over the window functions, and the helpers that
// walk a window's children.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>

#include "window_state.h"

#include <algorithm>
#include <string>
#include <vector>

// Forwards CWnd calls to the window functions of the same purpose, using the object's m_hWnd.
// Functions that yield another window return it through FromHandle, so the result is null for no
// window and may be a temporary object that must not be kept. Beyond the plain forwarding, the
// code changes style bits, reads text of any length, centres a window, sends a message to child
// windows and updates a dialog's controls through CCmdUI.
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

namespace {

BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
  const DWORD old = static_cast<DWORD>(GetWindowLongA(hwnd, index));
  // Bits are removed before others are added, so a bit in both masks ends up set: old 0x5, remove
  // 0x1, add 0x3 gives 0x7.
  const DWORD now = (old & ~remove) | add;
  // FALSE means that nothing changed; the window is then neither written nor repositioned, even
  // with `flags` given.
  if (old == now) return FALSE;
  SetWindowLongA(hwnd, index, static_cast<LONG>(now));
  // Position, size and order stay as they are; the call exists for what `flags` adds, such as
  // SWP_FRAMECHANGED, which makes the window recompute its frame after a style change.
  if (flags) SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id, as SetWindowLongA does.
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(SetWindowLongA(m_hWnd, GWL_ID, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// A null `newParent` makes the desktop the parent. The result is the previous parent.
CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : 0)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : 0, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : 0, previous));
}

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
int CWnd::GetWindowText(LPSTR text, int maxCount) const { return ::GetWindowTextA(m_hWnd, text, maxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

namespace {

CString TextOf(HWND hwnd) {
  const int length = ::GetWindowTextLengthA(hwnd);
  // One more than the length, for the terminating zero GetWindowTextA writes. The reported length
  // may be larger than the text, so the string is cut afterwards to what was copied.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = ::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return CString(std::string_view(text));
}

}  // namespace

void CWnd::GetWindowText(CString& text) const { text = TextOf(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetWindowTextA(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, LPSTR text, int maxCount) const {
  return ::GetWindowTextA(::GetDlgItem(m_hWnd, id), text, maxCount);
}
int CWnd::GetDlgItemText(int id, CString& text) const {
  HWND control = ::GetDlgItem(m_hWnd, id);
  // A missing control gives an empty text and so a length of 0, the same as a control without
  // text.
  text = control ? TextOf(control) : CString();
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) { ::CheckRadioButton(m_hWnd, firstId, lastId, checkId); }

// Returns the first checked id in the range, both ends included, or 0 when none is checked or the
// range is empty.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id)) return id;
  return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A null `insertAfter` is passed as 0, which is HWND_TOP: unless `flags` has SWP_NOZORDER, the
  // window moves to the top of the order.
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : 0, x, y, cx, cy, flags);
}
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
// A RECT is laid out as two points, left-top and right-bottom, so both corners are converted in
// one call. Handle 0 stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, 0, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(0, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : 0, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : 0, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  // For a window that is not a child, GetParent gives its owner, or 0 if it has none.
  HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT area{};
  RECT mine{};
  ::GetWindowRect(m_hWnd, &mine);
  const bool child = (GetStyle() & WS_CHILD) != 0;
  // A child is placed in its parent's client coordinates, so the area starts at 0, 0. Other
  // windows are placed in screen coordinates.
  if (child) {
    ::GetClientRect(around, &area);
  } else if (around) {
    ::GetWindowRect(around, &area);
  } else {
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int width = mine.right - mine.left;
  const int height = mine.bottom - mine.top;
  // In a client area 400 wide a child 100 wide gets x = (0 + 400 - 100) / 2 = 150.
  int x = (area.left + area.right - width) / 2;
  int y = (area.top + area.bottom - height) / 2;
  if (!child) {
    // Centred on a smaller owner near the screen's edge, a window would
    // stick out: it stays on the screen where it fits.
    RECT screen{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    // On a work area from 0 to 1024, a window 300 wide at x 900 moves to 724. One 1200 wide gets
    // min(x, -176) and then 0: the left edge is applied last, so the window's start stays visible.
    x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
    y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
  }
  ::SetWindowPos(m_hWnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }
// A handle from here has to be given back through ReleaseDCHandle on the same window.
HDC CWnd::GetDCHandle() { return ::GetDC(m_hWnd); }
int CWnd::ReleaseDCHandle(HDC hdc) { return ::ReleaseDC(m_hWnd, hdc); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Returns before the message is handled, so anything the parameters point to must outlive this
  // call.
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
void CWnd::SetFont(HFONT font, BOOL redraw) { SendMessage(WM_SETFONT, font, redraw); }
HFONT CWnd::GetFont() const { return static_cast<HFONT>(SendMessage(WM_GETFONT)); }

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

namespace {

struct Broadcast {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  BOOL onlyPermanent;
};

// With `onlyPermanent`, a window this thread's framework dispatches for gets
// the message straight from its object, as AfxWndProc would give it; one
// whose procedure is not AfxWndProc (an attached window) still gets it
// through the window system.
BOOL CALLBACK SendToOne(HWND child, LPARAM to) {
  // `to` points to the Broadcast in SendMessageToDescendants, which stays valid because both ways
  // of getting here finish before that function returns.
  const Broadcast& b = *reinterpret_cast<const Broadcast*>(to);
  if (!b.onlyPermanent) {
    ::SendMessageA(child, b.message, b.wParam, b.lParam);
  } else if (CWnd* wnd = CWnd::FromHandlePermanent(child)) {
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(child, GWLP_WNDPROC)) == &AfxWndProc)
      platform::afx::CallWndProc(*wnd, child, b.message, b.wParam, b.lParam);
    else
      ::SendMessageA(child, b.message, b.wParam, b.lParam);
  }
  // EnumChildWindows stops at the first FALSE.
  return TRUE;
}

}  // namespace

// All descendants come from one walk of the tree, front to back and each
// window before its own children, as they were when the broadcast began: a
// window a handler destroys is passed over, one it makes is not reached.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent) {
  if (!::IsWindow(m_hWnd)) return;
  Broadcast broadcast{message, wParam, lParam, onlyPermanent};
  const LPARAM to = reinterpret_cast<LPARAM>(&broadcast);
  if (deep) {
    ::EnumChildWindows(m_hWnd, &SendToOne, to);
    return;
  }
  // The handles are collected first, because a handler may destroy or reorder children and so
  // break a walk from one sibling to the next. Each is checked again just before its turn.
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (HWND child : children)
    if (::IsWindow(child)) SendToOne(child, to);
}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  CCmdUI state;
  // Only direct children are visited. One CCmdUI serves them all, with its id and control set anew
  // for each.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    // These ids mark controls without a command, such as static text; 0xFFFF is -1 kept in 16
    // bits.
    if (id == 0 || id == -1 || id == 0xFFFF) continue;
    state.m_nID = static_cast<UINT>(id);
    state.m_pOther = FromHandle(child);
    // Only push buttons are disabled for want of a handler; other controls
    // have their own state.
    const BOOL isPushButton = (::SendMessageA(child, WM_GETDLGCODE, 0, 0) &
                               (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    // `target` is asked first, and this window only when that update reports FALSE. The second
    // request never asks for disabling.
    if (state.DoUpdate(target, disableIfNoHandler && isPushButton)) continue;
    if (state.DoUpdate(this, FALSE)) continue;
  }
}
