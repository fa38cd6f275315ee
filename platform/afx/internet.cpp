#include <platform/afx/internet.h>

#include "error_message.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CInternetException, CException)

BOOL CInternetException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  const char* text = nullptr;
  switch (m_dwError) {
    case ERROR_INTERNET_TIMEOUT: text = "The operation timed out"; break;
    case ERROR_INTERNET_EXTENDED_ERROR: text = "The server refused the request"; break;
    case ERROR_INTERNET_NAME_NOT_RESOLVED: text = "The server name could not be resolved"; break;
    case ERROR_INTERNET_INCORRECT_USER_NAME: text = "The user name was not accepted"; break;
    case ERROR_INTERNET_INCORRECT_PASSWORD: text = "The password was not accepted"; break;
    case ERROR_INTERNET_CANNOT_CONNECT: text = "The connection to the server could not be made"; break;
    default: break;
  }
  CString message;
  if (text) message = text;
  else message.Format("Internet error %lu", static_cast<unsigned long>(m_dwError));
  return AfxCopyErrorMessage(message, error, maxError, helpContext);
}

void AfxThrowInternetException(DWORD_PTR context, DWORD error) {
  throw CInternetException(error ? error : GetLastError(), context);
}

CInternetSession::CInternetSession(LPCSTR agent, DWORD_PTR context, DWORD accessType, LPCSTR proxyName,
                                   LPCSTR proxyBypass, DWORD flags)
    : m_dwContext(context) {
  m_hSession = InternetOpenA(agent, accessType, proxyName, proxyBypass, flags);
  if (!m_hSession) AfxThrowInternetException(context);
}

CInternetSession::~CInternetSession() { Close(); }

void CInternetSession::Close() {
  if (m_hSession) InternetCloseHandle(m_hSession);
  m_hSession = 0;
}

BOOL CInternetSession::SetOption(DWORD option, DWORD value) {
  return InternetSetOptionA(m_hSession, option, &value, sizeof value);
}

std::unique_ptr<CFtpConnection> CInternetSession::GetFtpConnection(LPCSTR server, LPCSTR userName, LPCSTR password,
                                                                   INTERNET_PORT port, BOOL passive) {
  HINTERNET connection = InternetConnectA(m_hSession, server, port, userName, password, INTERNET_SERVICE_FTP,
                                          passive ? INTERNET_FLAG_PASSIVE : 0, m_dwContext);
  if (!connection) AfxThrowInternetException(m_dwContext);
  return std::make_unique<CFtpConnection>(this, connection, m_dwContext);
}

std::unique_ptr<CHttpConnection> CInternetSession::GetHttpConnection(LPCSTR server, INTERNET_PORT port,
                                                                     LPCSTR userName, LPCSTR password) {
  HINTERNET connection =
      InternetConnectA(m_hSession, server, port, userName, password, INTERNET_SERVICE_HTTP, 0, m_dwContext);
  if (!connection) AfxThrowInternetException(m_dwContext);
  return std::make_unique<CHttpConnection>(this, connection, m_dwContext);
}

CInternetConnection::~CInternetConnection() { Close(); }

void CInternetConnection::Close() {
  if (m_hConnection) InternetCloseHandle(m_hConnection);
  m_hConnection = 0;
}

BOOL CInternetConnection::SetOption(DWORD option, DWORD value) {
  return InternetSetOptionA(m_hConnection, option, &value, sizeof value);
}

BOOL CFtpConnection::SetCurrentDirectory(LPCSTR directory) { return FtpSetCurrentDirectoryA(m_hConnection, directory); }

BOOL CFtpConnection::GetCurrentDirectory(CString& directory) const {
  char buffer[MAX_PATH * 4];
  DWORD length = sizeof buffer;
  if (!FtpGetCurrentDirectoryA(m_hConnection, buffer, &length)) return FALSE;
  directory = buffer;
  return TRUE;
}

BOOL CFtpConnection::CreateDirectory(LPCSTR directory) { return FtpCreateDirectoryA(m_hConnection, directory); }
BOOL CFtpConnection::RemoveDirectory(LPCSTR directory) { return FtpRemoveDirectoryA(m_hConnection, directory); }
BOOL CFtpConnection::Remove(LPCSTR fileName) { return FtpDeleteFileA(m_hConnection, fileName); }
BOOL CFtpConnection::Rename(LPCSTR existing, LPCSTR newName) { return FtpRenameFileA(m_hConnection, existing, newName); }

BOOL CFtpConnection::PutFile(LPCSTR localFile, LPCSTR remoteFile, DWORD flags, DWORD_PTR context) {
  return FtpPutFileA(m_hConnection, localFile, remoteFile, flags, context);
}

BOOL CFtpConnection::Command(LPCSTR command) {
  return FtpCommandA(m_hConnection, FALSE, FTP_TRANSFER_TYPE_BINARY, command, m_dwContext, nullptr);
}

CHttpFile::~CHttpFile() { Close(); }

void CHttpFile::Close() {
  if (m_hRequest) InternetCloseHandle(m_hRequest);
  m_hRequest = 0;
}

BOOL CHttpFile::SendRequest(LPCSTR headers, DWORD headersLength) {
  return HttpSendRequestA(m_hRequest, headers, headersLength, nullptr, 0);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const {
  DWORD length = sizeof statusCode;
  return HttpQueryInfoA(m_hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &statusCode, &length, nullptr);
}

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest(LPCSTR verb, LPCSTR objectName, LPCSTR referrer,
                                                        DWORD_PTR context, LPCSTR* acceptTypes, LPCSTR version,
                                                        DWORD flags) {
  HINTERNET request = HttpOpenRequestA(m_hConnection, verb, objectName, version, referrer, acceptTypes, flags, context);
  if (!request) AfxThrowInternetException(context);
  return std::make_unique<CHttpFile>(request);
}

CFtpFileFind::~CFtpFileFind() { Close(); }

void CFtpFileFind::Close() {
  if (m_hFind) InternetCloseHandle(m_hFind);
  m_hFind = 0;
  m_hasNext = false;
}

BOOL CFtpFileFind::FindFile(LPCSTR name, DWORD flags) {
  Close();
  m_hFind = FtpFindFirstFileA(*m_pConnection, name, &m_next, flags, m_dwContext);
  m_hasNext = m_hFind != 0;
  return m_hasNext ? TRUE : FALSE;
}

BOOL CFtpFileFind::FindNextFile() {
  if (!m_hasNext) return FALSE;
  m_current = m_next;
  m_hasNext = InternetFindNextFileA(m_hFind, &m_next) != FALSE;
  return m_hasNext ? TRUE : FALSE;
}

CString CFtpFileFind::GetFileName() const { return CString(m_current.cFileName); }

ULONGLONG CFtpFileFind::GetLength() const {
  return (static_cast<ULONGLONG>(m_current.nFileSizeHigh) << 32) | m_current.nFileSizeLow;
}

BOOL CFtpFileFind::IsDirectory() const { return (m_current.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

BOOL CFtpFileFind::IsDots() const {
  return IsDirectory() && (std::string_view(m_current.cFileName) == "." || std::string_view(m_current.cFileName) == "..");
}

BOOL CFtpFileFind::GetLastWriteTime(FILETIME* time) const {
  if (!time) return FALSE;
  *time = m_current.ftLastWriteTime;
  return TRUE;
}
