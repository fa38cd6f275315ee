// The menu record behind an HMENU, its items and the look-ups every menu
// call shares.
#pragma once

#include "internal/handle_table.h"

#include <platform/user/menus.h>

#include <string>
#include <vector>

namespace platform::user {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_*
  UINT state = 0;          // MFS_*
  UINT id = 0;
  HMENU submenu = 0;
  HBITMAP checked = 0;
  HBITMAP unchecked = 0;
  HBITMAP bitmap = 0;  // MFT_BITMAP's picture, or MIIM_BITMAP's
  ULONG_PTR data = 0;
  std::string text;
  RECT rect{};  // laid out: bar items in window coordinates, popup items in the popup's client
};

struct Menu {
  bool popup = false;
  bool system = false;  // a window's system menu: choices become WM_SYSCOMMAND
  std::vector<MenuItem> items;
  SIZE size{0, 0};   // popup: the laid-out client size
  HWND window = 0;   // popup: the window that shows it while tracked
  HWND owner = 0;    // the window that gets its messages while tracked or shown as a bar
};

HandleTable<Menu>& Menus();
// The menu of a handle; null with ERROR_INVALID_MENU_HANDLE set.
Menu* MenuOf(HMENU menu);

// Where an item is: the menu that holds it and its position there.
struct ItemRef {
  HMENU menu = 0;
  int position = -1;
  MenuItem* item = nullptr;
  explicit operator bool() const { return item != nullptr; }
};
// By position (MF_BYPOSITION) in `menu` itself, or by command in the
// whole tree below it.
ItemRef FindItem(HMENU menu, UINT item, UINT flags);
// Whether `inner` is `outer` or lies anywhere below it.
bool Contains(HMENU outer, HMENU inner);

// The text shown for an item: up to the first tab, and after it (the
// accelerator column).
std::string LabelOf(const MenuItem& item);
std::string AcceleratorOf(const MenuItem& item);
// The character after the single '&' of a text, lower-cased; 0 for none.
char MnemonicOf(const std::string& text);
// An item that can be chosen (not a separator, not greyed or disabled).
bool Selectable(const MenuItem& item);
bool Executable(const MenuItem& item);

}  // namespace platform::user
