// Menu templates in the platform's binary layout: the classic one (a header
// of version 0, items with MF_POPUP and MF_END flags) and the extended one
// (version 1, DWORD-aligned items with type, state, id and help id).
#pragma once

#include <platform/types.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::res {

struct MenuItemTemplate {
  // Classic: the item's MF_* flags without MF_POPUP and MF_END; extended:
  // its MFT_* type.
  DWORD type = 0;
  DWORD state = 0;  // extended only (MFS_*)
  DWORD id = 0;     // not set for a classic popup
  std::string text;
  DWORD helpId = 0;  // extended popups only
  bool popup = false;
  std::vector<MenuItemTemplate> children;
};

struct MenuTemplate {
  bool extended = false;
  DWORD helpId = 0;
  std::vector<MenuItemTemplate> items;
};

// nullopt, with ERROR_INVALID_DATA, for a template that is cut short, has a
// level without its last item, or nests deeper than 32 levels.
std::optional<MenuTemplate> ParseMenuTemplate(std::span<const BYTE> bytes);

}  // namespace platform::res
