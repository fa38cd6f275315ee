// "QuickFormat Chart" (744): the presentation's chart formats, made from
// the chart being edited or from files, written to files or into the
// gallery's "User" folder, removed, and applied to the chart by groups;
// "Rename Format" (745) names one.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

#include "controls/dlg_item.h"

class bxCQuickFormatDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplateId = 744;
  static constexpr UINT kFormatsId = 28304;
  static constexpr UINT kStyleId = 28305;
  static constexpr UINT kAnimationId = 28306;
  static constexpr UINT kColorsId = 28307;
  static constexpr UINT kCreateId = 28308;
  static constexpr UINT kImportId = 28309;
  static constexpr UINT kExportId = 28310;
  static constexpr UINT kRemoveId = 28311;
  static constexpr UINT kGalleryId = 28313;

  bxCQuickFormatDlg(qxObject* presentation, qxObject* chart, CWnd* parent);

  BOOL WasApplied() const { return m_bApplied; }
  // The selected format; null for none.
  qxObject* GetSelectedFormat();

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  // The file dialogs: IDOK with the chosen path.
  virtual INT_PTR AskImportPath(CString& path);
  virtual INT_PTR AskExportPath(CString& path);
  // Rename Format on a new format: IDOK when it was named.
  virtual INT_PTR RunRename(qxObject* format);

  afx_msg void OnSelChange();
  afx_msg void OnCreate();
  afx_msg void OnImport();
  afx_msg void OnExport();
  afx_msg void OnAddToGallery();
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  void UpdateControls();
  void SelectFormat(qxObject* format);
  // Saves the selected format; a failure is reported with the path.
  void SaveSelected(const CString& path);
  void Report(UINT messageId, LPCSTR path);

  qxObject* m_pPresentation;
  qxObject* m_pChart;
  BOOL m_bApplied = FALSE;
  bxCDlgItem<CComboBox> m_formats{this};
};

class bxCRenameFormatDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplateId = 745;
  static constexpr UINT kNameId = 28312;

  bxCRenameFormatDlg(qxObject* format, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnNameUpdate();
  DECLARE_MESSAGE_MAP()

 private:
  qxObject* m_pFormat;
};

// The first free name of the chart type's pattern in the folder (with a
// trailing backslash), counting from 0: "AA000000.QGF", "AA000001.QGF"...;
// empty for a type without a name.
CString NextGalleryFileName(const CString& folder, int type);
