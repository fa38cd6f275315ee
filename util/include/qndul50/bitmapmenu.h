// Popup menus that answer with a value: a submenu of a menu resource
// tracked through a hidden owner window, so that the chosen command comes
// back to callers without a window of their own; and palette menus whose
// owner-drawn items show the cells of one bitmap in columns.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/menu.h>
#include <qndul50/export.h>

#include <memory>
#include <unordered_map>

class QNDUL_API bxCBitmapMenu : public CMenu {
 public:
  bxCBitmapMenu();
  // Loads the submenu; throws CResourceException when it cannot.
  bxCBitmapMenu(UINT menuId, int position);
  ~bxCBitmapMenu() override;

  // The submenu at `position` of menu resource `menuId` (through the
  // resource chain) becomes the popup; the command map is emptied.
  BOOL LoadSubMenu(UINT menuId, int position);
  // TrackPopup answers `value` instead of `command`.
  void SetCommandMap(UINT command, int value);
  // Tracks the popup at a screen point, avoiding `exclude` when given: the
  // chosen command or its mapped value, -1 when nothing was chosen.
  int TrackPopup(UINT flags, int x, int y, const RECT* exclude);

  // One owner-drawn item per cell, commands from 0: the cells of the
  // -1-terminated list, or every cell of the bitmap without one. Columns:
  // 0 puts every item in a column of its own, 1 all in one, more splits the
  // items evenly. The bitmap is not owned. TRUE when all items were added.
  BOOL BuildFromBitmap(CBitmap* bitmap, int cellWidth, int columns, const int* cells, DWORD value);
  // The same from a bitmap resource loaded in the system colours, owned.
  BOOL LoadBitmap(LPCSTR name, int cellWidth, int columns, const int* cells, DWORD value);
  DWORD GetValue() const { return m_dwValue; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 protected:
  // Lets go of the popup: destroyed when it is ours, with its parent menu
  // when it came from a resource.
  void ReleasePopup();

  std::unordered_map<UINT, int> m_commandMap;
  CMenu m_parentMenu;
  CBitmap* m_pBitmap = nullptr;
  int m_nCellWidth = 0;
  DWORD m_dwValue = 0;
  std::unique_ptr<CBitmap> m_ownedBitmap;
};
