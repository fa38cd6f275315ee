// The window record behind an HWND and the walks over the window tree.
// Code that sends a message never keeps a Window* across the call: the
// procedure may destroy the window; it looks the handle up again.
#pragma once

#include "gdi/region.h"
#include "internal/handle_table.h"

#include <platform/user/windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::gdi {
class Surface;
}

namespace platform::user {

struct WindowClass;

struct Window {
  HWND handle = 0;
  std::shared_ptr<WindowClass> window_class;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = 0;  // the desktop for top-level windows
  HWND owner = 0;
  std::vector<HWND> children;  // front to back
  RECT rect{};                 // window rectangle in the parent's client coordinates
  RECT client{};               // client rectangle, same coordinates
  std::string text;
  LONG_PTR id = 0;  // a child's control id; a top-level window's menu
  LONG_PTR user_data = 0;
  DWORD help_id = 0;  // SetWindowContextHelpId
  std::vector<BYTE> extra;
  DWORD thread = 0;
  DWORD process = 0;  // 0: this process; tests set another

  // Painting: the update region in client coordinates and what is pending.
  gdi::Region update;
  bool erase_pending = false;
  bool frame_pending = false;
  bool internal_paint = false;
  bool redraw_off = false;  // WM_SETREDRAW FALSE

  // A top-level window's surface, held by the display backend.
  gdi::Surface* surface = nullptr;
  HDC own_dc = 0;  // CS_OWNDC
  int pixel_format = 0;  // SetPixelFormat on any of its DCs, once
  RECT normal_rect{};  // place to restore from maximised or minimised
  bool restore_maximized = false;  // a minimised window restores to maximised

  bool created = false;     // WM_NCCREATE accepted
  bool destroying = false;  // inside DestroyWindow
  bool vetoed = false;      // refused by a WH_CBT hook: freed without messages
};

HandleTable<Window>& Windows();
// Guards the window tree's child lists (the desktop's are every thread's
// top-level windows) and the desktop's rectangle. Nothing sends a message or
// calls the display while holding it.
std::recursive_mutex& TreeLock();
// Guards every window's update region and pending paint flags: another
// thread may invalidate a window while its own thread paints it. Nothing
// sends a message while holding it.
std::recursive_mutex& PaintStateLock();
// Takes a window's pending frame paint: true when one was pending.
bool TakeFramePending(Window& window);
// The window of a handle; null with ERROR_INVALID_WINDOW_HANDLE set.
Window* WindowOf(HWND hwnd);
HWND DesktopWindow();
bool IsDesktop(HWND hwnd);
// Not a child: a window whose parent is the desktop.
bool IsTopLevel(const Window& window);
// The top-level window a window lives in (itself when top-level).
HWND TopLevelOf(HWND hwnd);
// Where the window's rectangle and its client rectangle begin on the screen.
POINT ScreenOrigin(HWND hwnd);
POINT ClientScreenOrigin(HWND hwnd);
RECT ScreenRect(HWND hwnd);
// All descendants, depth first, front to back (a snapshot).
std::vector<HWND> Descendants(HWND hwnd);
// Top-level windows front to back (a snapshot).
std::vector<HWND> TopLevelWindows();
// WS_VISIBLE on the window and every ancestor.
bool IsShown(HWND hwnd);
LONG Width(const RECT& r);
LONG Height(const RECT& r);

}  // namespace platform::user
