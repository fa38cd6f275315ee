// "Select Datasheet" (743): the first step of a new chart, which asks which
// of the presentation's datasheets it plots or makes a new one; and
// "Datasheets" (824), which lists them with their numbers of users, and
// imports, exports, renames, deletes and edits them.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/list_ctrl.h>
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

class bxCDatasheetsDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplateId = 824;
  static constexpr UINT kListId = 27890;
  static constexpr UINT kImportId = 27891;
  static constexpr UINT kExportId = 27892;
  static constexpr UINT kEditId = 27893;
  static constexpr UINT kDeleteId = 27894;
  static constexpr UINT kNameTitleId = 27895;
  static constexpr UINT kUsageTitleId = 27896;

  bxCDatasheetsDlg(qxObject* presentation, CWnd* parent);

  DWORD GetSelected() const { return m_selected; }
  BOOL OnInitDialog() override;

 protected:
  // The file dialogs: IDOK with the chosen path.
  virtual INT_PTR AskImportPath(CString& path);
  virtual INT_PTR AskExportPath(CString& path);
  // "&Edit" in the slide editor: a new chart over the sheet on its slide;
  // FALSE when the active view is no slide editor or made no chart.
  virtual BOOL NewChartInEditor(DWORD sheet);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg void OnImport();
  afx_msg void OnExport();
  afx_msg void OnEdit();
  afx_msg void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  void UpdateButtons();
  LONG Users(DWORD sheet) const;

  qxObject* m_pPresentation;
  DWORD m_selected = 0;
  bxCDlgItem<CListCtrl> m_list{this};
};
