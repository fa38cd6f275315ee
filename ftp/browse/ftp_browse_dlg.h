// "Browse for FTP Directory": a small FTP file manager that answers the
// directory that is current when the user presses OK.
#pragma once

#include <platform/afx/dialog.h>
#include <platform/afx/internet.h>

#include <memory>
#include <vector>

class qndCFtpBrowseDlg : public CDialog {
 public:
  qndCFtpBrowseDlg(LPCSTR server, LPCSTR userName, LPCSTR password, LPCSTR directory, CWnd* parent = nullptr);

  const CString& Directory() const { return m_directory; }
  // 0, or the Internet error that ended the connection attempt (5 for a
  // failure of another kind).
  DWORD ConnectFailure() const { return m_failure; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Connect();
  void Refresh();
  void EnableCommands(std::initializer_list<int> ids, bool enable);
  CString SelectedDirectory() const;
  bool InDirectoryList(const CString& name) const;
  bool Ask(UINT prompt, CString& text);
  void ChangeDirectory(const CString& directory);
  void OnChangeDir();
  void OnMakeDir();
  void OnRemoveDir();
  void OnRenameDir();
  void OnRenameFile();
  void OnDeleteFiles();
  void OnDirectorySelection();
  void OnFileSelection();
  void Disconnect();

  CString m_server, m_userName, m_password, m_directory;
  std::unique_ptr<CInternetSession> m_session;
  std::unique_ptr<CFtpConnection> m_connection;
  DWORD m_failure = 0;
  std::vector<CString> m_names;
};

// The files list's line for a file: name, size and local write time.
CString qndFtpFileLine(const CString& name, ULONGLONG size, time_t written);
