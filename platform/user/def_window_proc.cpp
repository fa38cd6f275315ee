// The default window procedure.
#include "user/controls/window_scroll_bars.h"
#include "user/hook_chain.h"
#include "user/menus/menu_track.h"
#include "user/move_size.h"
#include "user/nonclient.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_dc.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

using namespace platform::user;

namespace {

LRESULT CtlColor(HDC hdc, int background) {
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(background));
  return static_cast<LRESULT>(GetSysColorBrush(background));
}

HCURSOR SizingCursor(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursorA(0, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursorA(0, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursorA(0, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursorA(0, IDC_SIZENESW);
  }
  return LoadCursorA(0, IDC_ARROW);
}

LRESULT SetCursorDefault(HWND hwnd, Window& w, WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
  if (w.style & WS_CHILD) {
    if (SendMessageA(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  }
  if (!Windows().get(hwnd)) return FALSE;
  if (hit == HTERROR) {
    const UINT mouse = HIWORD(lParam);
    if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) MessageBeep(0);
    return FALSE;
  }
  if (hit == HTCLIENT) {
    // The class cursor of the window under the pointer (wParam), also when a
    // parent is asked first: a child whose class has no cursor sets its own.
    Window* under = Windows().get(static_cast<HWND>(wParam));
    if (!under) under = Windows().get(hwnd);
    if (under && under->window_class->cursor) {
      SetCursor(under->window_class->cursor);
      return TRUE;
    }
    return FALSE;
  }
  SetCursor(SizingCursor(hit));
  return TRUE;
}

LRESULT GetText(Window& w, WPARAM size, LPSTR out) {
  if (!out || size == 0) return 0;
  lstrcpynA(out, w.text.c_str(), static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
  return lstrlenA(out);
}

// The key that may open the menu bar when it comes up alone.
thread_local UINT menu_key = 0;

POINT PointOf(LPARAM lParam) { return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; }

LRESULT SysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (CallHooks(WH_CBT, HCBT_SYSCOMMAND, wParam, lParam)) return 0;
  const UINT hit = static_cast<UINT>(wParam & 0x000F);
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOVE: MoveSizeLoop(hwnd, SC_MOVE, 0, hit != 0, PointOf(lParam)); break;
    case SC_SIZE: MoveSizeLoop(hwnd, SC_SIZE, static_cast<int>(hit), hit != 0, PointOf(lParam)); break;
    case SC_CONTEXTHELP: RunContextHelpMode(hwnd); break;
    case SC_KEYMENU: TrackMenuBarByKey(hwnd, static_cast<char>(lParam)); break;
    case SC_MOUSEMENU:
      if (hit == HTSYSMENU)
        TrackSystemMenu(hwnd);
      else
        TrackMenuBarByMouse(hwnd, PointOf(lParam));
      break;
  }
  return 0;
}

// A press on the frame: the caption moves the window, the sizing edges
// size it, the menu bar and the system menu open their menus, the "?" box
// starts context help and the window's own scroll bars start tracking.
LRESULT NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
  switch (hit) {
    case HTCLOSE: SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam); break;
    case HTHELP: SendMessageA(hwnd, WM_SYSCOMMAND, SC_CONTEXTHELP, lParam); break;
    case HTHSCROLL:
    case HTVSCROLL:
      PressWindowScrollBar(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, PointOf(lParam));
      break;
    case HTCAPTION: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam); break;
    case HTMENU: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam); break;
    case HTSYSMENU: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam); break;
    default:
      if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_SIZE | (hit - HTLEFT + WMSZ_LEFT), lParam);
      break;
  }
  return 0;
}

}  // namespace

extern "C" LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) w->text = create->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (r) *r = ClientFromWindow(*r, w->style, w->ex_style, !(w->style & WS_CHILD) && w->id != 0);
      return 0;
    }
    case WM_NCHITTEST:
      return HitTest(hwnd, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
    case WM_NCPAINT:
      PaintNonClient(hwnd, GetActiveWindow() == TopLevelOf(hwnd));
      return 0;
    case WM_NCACTIVATE:
      if (IsWindowVisible(hwnd)) {
        // Activation moves back and forth within one input (a click on a
        // floating pane that hands the focus back): its frames go out with
        // that input's paint.
        const PresentHold hold;
        PaintNonClient(hwnd, wParam != 0);
      }
      return TRUE;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      RetitleSurface(hwnd);
      if ((w->style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hwnd))
        PaintNonClient(hwnd, GetActiveWindow() == TopLevelOf(hwnd));
      return TRUE;
    case WM_GETTEXT:
      return GetText(*w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      const HBRUSH brush = ClassBrush(*w->window_class);
      if (!brush) return 0;
      RECT client{0, 0, Width(w->client), Height(w->client)};
      FillRect(static_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETCURSOR:
      return SetCursorDefault(hwnd, *w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD) {
        const LRESULT answer = SendMessageA(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (answer) return answer;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) {
        const HWND focus = GetFocus();
        if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      const RECT client = w->client;
      if (pos && !(pos->flags & SWP_NOCLIENTMOVE)) SendMessageA(hwnd, WM_MOVE, 0, MAKELONG(client.left, client.top));
      if (pos && !(pos->flags & SWP_NOCLIENTSIZE)) {
        const WPARAM kind = IsZoomed(hwnd) ? SIZE_MAXIMIZED : IsIconic(hwnd) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, kind, MAKELONG(Width(client), Height(client)));
      }
      return 0;
    }
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETREDRAW:
      w->redraw_off = wParam == 0;
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(hwnd, wParam, lParam);
    case WM_KEYDOWN:
      menu_key = 0;
      // F1 asks for help on the window (Shift+F1 is left to the program).
      if (wParam == VK_F1 && !(GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000))
        SendKeyHelp(hwnd);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN))
        PostMessageA(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      // Shift+F10 asks for the context menu from the keyboard.
      if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) {
        menu_key = 0;
        SendMessageA(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd), MAKELONG(-1, -1));
        return 0;
      }
      // Alt or F10 pressed and released alone opens the menu bar.
      if (!(lParam & (1L << 30))) menu_key = (wParam == VK_MENU || wParam == VK_F10) ? static_cast<UINT>(wParam) : 0;
      return 0;
    case WM_SYSKEYUP:
      if (menu_key && wParam == menu_key) {
        menu_key = 0;
        SendMessageA(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    // Alt and a letter opens the menu it marks, Alt+Space the system menu;
    // a key without Alt comes as WM_SYSCHAR only when no window has the
    // focus, and opens nothing.
    case WM_SYSCHAR:
      menu_key = 0;
      if ((HIWORD(lParam) & KF_ALTDOWN) && wParam != '\r' && wParam != '\t' && wParam != 0x1B)
        SendMessageA(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_NCLBUTTONDOWN:
      return NcButtonDown(hwnd, wParam, lParam);
    // While one of the window's own scroll bars is held these drive it.
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_TIMER:
    case WM_CAPTURECHANGED:
      WindowScrollBarMouse(hwnd, message, wParam, lParam);
      return 0;
    // A release of the right button, or the Applications key, asks for the
    // context menu (at the pointer, or -1, -1 from the keyboard).
    case WM_RBUTTONUP: {
      POINT screen{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      ClientToScreen(hwnd, &screen);
      SendMessageA(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd), MAKELONG(screen.x, screen.y));
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_APPS) SendMessageA(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd), MAKELONG(-1, -1));
      return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_HELP:
      if (w->style & WS_CHILD) return SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return CtlColor(static_cast<HDC>(wParam), COLOR_3DFACE);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return CtlColor(static_cast<HDC>(wParam), COLOR_WINDOW);
    case WM_CTLCOLORSCROLLBAR:
      return CtlColor(static_cast<HDC>(wParam), COLOR_SCROLLBAR);
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
  }
  return 0;
}
