// Menu bars of top-level windows, the system menu, and where menu items
// are on the screen.
#include "user/menus/menu_bar.h"

#include "user/menus/menu_draw.h"
#include "user/nonclient.h"
#include "user/window.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <map>
#include <mutex>

namespace platform::user {

namespace {

struct SystemMenus {
  std::mutex mutex;
  std::map<HWND, HMENU> menus;
};

SystemMenus& SystemMenuTable() {
  static SystemMenus table;
  return table;
}

HMENU MakeSystemMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenuA(menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | MF_DEFAULT, SC_CLOSE, "&Close\tAlt+F4");
  Menus().get(menu)->system = true;
  return menu;
}

HMENU BarOf(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || (w->style & WS_CHILD)) return 0;
  const auto menu = static_cast<HMENU>(w->id);
  return Menus().contains(menu) ? menu : 0;
}

// The item's rectangle on the screen: bar items from the window's corner,
// popup items from their popup's client area.
bool ScreenItemRect(HWND hwnd, HMENU menu, int position, RECT* out) {
  Menu* m = Menus().get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return false;
  POINT origin{};
  if (menu == BarOf(hwnd)) {
    LayoutBar(menu, hwnd, MenuBarRect(hwnd));
    origin = ScreenOrigin(hwnd);
  } else if (m->window && IsWindow(m->window)) {
    origin = ClientScreenOrigin(m->window);
  } else {
    return false;
  }
  if (!(m = Menus().get(menu))) return false;
  *out = m->items[static_cast<size_t>(position)].rect;
  OffsetRect(out, origin.x, origin.y);
  return true;
}

}  // namespace

RECT MenuBarRect(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !BarOf(hwnd)) return RECT{0, 0, 0, 0};
  const Frame f = FrameFor(w->style, w->ex_style, true);
  const int top = f.top - f.menu;
  return RECT{f.left, top, Width(w->rect) - f.right + ((w->style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0),
              top + f.menu};
}

void PaintMenuBar(HWND hwnd, HDC window_dc) {
  const HMENU menu = BarOf(hwnd);
  if (!menu) return;
  const RECT bar = MenuBarRect(hwnd);
  LayoutBar(menu, hwnd, bar);
  DrawBar(window_dc, menu, hwnd, bar);
}

void DestroyWindowMenus(HWND hwnd) {
  if (const HMENU bar = BarOf(hwnd)) DestroyMenu(bar);
  HMENU system = 0;
  {
    std::lock_guard lock(SystemMenuTable().mutex);
    auto it = SystemMenuTable().menus.find(hwnd);
    if (it == SystemMenuTable().menus.end()) return;
    system = it->second;
    SystemMenuTable().menus.erase(it);
  }
  DestroyMenu(system);
}

HMENU SystemMenuOf(HWND hwnd) { return GetSystemMenu(hwnd, FALSE); }

}  // namespace platform::user

using namespace platform::user;

extern "C" {

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  if (w->style & WS_CHILD) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  Menu* m = menu ? MenuOf(menu) : nullptr;
  if (menu && !m) return FALSE;
  if (m) m->owner = hwnd;
  w->id = static_cast<LONG_PTR>(menu);
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (!w || (w->style & WS_CHILD)) return 0;
  return static_cast<HMENU>(w->id);
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!WindowOf(hwnd)) return FALSE;
  if (!BarOf(hwnd) || !IsWindowVisible(hwnd)) return TRUE;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return FALSE;
  PaintMenuBar(hwnd, dc);
  ReleaseDC(hwnd, dc);
  return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!WindowOf(hwnd)) return 0;
  HMENU doomed = 0, menu = 0;
  {
    std::lock_guard lock(SystemMenuTable().mutex);
    auto& menus = SystemMenuTable().menus;
    auto it = menus.find(hwnd);
    if (it != menus.end() && !Menus().contains(it->second)) {
      menus.erase(it);
      it = menus.end();
    }
    if (revert) {
      if (it != menus.end()) {
        doomed = it->second;
        menus.erase(it);
      }
    } else if (it != menus.end()) {
      menu = it->second;
    } else if ((menu = MakeSystemMenu())) {
      menus[hwnd] = menu;
    }
  }
  if (doomed) DestroyMenu(doomed);
  if (Menu* m = Menus().get(menu)) m->owner = hwnd;
  return menu;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
  if (!WindowOf(hwnd)) return FALSE;
  ItemRef ref = FindItem(menu, item, flags);
  if (!ref) return FALSE;
  if (flags & MF_HILITE)
    ref.item->state |= MFS_HILITE;
  else
    ref.item->state &= ~MFS_HILITE;
  if (ref.menu == BarOf(hwnd)) DrawMenuBar(hwnd);
  return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
  if (!rect || !MenuOf(menu)) return FALSE;
  return ScreenItemRect(hwnd, menu, static_cast<int>(item), rect) ? TRUE : FALSE;
}

int MenuItemFromPoint(HWND hwnd, HMENU menu, POINT screen) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    RECT r;
    if (ScreenItemRect(hwnd, menu, i, &r) && PtInRect(&r, screen)) return i;
  }
  return -1;
}

}  // extern "C"
