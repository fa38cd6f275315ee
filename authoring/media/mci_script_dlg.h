// The MCI Script dialog (template 628, "MCI Script"): a script resource's
// name and its four sections of MCI command strings, filled from a template
// file of an MCI device or of a target file's device, tried line by line
// through the restricted command-string interface stored scripts run in.
#pragma once

#include <platform/afx/string.h>
#include <platform/mm.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndul50/uidialog.h>

#include <memory>
#include <string>

#include "media/mci_template.h"

constexpr UINT kMciScriptTemplate = 628;
constexpr int kMciNameEdit = 1303;
constexpr int kMciBeginning = 1306;
constexpr int kMciEntry = 1309;
constexpr int kMciExit = 1312;
constexpr int kMciEnding = 1315;
constexpr int kMciSectionEdit = 1317;
constexpr int kMciDeviceRadio = 1319;
constexpr int kMciFileRadio = 1321;
constexpr int kMciDeviceCombo = 1322;
constexpr int kMciTargetFile = 1323;
constexpr int kMciSelectFile = 1324;
constexpr int kMciTemplateCombo = 1326;
constexpr int kMciApply = 1327;
constexpr int kMciResult = 1328;
constexpr int kMciError = 1329;
constexpr int kMciExecute = 1330;
constexpr int kMciStep = 1331;
constexpr int kMciDeviceKeys = 1333;

class bxCMciScriptDlg : public bxCDialog {
 public:
  explicit bxCMciScriptDlg(CWnd* parent);
  ~bxCMciScriptDlg() override;

  // The script edited; none for a new one. Set before DoModal.
  void SetScript(qxObject* script) { m_pScript = script; }
  BOOL OnInitDialog() override;
  // The record as the dialog left it (the callers write it after OK).
  qxMciProps& Record() { return m_record; }

 protected:
  afx_msg void OnKillFocusName();
  afx_msg void OnKillFocusSection();
  afx_msg void OnSection(UINT id);
  afx_msg void OnTargetKind(UINT id);
  afx_msg void OnDeviceChange();
  afx_msg void OnSelectFile();
  afx_msg void OnTemplateChange();
  afx_msg void OnApply();
  afx_msg void OnExecute();
  afx_msg void OnStep();
  DECLARE_MESSAGE_MAP()

 private:
  CStringArray* ListOf(int sectionId);
  void BuildDeviceList();
  BOOL ListTemplates();
  BOOL LoadTemplateFile();
  void ShowSection(int sectionId);
  void SaveSection();
  void FileTarget(BOOL askForFile);
  // Sends one command through the restricted interface; its result.
  MCIERROR Send(const CString& line);
  void ShowResult();
  HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

  qxObject* m_pScript = nullptr;
  qxMciProps m_record{};
  int m_nDevice = 0;
  std::unique_ptr<bxMciTemplateText> m_pTemplate;
  CString m_strLastTemplatePath;
  CString m_strTemplatePath;
  CString m_strTargetFile;
  CString m_strDeviceKey;
  CString m_strLastDeviceKey;
  int m_nSection = 0;
  MCIERROR m_nResult = 0;
  CString m_strError;
  BOOL m_bDevicesBuilt = FALSE;
};

// A new script resource from the dialog, inserted into the presentation;
// TRUE once it is.
BOOL NewMciScript(qxObject* presentation, CWnd* parent);
// The dialog over the script; TRUE once OK wrote the record.
BOOL EditMciScript(qxObject* presentation, qxObject* script, CWnd* parent);
