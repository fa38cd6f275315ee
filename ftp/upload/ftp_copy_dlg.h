// "Copy files via FTP": sends the files of an upload list one per timer
// tick with a progress bar, a remaining-time estimate and a summary.
#pragma once

#include "upload/ftp_progress_bar.h"
#include "upload/upload_list.h"

#include <platform/afx/dialog.h>
#include <platform/afx/internet.h>

#include <ctime>
#include <memory>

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
  void OnTick();
  void SendItem(const qndFtpUploadItem& item);
  bool ServerCopyIsCurrent(const qndFtpUploadItem& item);
  void Fail(int code);
  void Disconnect();

  CString m_server, m_userName, m_password, m_directory, m_listFile;
  BOOL m_newerOnly;
  std::unique_ptr<CInternetSession> m_session;
  std::unique_ptr<CFtpConnection> m_connection;
  qndFtpUploadList m_list;
  bool m_question = false;
  bool m_abort = false;
  size_t m_next = 0;
  time_t m_start = 0;
  int m_result = 0;
  int m_sent = 0;
  qndCFtpProgressBar m_progress;
};

// The message line: sent and total in K and, once more than an eighth or
// 10000 bytes are sent, the estimated seconds left.
CString qndFtpProgressText(uint32_t position, uint32_t maximum, int64_t elapsedSeconds);
// The closing summary for `sent` files and `total` bytes (at 2880 bytes a second).
CString qndFtpSummaryText(int sent, uint64_t total);
