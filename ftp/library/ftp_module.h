// What every part of the FTP library shares: its module state (its own
// resources while an export runs), its strings, and the connection settings
// of all its network work.
#pragma once

#include <platform/afx/internet.h>
#include <platform/afx/string.h>
#include <platform/types.h>

#include <memory>

HINSTANCE qndFtpInstance();

// Makes the library's resources the first in the chain for its lifetime.
class qndCFtpModuleState {
 public:
  qndCFtpModuleState();
  ~qndCFtpModuleState();
  qndCFtpModuleState(const qndCFtpModuleState&) = delete;
  qndCFtpModuleState& operator=(const qndCFtpModuleState&) = delete;

 private:
  HINSTANCE m_previous;
};

CString qndFtpString(UINT id);

// A session with the library's settings: pre-configured access, context 1,
// and its four time-outs at 30 seconds. Throws CInternetException.
std::unique_ptr<CInternetSession> qndFtpOpenSession();
// Logs in on the default port in active mode. Throws CInternetException.
std::unique_ptr<CFtpConnection> qndFtpConnect(CInternetSession& session, LPCSTR server, LPCSTR userName,
                                              LPCSTR password);
// The FTP result code for an Internet error: 5, 2, 3, 4, else 6.
int qndFtpResultFor(DWORD internetError);

// A message box of the library (its caption is the library's name).
int qndFtpMessageBox(HWND owner, UINT textId, UINT type);
