// CMenu: the framework's menu object. An object owns the menu it holds and
// destroys it when destroyed, unless it was detached first.
//
// Each thread maps menus to objects: attached objects are permanent;
// FromHandle makes a temporary wrapper for a menu nobody attached, deleted
// when the thread's loop goes idle (AfxDeleteTempMaps), so its pointer must
// not be kept.
#pragma once

#include <platform/afx/object.h>
#include <platform/afx/string.h>
#include <platform/user/menus.h>

class CWnd;

class PLATFORM_API CMenu : public CObject {
 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = 0;

  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  static CMenu* FromHandle(HMENU menu);
  // The object attached to the menu, null when none is.
  static CMenu* FromHandlePermanent(HMENU menu);
  // Deletes this thread's temporary wrappers; their menus stay.
  static void DeleteTempMap();
  // FALSE when the object already holds a menu or `menu` is not one.
  BOOL Attach(HMENU menu);
  HMENU Detach();

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(LPCSTR name);
  BOOL LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCEA(id)); }
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags);

  UINT EnableMenuItem(UINT item, UINT enable);
  UINT CheckMenuItem(UINT item, UINT check);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);

  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  int GetMenuString(UINT item, LPSTR text, int max, UINT flags) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  CMenu* GetSubMenu(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;

  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

  // Owner-drawn items: a window's WM_DRAWITEM for an item of an attached
  // menu comes here; WM_MEASUREITEM is for the owner to forward.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
};
