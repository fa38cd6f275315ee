// Menu objects: ownership of menus and the per-thread handle maps.
#include <platform/afx/menu.h>
#include <platform/afx/module_state.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/wnd.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace {

struct MenuMaps {
  std::unordered_map<HMENU, CMenu*> permanent;
  std::unordered_map<HMENU, std::unique_ptr<CMenu>> temporary;
};

MenuMaps& ThreadMaps() {
  thread_local MenuMaps maps;
  return maps;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  auto& maps = ThreadMaps();
  if (auto it = maps.permanent.find(menu); it != maps.permanent.end()) return it->second;
  auto& slot = maps.temporary[menu];
  if (!slot) {
    AfxAddTempMapCleaner(&CMenu::DeleteTempMap);
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = menu;
  }
  return slot.get();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
  auto& permanent = ThreadMaps().permanent;
  const auto it = permanent.find(menu);
  return it != permanent.end() ? it->second : nullptr;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CMenu::DeleteTempMap() {
  auto temporary = std::move(ThreadMaps().temporary);
  ThreadMaps().temporary.clear();
  for (auto& [menu, object] : temporary) object->m_hMenu = 0;
}

BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !::IsMenu(menu)) return FALSE;
  ThreadMaps().permanent[menu] = this;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = std::exchange(m_hMenu, 0);
  if (menu) {
    auto& permanent = ThreadMaps().permanent;
    if (auto it = permanent.find(menu); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  return menu;
}

BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return !m_hMenu && Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR name) {
  if (m_hMenu) return FALSE;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), name);
  if (!menu) return FALSE;
  if (Attach(menu)) return TRUE;
  ::DestroyMenu(menu);
  return FALSE;
}

BOOL CMenu::DestroyMenu() {
  HMENU menu = Detach();
  return menu && ::DestroyMenu(menu);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) { return ::AppendMenuA(m_hMenu, flags, id, text); }

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  return ::InsertMenuA(m_hMenu, position, flags, id, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  return ::ModifyMenuA(m_hMenu, position, flags, id, text);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }

BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check)); }

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
  return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }

UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }

int CMenu::GetMenuString(UINT item, LPSTR text, int max, UINT flags) const {
  return ::GetMenuStringA(m_hMenu, item, text, max, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const int length = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
  if (length <= 0) {
    text.Empty();
    return 0;
  }
  const int copied = ::GetMenuStringA(m_hMenu, item, text.GetBuffer(length), length + 1, flags);
  text.ReleaseBuffer(copied);
  return copied;
}

CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : 0, rect);
}
