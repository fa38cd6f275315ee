/*
 * Checks a login and a directory while a small message window is up. OnInitDialog starts a timer,
 * its first tick runs Check on the same thread, and the dialog then closes with the outcome in
 * m_result.
 */
#include "library/ftp_verify_dlg.h"

#include "library/ftp_module.h"

#include <platform/user.h>

#include <qndft50/ftpids.h>
#include <qndft50/qndftp.h>

namespace {
constexpr UINT_PTR kTimer = 1;
}

qndCFtpVerifyDlg::qndCFtpVerifyDlg(LPCSTR server, LPCSTR userName, LPCSTR password, LPCSTR directory, CWnd* parent)
    : CDialog(FTP_IDD_VERIFY, parent),
      m_server(server),
      m_userName(userName),
      m_password(password),
      m_directory(directory) {}

BOOL qndCFtpVerifyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The short delay lets the dialog appear before Check blocks the thread.
  SetTimer(kTimer, 250);
  SetDlgItemText(FTP_IDC_VERIFY_MESSAGE, qndFtpString(FTP_IDS_CONNECTING));
  if (HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL)) ::ShowWindow(cancel, SW_HIDE);
  return TRUE;
}

LRESULT qndCFtpVerifyDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimer) {
    CDialog::WindowProc(message, wParam, lParam);
    // Windows timers repeat, so this one is stopped before the check; a further tick could
    // otherwise start it again.
    KillTimer(kTimer);
    Check();
    EndDialog(IDOK);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void qndCFtpVerifyDlg::Check() {
  try {
    std::unique_ptr<CInternetSession> session = qndFtpOpenSession();
    std::unique_ptr<CFtpConnection> connection = qndFtpConnect(*session, m_server, m_userName, m_password);
    m_result = QND_FTP_OK;
    // Reached only after a successful login, so code 7 also tells that server, user and password
    // were accepted.
    if (!connection->SetCurrentDirectory(m_directory)) m_result = QND_FTP_BAD_DIRECTORY;
  } catch (CInternetException& e) {
    m_result = qndFtpResultFor(e.m_dwError);
  } catch (CException&) {
    m_result = QND_FTP_FAILED;
  }
}
