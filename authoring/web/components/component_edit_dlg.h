// The component editor dialogs over one bxCComponentEditDlg: Add Internet
// Component and New Internet Component (template 386), Component
// Properties (386, the type fixed) and Edit Internet Component Item (136,
// only the pages). The pages that suit the component's type sit in a page
// set placed over control 1024; every dialog edits the caller's component's
// working block, which the caller commits after OK.
#pragma once

#include <memory>

#include "web/components/activex_host.h"
#include "web/components/component_dlg_base.h"

class bxCComponentPageSet;

class bxCComponentEditDlg : public bxCComponentDlgBase {
 public:
  bxCComponentEditDlg(UINT templateId, CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);
  ~bxCComponentEditDlg() override;

  virtual BOOL CanEditName() { return TRUE; }
  BOOL Apply() override;
  // A new working block from the chosen type's template, and its pages.
  void OnTypeChange();
  BOOL CreatePageSet();
  bxCComponentPageSet* GetPageSet() { return m_pPageSet.get(); }
  bxCActiveXHost& GetActiveXHost() { return m_host; }
  // The bean's properties: not known here, so the list is emptied and the
  // query fails.
  BOOL QueryBeanClass(LPCSTR beanFile);

 protected:
  BOOL OnInitDialog() override;
  void UpdateOK();
  void SelectFirstType();
  void DestroyPageSet();
  afx_msg void OnNameChange();
  afx_msg void OnTypeSelChange();
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<bxCComponentPageSet> m_pPageSet;
  bxCActiveXHost m_host;
};

class bxCAddComponentDlg : public bxCComponentEditDlg {
 public:
  bxCAddComponentDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);
  BOOL Apply() override;

 protected:
  BOOL OnInitDialog() override;
};

class bxCEditComponentItemDlg : public bxCComponentEditDlg {
 public:
  bxCEditComponentItemDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);
  BOOL CanEditName() override { return FALSE; }
};

class bxCNewComponentDlg : public bxCComponentEditDlg {
 public:
  bxCNewComponentDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);

 protected:
  BOOL OnInitDialog() override;
};

class bxCComponentPropertiesDlg : public bxCComponentEditDlg {
 public:
  bxCComponentPropertiesDlg(CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);

 protected:
  BOOL OnInitDialog() override;
};

// The dialogs the slide editor's component commands run.
constexpr int kComponentInsertDialog = 0;
constexpr int kComponentGalleryDialog = 1;
constexpr int kComponentEditDialog = 2;
// The dialog on the component: IDOK when it was confirmed and committed.
INT_PTR bxRunComponentDialog(int dialog, CWnd* parent, bxCComponentGallery& gallery, bxCInternetComponent& component);
