// bxCFolderBrowser: lets the user choose a folder through the shell's
// folder browser, or through an old-style save dialog that shows only the
// folder tree (bxCFolderFileDialog). On request it refuses folders that
// cannot be written to and lets the user choose again.
#pragma once

#include <platform/afx.h>
#include <platform/shell.h>
#include <qndul50/export.h>
#include <qndul50/filedialog.h>

// bxCFolderBrowser options: always use the fallback dialog.
#define BX_FOLDER_FALLBACK 0x0001

// An old-style save dialog rearranged to show only the folder tree; the
// folder that is open when the user presses OK is the choice.
class QNDUL_API bxCFolderFileDialog : public bxCOldFileDialog {
 public:
  explicit bxCFolderFileDialog(LPCSTR title);
  explicit bxCFolderFileDialog(UINT titleId);

  CString m_strTitle;
  int m_bCheckWritable = FALSE;

  // The chosen path up to and including its last separator.
  void GetFolder(CString& folder) const;

  BOOL OnInitDialog() override;
  BOOL OnFileNameOK() override;

 protected:
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()

 private:
  void Init(LPCSTR title);
};

class QNDUL_API bxCFolderBrowser : public CObject {
 public:
  explicit bxCFolderBrowser(int options = 0);
  bxCFolderBrowser(const BROWSEINFO& browseInfo, int options);
  bxCFolderBrowser(LPCSTR title, int options, HWND owner, UINT browseFlags = 0, LPCITEMIDLIST root = nullptr,
                   BFFCALLBACK callback = nullptr, LPARAM callbackData = 0);
  // Frees the shell's item list unless it was detached.
  ~bxCFolderBrowser() override;
  bxCFolderBrowser(const bxCFolderBrowser&) = delete;
  bxCFolderBrowser& operator=(const bxCFolderBrowser&) = delete;

  int m_bCheckWritable = FALSE;
  BROWSEINFO m_bi{};
  LPITEMIDLIST m_pidl = nullptr;
  int m_bDetached = FALSE;
  CString m_strPath;
  int m_nOptions = 0;

  void SetBrowseInfo(const BROWSEINFO& browseInfo) { m_bi = browseInfo; }
  BROWSEINFO& GetBrowseInfo() { return m_bi; }

  // The shell is loaded and offers its folder browser.
  virtual BOOL IsShellAvailable();
  // IDOK when a folder was chosen, IDCANCEL otherwise.
  virtual int DoModal();
  // The chosen folder; FALSE when there is none.
  BOOL GetPath(CString& path) const;
  // Hands the shell's item list to the caller, who frees it from then on.
  LPITEMIDLIST DetachIdList();

  // 0 when a file can be made in the folder; else the id of the message that
  // says why not (no write access, a CD-ROM), or -2 for a drive of unknown
  // type.
  static int CheckWritable(LPCSTR folder);

 private:
  void FreeIdList();
  // Runs the fallback dialog: IDOK with m_strPath set, else IDCANCEL.
  int RunFallback();
};
