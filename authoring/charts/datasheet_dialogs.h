// "Select Datasheet" (743): the first step of a new chart, which asks which
// of the presentation's datasheets it plots or makes a new one.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

#include "controls/dlg_item.h"

class bxCSelectDatasheetDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplateId = 743;
  static constexpr UINT kListId = 2076;
  static constexpr UINT kNewId = 1854;

  bxCSelectDatasheetDlg(qxObject* presentation, CWnd* parent);

  // The chosen datasheet; 0 for none.
  DWORD GetDatasheet() const { return m_sheet; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnNew();
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();

  qxObject* m_pPresentation;
  DWORD m_sheet = 0;
  bxCDlgItem<CListBox> m_list{this};
};
