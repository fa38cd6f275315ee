// bxCComponentGalleryDlg (template 379, "Component Gallery"): the gallery's
// categories and components in a tree; Insert copies the chosen component
// into the dialog's component; New, Properties and Remove change the
// gallery.
#pragma once

#include <platform/afx/tree_ctrl.h>

#include <map>

#include "web/components/component_dlg_base.h"

class bxCComponentGalleryDlg : public bxCComponentDlgBase {
 public:
  bxCComponentGalleryDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);

  BOOL Apply() override;
  CTreeCtrl& GetTree() { return m_tree; }

 protected:
  BOOL OnInitDialog() override;
  BOOL FillTree();
  // The entry of a component item; null for the root and the categories.
  bxComponentEntry* EntryOf(HTREEITEM item);
  void UpdateControls();
  afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnNew();
  afx_msg void OnProperties();
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()

  CTreeCtrl m_tree;
  HTREEITEM m_hRoot = 0;
  std::map<LONG, HTREEITEM> m_categories;
};
