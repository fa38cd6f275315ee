// Menus from templates: a module's RT_MENU resource or a template in
// memory, read by the resource area's template reader.
#include "res/menu_template.h"
#include "user/menus/menu.h"

#include <platform/core.h>
#include <platform/resources.h>

namespace {

using platform::res::MenuItemTemplate;

// The largest template LoadMenuIndirectA reads; the reader stops at the
// template's last item.
constexpr size_t kMaxIndirectTemplate = 0x10000;

bool Fill(HMENU menu, const std::vector<MenuItemTemplate>& items, bool extended) {
  for (const MenuItemTemplate& t : items) {
    HMENU submenu = 0;
    if (t.popup) {
      submenu = CreatePopupMenu();
      if (!submenu || !Fill(submenu, t.children, extended)) {
        if (submenu) DestroyMenu(submenu);
        return false;
      }
    }
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    const UINT type_bits = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY;
    if (extended) {
      info.fType = t.type;
      info.fState = t.state;
    } else {
      info.fType = t.type & type_bits;
      info.fState = t.type & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    }
    // A classic separator is an empty item with id 0.
    if (!extended && !t.popup && t.id == 0 && t.text.empty()) info.fType |= MFT_SEPARATOR;
    info.wID = t.popup && !extended ? 0 : t.id;
    info.hSubMenu = submenu;
    info.dwTypeData = const_cast<LPSTR>(t.text.c_str());
    if (!InsertMenuItemA(menu, static_cast<UINT>(-1), TRUE, &info)) {
      if (submenu) DestroyMenu(submenu);
      return false;
    }
  }
  return true;
}

HMENU Build(std::span<const BYTE> bytes) {
  auto parsed = platform::res::ParseMenuTemplate(bytes);
  if (!parsed) return 0;
  HMENU menu = CreateMenu();
  if (!menu) return 0;
  if (!Fill(menu, parsed->items, parsed->extended)) {
    DestroyMenu(menu);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  return menu;
}

}  // namespace

extern "C" {

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResourceA(instance, name, RT_MENU);
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  if (!bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  return Build({bytes, SizeofResource(instance, found)});
}

HMENU LoadMenuIndirectA(const MENUTEMPLATEA* menuTemplate) {
  if (!menuTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Build({static_cast<const BYTE*>(menuTemplate), kMaxIndirectTemplate});
}

}  // extern "C"
