// Window placement: size, position and z-order, showing and hiding,
// enabling, and the geometry and mapping functions.
#pragma once

#include <platform/user/windows.h>

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000
// Set in the WINDOWPOS of WM_WINDOWPOSCHANGED when the client area kept its
// size or place; DefWindowProcA then sends no WM_SIZE or WM_MOVE.
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

// ChildWindowFromPointEx flags.
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

// WINDOWPLACEMENT flags: a minimised window restores to maximised.
#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;

extern "C" {

// Sends WM_WINDOWPOSCHANGING (which may change the WINDOWPOS), WM_NCCALCSIZE
// when the size or frame changes, then WM_WINDOWPOSCHANGED, whose default
// handling sends WM_MOVE and WM_SIZE. insertAfter is a window or HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST.
PLATFORM_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
PLATFORM_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
PLATFORM_API BOOL BringWindowToTop(HWND hwnd);
// Returns whether the window was visible before. Sends WM_SHOWWINDOW, then
// places the window (maximised, minimised, restored) and activates a
// top-level window unless the command says not to.
PLATFORM_API BOOL ShowWindow(HWND hwnd, int command);
PLATFORM_API BOOL IsWindowVisible(HWND hwnd);
PLATFORM_API BOOL IsIconic(HWND hwnd);
PLATFORM_API BOOL IsZoomed(HWND hwnd);
PLATFORM_API BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
PLATFORM_API BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
// Returns whether the window was disabled before; sends WM_ENABLE.
PLATFORM_API BOOL EnableWindow(HWND hwnd, BOOL enable);
PLATFORM_API BOOL IsWindowEnabled(HWND hwnd);

// The window rectangle in screen coordinates; the client rectangle from 0, 0.
PLATFORM_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);
PLATFORM_API BOOL GetClientRect(HWND hwnd, LPRECT rect);
PLATFORM_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);
PLATFORM_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Maps points from one window's client coordinates to another's (0: the
// screen); returns the offset as MAKELONG(dx, dy).
PLATFORM_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The deepest visible, enabled window at a screen point that does not
// answer HTTRANSPARENT.
PLATFORM_API HWND WindowFromPoint(POINT point);
// The parent itself or its child at a point in the parent's client
// coordinates; 0 when the point is outside the parent.
PLATFORM_API HWND ChildWindowFromPoint(HWND parent, POINT point);
PLATFORM_API HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
PLATFORM_API HWND RealChildWindowFromPoint(HWND parent, POINT point);
// The rectangle a window needs for a client rectangle with these styles.
PLATFORM_API BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
PLATFORM_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

}  // extern "C"
