// CFileDialog: the framework's open and save dialog over GetOpenFileNameA
// and GetSaveFileNameA, with the chosen name taken apart and the dialog's
// events turned into virtual functions.
#pragma once

#include <platform/afx/collection_base.h>
#include <platform/afx/common_dialog.h>
#include <platform/afx/string.h>

class PLATFORM_API CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // `filter` pairs descriptions and patterns with '|' ("Text|*.txt||").
  explicit CFileDialog(BOOL openFileDialog, LPCSTR defExt = nullptr, LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                       CWnd* parent = nullptr);

  OPENFILENAMEA m_ofn;
  BOOL m_bOpenFileDialog;
  CString m_strFilter;
  char m_szFileTitle[64];
  char m_szFileName[260];

  // IDOK when a name was chosen, IDCANCEL otherwise (CommDlgExtendedError
  // tells a failure from a cancel).
  INT_PTR DoModal() override;

  // The chosen path; while an explorer-style dialog is up, the one typed.
  CString GetPathName() const;
  // The name without its extension, the extension, and the title (name
  // and extension) as the dialog filled it.
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  // The chosen paths of a multiple choice: "folder\0name\0name\0\0", or one
  // full path.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;

  BOOL OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) override;

 protected:
  // Answer OFN_SHAREWARN, OFN_SHARENOWARN or OFN_SHAREFALLTHROUGH.
  virtual UINT OnShareViolation(LPCSTR pathName);
  // TRUE refuses the name; the dialog stays open.
  virtual BOOL OnFileNameOK();
  virtual void OnLBSelChangedNotify(UINT boxId, UINT curSel, UINT code);
  // The explorer-style dialog's notifications.
  virtual void OnInitDone();
  virtual void OnFileNameChange();
  virtual void OnFolderChange();
  virtual void OnTypeChange();

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  DECLARE_MESSAGE_MAP()
};
