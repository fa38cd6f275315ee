// Building menus item by item and reading them back.
#include "user/menus/menu.h"

#include <platform/core.h>
#include <platform/user/metrics.h>
#include <platform/user/windows.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>

namespace platform::user {

HandleTable<Menu>& Menus() {
  static HandleTable<Menu> table(HandleKind::Menu);
  return table;
}

Menu* MenuOf(HMENU menu) {
  Menu* m = Menus().get(menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

namespace {

// Menus nest at most this deep; deeper trees are refused when built.
constexpr int kMaxDepth = 32;

ItemRef FindByCommand(HMENU menu, UINT command, int depth) {
  Menu* m = Menus().get(menu);
  if (!m || depth > kMaxDepth) return {};
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    if (item.submenu) {
      if (ItemRef inner = FindByCommand(item.submenu, command, depth + 1)) return inner;
      if (item.id == command) return ItemRef{menu, static_cast<int>(i), &item};
    } else if (item.id == command) {
      return ItemRef{menu, static_cast<int>(i), &item};
    }
  }
  return {};
}

bool ContainsAt(HMENU outer, HMENU inner, int depth) {
  if (outer == inner) return true;
  Menu* m = Menus().get(outer);
  if (!m || depth > kMaxDepth) return false;
  return std::any_of(m->items.begin(), m->items.end(),
                     [&](const MenuItem& item) { return item.submenu && ContainsAt(item.submenu, inner, depth + 1); });
}

int Depth(HMENU menu, int depth = 0) {
  Menu* m = Menus().get(menu);
  if (!m || depth > kMaxDepth) return depth;
  int deepest = depth;
  for (const MenuItem& item : m->items)
    if (item.submenu) deepest = std::max(deepest, Depth(item.submenu, depth + 1));
  return deepest;
}

// A submenu may go into `menu` when it is a menu, does not hold `menu`
// and keeps the tree within its depth.
bool SubmenuFits(HMENU menu, HMENU submenu) {
  if (!Menus().get(submenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  if (ContainsAt(submenu, menu, 0) || Depth(submenu) >= kMaxDepth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// An item from the flags of AppendMenuA, InsertMenuA and ModifyMenuA.
bool ItemFromFlags(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text, MenuItem& item) {
  item.type = flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  item.id = static_cast<UINT>(id);
  item.submenu = 0;
  if (flags & MF_POPUP) {
    const auto submenu = static_cast<HMENU>(id);
    if (!SubmenuFits(menu, submenu)) return false;
    item.submenu = submenu;
  }
  item.text.clear();
  item.bitmap = 0;
  if (flags & MF_SEPARATOR) return true;
  if (flags & MF_BITMAP)
    item.bitmap = static_cast<HBITMAP>(reinterpret_cast<UINT_PTR>(text));
  else if (flags & MF_OWNERDRAW)
    item.data = reinterpret_cast<ULONG_PTR>(text);
  else if (text)
    item.text = text;
  return true;
}

// Where a new item goes: before the item at a position or with a command,
// at the end when there is none.
struct InsertPoint {
  HMENU menu = 0;
  size_t index = 0;
};

std::optional<InsertPoint> InsertPointFor(HMENU menu, UINT position, bool by_position) {
  Menu* m = MenuOf(menu);
  if (!m) return std::nullopt;
  if (by_position) return InsertPoint{menu, std::min<size_t>(position, m->items.size())};
  if (ItemRef ref = FindItem(menu, position, MF_BYCOMMAND)) return InsertPoint{ref.menu, static_cast<size_t>(ref.position)};
  return InsertPoint{menu, m->items.size()};
}

BOOL Insert(HMENU menu, UINT position, bool by_position, MenuItem item) {
  const auto at = InsertPointFor(menu, position, by_position);
  if (!at) return FALSE;
  Menu* m = Menus().get(at->menu);
  if (item.state & MFS_DEFAULT)
    for (MenuItem& other : m->items) other.state &= ~MFS_DEFAULT;
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at->index), std::move(item));
  return TRUE;
}

BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroy_submenu) {
  ItemRef ref = FindItem(menu, position, flags);
  if (!ref) {
    if (Menus().get(menu)) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  const HMENU submenu = ref.item->submenu;
  Menu* m = Menus().get(ref.menu);
  m->items.erase(m->items.begin() + ref.position);
  if (destroy_submenu && submenu) DestroyMenu(submenu);
  return TRUE;
}

constexpr UINT kInfoSizeWithoutBitmap = offsetof(MENUITEMINFOA, hbmpItem);

bool InfoSizeValid(UINT size) {
  if (size == sizeof(MENUITEMINFOA) || size == kInfoSizeWithoutBitmap) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

bool IsTextItem(const MenuItem& item) { return !(item.type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)); }

void CopyText(const std::string& text, MENUITEMINFOA& info) {
  if (!info.dwTypeData || info.cch == 0) {
    info.cch = static_cast<UINT>(text.size());
    return;
  }
  const size_t n = std::min<size_t>(text.size(), info.cch - 1);
  std::memcpy(info.dwTypeData, text.data(), n);
  info.dwTypeData[n] = '\0';
  info.cch = static_cast<UINT>(n);
}

// Applies the masked fields of a MENUITEMINFOA to an item.
bool ApplyInfo(HMENU menu, const MENUITEMINFOA& info, MenuItem& item) {
  if (info.fMask & MIIM_SUBMENU) {
    if (info.hSubMenu && !SubmenuFits(menu, info.hSubMenu)) return false;
    item.submenu = info.hSubMenu;
  }
  if (info.fMask & MIIM_TYPE) {
    item.type = info.fType;
    item.text.clear();
    if (item.type & MFT_BITMAP)
      item.bitmap = static_cast<HBITMAP>(reinterpret_cast<UINT_PTR>(info.dwTypeData));
    else if (IsTextItem(item) && info.dwTypeData)
      item.text = info.dwTypeData;
  }
  if (info.fMask & MIIM_FTYPE) item.type = (info.fType & ~MFT_BITMAP) | (item.type & MFT_BITMAP);
  if (info.fMask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : "";
  if (info.fMask & MIIM_STATE) item.state = info.fState & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
  if (info.fMask & MIIM_ID) item.id = info.wID;
  if (info.fMask & MIIM_CHECKMARKS) {
    item.checked = info.hbmpChecked;
    item.unchecked = info.hbmpUnchecked;
  }
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
  if ((info.fMask & MIIM_BITMAP) && info.cbSize == sizeof(MENUITEMINFOA)) item.bitmap = info.hbmpItem;
  return true;
}

void ClearDefaultExcept(Menu& m, const MenuItem* keep) {
  for (MenuItem& other : m.items)
    if (&other != keep) other.state &= ~MFS_DEFAULT;
}

HMENU Create(bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->popup = popup;
  const HMENU handle = Menus().add(std::move(menu));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

void DestroyTree(HMENU menu, int depth) {
  std::unique_ptr<Menu> m = Menus().remove(menu);
  if (!m || depth > kMaxDepth) return;
  if (m->window && IsWindow(m->window)) DestroyWindow(m->window);
  for (const MenuItem& item : m->items)
    if (item.submenu) DestroyTree(item.submenu, depth + 1);
}

}  // namespace

ItemRef FindItem(HMENU menu, UINT item, UINT flags) {
  Menu* m = Menus().get(menu);
  if (!m) return {};
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return {};
    return ItemRef{menu, static_cast<int>(item), &m->items[item]};
  }
  return FindByCommand(menu, item, 0);
}

bool Contains(HMENU outer, HMENU inner) { return ContainsAt(outer, inner, 0); }

std::string LabelOf(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }

std::string AcceleratorOf(const MenuItem& item) {
  const size_t tab = item.text.find('\t');
  return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

bool Selectable(const MenuItem& item) { return !(item.type & MFT_SEPARATOR); }

bool Executable(const MenuItem& item) { return Selectable(item) && !(item.state & MFS_GRAYED); }

}  // namespace platform::user

using namespace platform::user;

extern "C" {

HMENU CreateMenu() { return Create(false); }

HMENU CreatePopupMenu() { return Create(true); }

BOOL DestroyMenu(HMENU menu) {
  if (!MenuOf(menu)) return FALSE;
  DestroyTree(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Menus().contains(menu); }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text) {
  return InsertMenuA(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, item, text);
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
  if (!MenuOf(menu)) return FALSE;
  MenuItem made;
  if (!ItemFromFlags(menu, flags, item, text, made)) return FALSE;
  return Insert(menu, position, (flags & MF_BYPOSITION) != 0, std::move(made));
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  if (!MenuOf(menu)) return FALSE;
  if (!info || !InfoSizeValid(info->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MenuItem made;
  if (!ApplyInfo(menu, *info, made)) return FALSE;
  return Insert(menu, item, byPosition != 0, std::move(made));
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text) {
  if (!MenuOf(menu)) return FALSE;
  ItemRef ref = FindItem(menu, position, flags);
  if (!ref) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  MenuItem made;
  made.checked = ref.item->checked;
  made.unchecked = ref.item->unchecked;
  made.data = ref.item->data;
  if (!ItemFromFlags(ref.menu, flags, item, text, made)) return FALSE;
  const HMENU old_submenu = ref.item->submenu;
  ref = FindItem(ref.menu, static_cast<UINT>(ref.position), MF_BYPOSITION);
  if (!ref) return FALSE;
  *ref.item = std::move(made);
  if (ref.item->state & MFS_DEFAULT) ClearDefaultExcept(*Menus().get(ref.menu), ref.item);
  if (old_submenu && old_submenu != ref.item->submenu) DestroyMenu(old_submenu);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, true); }

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, false); }

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  ItemRef ref = FindItem(menu, item, flags);
  if (!ref) return -1;
  const UINT previous = ref.item->state & (MF_GRAYED | MF_DISABLED);
  ref.item->state = (ref.item->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  ItemRef ref = FindItem(menu, item, flags);
  if (!ref) return static_cast<DWORD>(-1);
  const DWORD previous = ref.item->state & MF_CHECKED;
  ref.item->state = (ref.item->state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  ItemRef from = FindItem(menu, first, flags);
  ItemRef to = FindItem(menu, last, flags);
  ItemRef chosen = FindItem(menu, check, flags);
  if (!from || !to || !chosen || from.menu != to.menu || chosen.menu != from.menu) return FALSE;
  const int low = std::min(from.position, to.position), high = std::max(from.position, to.position);
  if (chosen.position < low || chosen.position > high) return FALSE;
  Menu* m = Menus().get(from.menu);
  for (int i = low; i <= high; ++i) {
    MenuItem& it = m->items[static_cast<size_t>(i)];
    if (it.type & MFT_SEPARATOR) continue;
    if (i == chosen.position)
      it.state |= MFS_CHECKED, it.type |= MFT_RADIOCHECK;
    else
      it.state &= ~MFS_CHECKED;
  }
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = MenuOf(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  ItemRef ref = position < 0 ? ItemRef{} : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (!ref || ref.item->submenu) return static_cast<UINT>(-1);
  return ref.item->id;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int max, UINT flags) {
  ItemRef ref = FindItem(menu, item, flags);
  if (!ref) return 0;
  const std::string shown = IsTextItem(*ref.item) ? ref.item->text : std::string();
  if (!text || max <= 0) return static_cast<int>(shown.size());
  const size_t n = std::min<size_t>(shown.size(), static_cast<size_t>(max - 1));
  std::memcpy(text, shown.data(), n);
  text[n] = '\0';
  return static_cast<int>(n);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemRef ref = FindItem(menu, item, flags);
  if (!ref) return static_cast<UINT>(-1);
  const UINT state = ref.item->type | ref.item->state;
  if (!ref.item->submenu) return state;
  const int count = GetMenuItemCount(ref.item->submenu);
  return (static_cast<UINT>(count) << 8) | ((state | MF_POPUP) & 0xFF);
}

HMENU GetSubMenu(HMENU menu, int position) {
  ItemRef ref = position < 0 ? ItemRef{} : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return ref ? ref.item->submenu : 0;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
  if (!info || !InfoSizeValid(info->cbSize)) return FALSE;
  ItemRef ref = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!ref) {
    SetLastError(Menus().get(menu) ? ERROR_MENU_ITEM_NOT_FOUND : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  const MenuItem& it = *ref.item;
  if (info->fMask & MIIM_TYPE) {
    info->fType = it.type;
    if (it.type & MFT_BITMAP)
      info->dwTypeData = reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(it.bitmap));
    else if (IsTextItem(it))
      CopyText(it.text, *info);
  }
  if (info->fMask & MIIM_FTYPE) info->fType = it.type;
  if (info->fMask & MIIM_STRING) CopyText(it.text, *info);
  if (info->fMask & MIIM_STATE) info->fState = it.state;
  if (info->fMask & MIIM_ID) info->wID = it.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.submenu;
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = it.checked;
    info->hbmpUnchecked = it.unchecked;
  }
  if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
  if ((info->fMask & MIIM_BITMAP) && info->cbSize == sizeof(MENUITEMINFOA)) info->hbmpItem = it.bitmap;
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  if (!info || !InfoSizeValid(info->cbSize)) return FALSE;
  ItemRef ref = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!ref) {
    SetLastError(Menus().get(menu) ? ERROR_MENU_ITEM_NOT_FOUND : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuItem changed = *ref.item;
  if (!ApplyInfo(ref.menu, *info, changed)) return FALSE;
  *ref.item = std::move(changed);
  if (ref.item->state & MFS_DEFAULT) ClearDefaultExcept(*Menus().get(ref.menu), ref.item);
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  Menu* m = MenuOf(menu);
  if (!m) return FALSE;
  if (item == static_cast<UINT>(-1)) {
    ClearDefaultExcept(*m, nullptr);
    return TRUE;
  }
  MenuItem* target = nullptr;
  if (byPosition) {
    if (item < m->items.size()) target = &m->items[item];
  } else {
    for (MenuItem& it : m->items)
      if (it.id == item && !target) target = &it;
  }
  if (!target) return FALSE;
  ClearDefaultExcept(*m, target);
  target->state |= MFS_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
  for (int depth = 0; depth <= 32; ++depth) {
    Menu* m = MenuOf(menu);
    if (!m) return static_cast<UINT>(-1);
    auto it = std::find_if(m->items.begin(), m->items.end(), [](const MenuItem& i) { return i.state & MFS_DEFAULT; });
    if (it == m->items.end()) return static_cast<UINT>(-1);
    if ((it->state & MFS_GRAYED) && !(flags & GMDI_USEDISABLED)) return static_cast<UINT>(-1);
    if (it->submenu && (flags & GMDI_GOINTOPOPUPS) && GetMenuDefaultItem(it->submenu, byPosition, flags) != static_cast<UINT>(-1)) {
      menu = it->submenu;
      continue;
    }
    return byPosition ? static_cast<UINT>(it - m->items.begin()) : it->id;
  }
  return static_cast<UINT>(-1);
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  ItemRef ref = FindItem(menu, position, flags);
  if (!ref) return FALSE;
  ref.item->checked = checked;
  ref.item->unchecked = unchecked;
  return TRUE;
}

LONG GetMenuCheckMarkDimensions() {
  return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}

}  // extern "C"
