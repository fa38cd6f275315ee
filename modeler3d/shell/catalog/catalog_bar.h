// The object catalog bar: a dialog bar (template 4120) with a tab per
// category of the catalog folder, a "Locate..." button that chooses another
// catalog folder, and the thumbnail list of the chosen category. The folder
// is kept in setting 4120 (256 bytes).
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/afx/msg_map.h>

#include "images/directory_path.h"
#include "shell/catalog/catalog_list_box.h"

class CatalogTarget;

class CatalogBar : public CDialogBar {
 public:
  explicit CatalogBar(CatalogTarget& target);
  ~CatalogBar() override;

  // The bar from template 4120 with window id 4120.
  BOOL Create(CWnd* parent, DWORD barStyle);
  // Whether the first category loaded at least one entry.
  bool HasEntries() const { return hasEntries_; }
  // Once, from the first WM_SIZE: the list, the folder, the tabs and the
  // first category.
  void Initialize();
  // One tab per category; true when there is one.
  bool FillTabs();
  // That tab's category into the list; true when it has an entry.
  bool LoadTab(int index);
  // "Locate...": the folder browser; a folder without categories keeps the
  // old one and says so (string 32907).
  void OnLocate();
  // The browser's OK is enabled only for a folder with a category that
  // holds catalog files.
  static int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data);

  ObjectCatalogListBox& List() { return list_; }
  const DirectoryPath& Folder() const { return folder_; }

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  // Docked, the bar spans its frame's client width from its left edge.
  afx_msg void OnMove(int x, int y);
  afx_msg void OnTabClick(NMHDR* header, LRESULT* result);
  afx_msg void OnUpdateLocate(CCmdUI* ui);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void StoreFolder();

  CatalogTarget& target_;
  ObjectCatalogListBox list_;
  DirectoryPath folder_;
  bool initialized_ = false;
  bool hasEntries_ = false;
};
