// Help ids of windows, WM_HELP for F1, and the "?" caption mode.
#include "user/window.h"

#include <platform/user.h>

using namespace platform::user;

namespace {

// Sends WM_HELP with a filled HELPINFO, either for F1 on a given window or for the control clicked
// in context help mode. The mode captures the mouse and runs its own message loop until a click, a
// right click, Escape, a quit message or the end of the window. The help ids it reports are stored
// on each window by SetWindowContextHelpId.
HELPINFO InfoFor(HWND control, POINT point) {
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = GetDlgCtrlID(control);
  info.hItemHandle = control;
  info.dwContextId = GetWindowContextHelpId(control);
  info.MousePos = point;
  return info;
}

// The deepest visible window of `window` under a screen point; disabled
// controls count, since help is wanted most for what cannot be used.
HWND ControlAt(HWND window, POINT screen) {
  HWND found = window;
  for (;;) {
    POINT client = screen;
    ScreenToClient(found, &client);
    // The call answers the window itself when no child lies under the point, and null when the
    // point is outside; both end the descent.
    const HWND child = ChildWindowFromPointEx(found, client, CWP_SKIPINVISIBLE);
    if (!child || child == found) return found;
    found = child;
  }
}

bool InsideWindow(HWND window, POINT screen) {
  RECT r;
  GetWindowRect(window, &r);
  // Right and bottom are exclusive: a window from 0 to 100 contains x 99 but not 100.
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

namespace platform::user {

void SendKeyHelp(HWND window) {
  if (!IsWindow(window)) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  HELPINFO info = InfoFor(window, cursor);
  SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

bool RunContextHelpMode(HWND window) {
  if (!IsWindow(window)) return false;
  SetCapture(window);
  SetCursor(LoadCursorA(0, IDC_HELP));
  bool helped = false;
  MSG msg;
  while (IsWindow(window)) {
    if (!GetMessageA(&msg, 0, 0, 0)) {
      // The quit message was taken by this loop, so it is posted again with its exit code for the
      // outer loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
      if (InsideWindow(window, msg.pt)) {
        const HWND control = ControlAt(window, msg.pt);
        HELPINFO info = InfoFor(control, msg.pt);
        // info lives on this stack frame, which works because SendMessageA returns only after the
        // message is handled.
        SendMessageA(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        helped = true;
      }
      // A left click ends the mode even outside the window, where no help is sent.
      break;
    }
    if (msg.message == WM_RBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN ||
        ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE))
      break;
    // Other input belongs to the mode; everything else runs as usual.
    if (IsMouseMessage(msg.message) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) continue;
    DispatchMessageA(&msg);
  }
  // A handler run by the loop may have moved the capture, so it is released only if this window
  // still has it.
  if (GetCapture() == window) ReleaseCapture();
  return helped;
}

}  // namespace platform::user

extern "C" {

BOOL SetWindowContextHelpId(HWND window, DWORD contextId) {
  Window* w = WindowOf(window);
  if (!w) return FALSE;
  w->help_id = contextId;
  return TRUE;
}

DWORD GetWindowContextHelpId(HWND window) {
  Window* w = WindowOf(window);
  return w ? w->help_id : 0;
}

}  // extern "C"
