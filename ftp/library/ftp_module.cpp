/*
 * Selects the library's own resources while an export runs, and gives the dialogs and the
 * replication their strings, sessions, logins and result codes. A qndCFtpModuleState must be alive
 * before a string or dialog template is loaded, because both are looked up through the current
 * resource handle.
 */
#include "library/ftp_module.h"

#include <platform/afx/module_state.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <qndft50/qndftp.h>

HINSTANCE qndFtpInstance() {
  // The address of a function in this library identifies its module, whatever program has loaded
  // it. The lookup runs once, on the first call.
  static const HINSTANCE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&qndFtpInstance));
  return own;
}

qndCFtpModuleState::qndCFtpModuleState() : m_previous(AfxGetResourceHandle()) {
  AfxSetResourceHandle(qndFtpInstance());
}

// Putting back the saved handle lets these objects nest, provided they end in reverse order of
// creation.
qndCFtpModuleState::~qndCFtpModuleState() { AfxSetResourceHandle(m_previous); }

CString qndFtpString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

std::unique_ptr<CInternetSession> qndFtpOpenSession() {
  auto session = std::make_unique<CInternetSession>(nullptr, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  // The values are milliseconds.
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_CONTROL_SEND_TIMEOUT,
                       INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    session->SetOption(option, 30000);
  return session;
}

std::unique_ptr<CFtpConnection> qndFtpConnect(CInternetSession& session, LPCSTR server, LPCSTR userName,
                                              LPCSTR password) {
  return session.GetFtpConnection(server, userName, password, INTERNET_DEFAULT_FTP_PORT, FALSE);
}

int qndFtpResultFor(DWORD internetError) {
  switch (internetError) {
    case ERROR_INTERNET_TIMEOUT:
    case ERROR_INTERNET_CANNOT_CONNECT: return QND_FTP_CANNOT_CONNECT;
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return QND_FTP_NO_SUCH_SERVER;
    case ERROR_INTERNET_INCORRECT_USER_NAME: return QND_FTP_BAD_USER;
    case ERROR_INTERNET_INCORRECT_PASSWORD: return QND_FTP_BAD_PASSWORD;
    default: return QND_FTP_FAILED;
  }
}

int qndFtpMessageBox(HWND owner, UINT textId, UINT type) {
  return ::MessageBoxA(owner, qndFtpString(textId), "QNDFTP", type);
}
