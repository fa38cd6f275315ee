// "Copy files via FTP": sends the files of an upload list over one logged-in
// connection, one after the other, with a progress bar, a remaining-time
// estimate and a summary; between two files the window draws and hears its
// Cancel.
#pragma once

#include "upload/ftp_progress_bar.h"
#include "upload/upload_list.h"

#include <platform/afx/dialog.h>
#include <platform/afx/internet.h>

#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>

class qndCFtpCopyDlg : public CDialog {
 public:
  qndCFtpCopyDlg(LPCSTR server, LPCSTR userName, LPCSTR password, LPCSTR directory, LPCSTR listFile, BOOL newerOnly,
                 CWnd* parent = nullptr);

  // 0 when every listed file was sent or skipped as up to date, else the
  // FTP result code of the first failure (6 for a failed send or a cancel).
  int Result() const { return m_result; }
  int FilesSent() const { return m_sent; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SendAll();
  void SendItem(const qndFtpUploadItem& item);
  // Handles what waits in the queue; false once the dialog has ended.
  bool HearWaitingMessages();
  bool ServerCopyIsCurrent(const qndFtpUploadItem& item, const CString& remote);
  // The server's time of a file from one listing of its folder, or -1.
  int64_t ListedTime(const CString& folder, const CString& name);
  void Fail(int code);
  void Disconnect();
  void End(int result);

  CString m_server, m_userName, m_password, m_directory, m_listFile;
  BOOL m_newerOnly;
  std::unique_ptr<CInternetSession> m_session;
  std::unique_ptr<CFtpConnection> m_connection;
  CString m_serverDirectory;  // the directory's absolute path on the server
  qndFtpUploadList m_list;
  std::set<std::string> m_madeFolders;
  std::map<std::string, std::map<std::string, int64_t>> m_listings;
  bool m_abort = false;
  bool m_ended = false;
  size_t m_next = 0;
  time_t m_start = 0;
  DWORD m_shown = 0;       // tick count when the texts and the bar were last set
  uint32_t m_unshown = 0;  // what the bar has still to show
  int m_result = 0;
  int m_sent = 0;
  qndCFtpProgressBar m_progress;
};

// The message line: sent and total in K and, once more than an eighth or
// 10000 bytes are sent, the estimated seconds left.
CString qndFtpProgressText(uint32_t position, uint32_t maximum, int64_t elapsedSeconds);
// The closing summary for `sent` files and `total` bytes (at 2880 bytes a second).
CString qndFtpSummaryText(int sent, uint64_t total);
