// "Verifying FTP Connection": connects once from its first timer tick,
// records the FTP result code and closes itself. It cannot be cancelled.
#pragma once

#include <platform/afx/dialog.h>

class qndCFtpVerifyDlg : public CDialog {
 public:
  qndCFtpVerifyDlg(LPCSTR server, LPCSTR userName, LPCSTR password, LPCSTR directory, CWnd* parent = nullptr);
  int Result() const { return m_result; }

  BOOL OnInitDialog() override;
  void OnCancel() override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Check();

  CString m_server, m_userName, m_password, m_directory;
  int m_result = 6;
};
