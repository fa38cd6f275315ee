// bxCCreateNewSlideDlg (template 664, "Create New Slide"): the name of a new
// page of the kind the active view shows and what it is based on: a master
// for a slide, a master to copy for a master, a layout for a print master;
// for a slide also whether the selected object links to it. The dialog
// only collects the choices; the document makes the page.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

#include <memory>

#include "dialogs/picture_lists.h"

// Page kinds of the dialog.
#define BX_NEWSLIDE_SLIDE 0
#define BX_NEWSLIDE_PRINT_MASTER 1
#define BX_NEWSLIDE_MASTER 2

class bxCCreateNewSlideDlg : public bxCDialog {
 public:
  bxCCreateNewSlideDlg(qxObject* presentation, LONG pageKind, CWnd* parent);
  ~bxCCreateNewSlideDlg() override;

  LONG m_nPageKind;
  int m_bLink = FALSE;
  // The master of a new slide, or the master a new master copies; null for none.
  qxObject* m_pMaster = nullptr;
  // The layout of a new print master; 100 for none.
  LONG m_nPrintMasterStyle = kBlankLayout;
  CString m_strName;
  // The calling view's item selection, or null.
  qxObject* m_pSelection = nullptr;

  // The list window shown (layouts for print masters, masters otherwise).
  bxCPageListWnd* GetListWnd() const { return m_pList.get(); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // OK follows whether the name control holds text.
  void UpdateOk();
  UINT NameControl() const;

  std::unique_ptr<bxCPageListWnd> m_pList;
};
