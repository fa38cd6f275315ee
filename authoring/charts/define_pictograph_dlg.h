// Define Pictograph (826): a new pictograph finished (create mode), or the
// presentation's pictographs edited, imported, exported, renamed and
// removed (edit mode). The two drawings of the chosen pictograph show side
// by side in two bxCPictographEditWindow controls, with their levels and
// the pictograph's orientation. Every change goes to the engine at once;
// a change the engine does not take is told, and the dialog shows again
// what the engine holds.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/charts.h>
#include <qnden50/objects.h>

#include <memory>

#include "controls/dlg_item.h"

class bxCPictographEditWindow;

class bxCDefinePictographDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplateId = 826;
  static constexpr UINT kPictographsId = 28400;
  static constexpr UINT kNameId = 1418;
  static constexpr UINT kImportId = 28401;
  static constexpr UINT kExportId = 28402;
  static constexpr UINT kRemoveId = 28403;
  static constexpr UINT kRenameId = 28404;
  static constexpr UINT kVerticalId = 28405;
  static constexpr UINT kHorizontalId = 28406;
  static constexpr UINT kEmptyWindowId = 28407;
  static constexpr UINT kFullWindowId = 28408;
  static constexpr UINT kEditCaptionId = 28409;
  static constexpr UINT kDoneId = 28410;
  static constexpr int kNameLimit = 32;

  bxCDefinePictographDlg(qxObject* presentation, CWnd* parent);
  ~bxCDefinePictographDlg() override;

  // Create mode: the dialog finishes the pictograph given to it.
  void SetEditMode(BOOL edit) { m_bEditMode = edit; }
  void SetCurrentPictograph(qxObject* pictograph);
  qxObject* GetCurrentPictograph() const { return m_pPictograph; }
  // The window of the 0 % (FALSE) or 100 % (TRUE) drawing.
  bxCPictographEditWindow* EditWindow(BOOL full);

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  void OnCancel() override;

  // What the user is asked, replaceable by those who drive the dialog: the
  // file to import into the presentation (the new pictograph or null), the
  // file to export to, and the new name.
  virtual BOOL ImportPictograph(qxObject** out);
  virtual BOOL AskExportPath(CString& path);
  virtual BOOL AskName(CString& name);
  // Writes the marked fields of the current pictograph; the engine's status.
  virtual LONG WriteProperties(qxPictographAttrs& attrs);
  virtual LONG WriteName(LPCSTR name);

  afx_msg void OnPictographChosen();
  afx_msg void OnImport();
  afx_msg void OnExport();
  afx_msg void OnRemove();
  afx_msg void OnRename();
  afx_msg void OnOrientation(UINT id);
  afx_msg void OnLevelDragged(UINT id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FillPictographs();
  int AddEntry(LPCSTR name, qxObject* pictograph);
  int FindEntry(qxObject* pictograph);
  void SelectEntry(int entry);
  void HandleSelection();
  bool InUse(qxObject* pictograph);
  // Writes one field; a refusal is told by what was not stored, and the
  // pictograph is read again.
  void WriteField(int field, LONG value);
  void ShowRefused(UINT whatString);
  // Ends a drag in either window; whether there was one.
  bool CancelTracking();

  qxObject* m_pPresentation;
  qxObject* m_pPictograph = nullptr;
  BOOL m_bEditMode = TRUE;
  std::unique_ptr<bxCDlgItem<bxCPictographEditWindow>> m_pEmpty;
  std::unique_ptr<bxCDlgItem<bxCPictographEditWindow>> m_pFull;
  qxPictographAttrs m_properties{};
};
