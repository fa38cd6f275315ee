// The framework's internet classes over the layer's Internet functions: a
// session, FTP and HTTP connections, an HTTP request and an FTP directory
// finder. Opening a session or a connection throws CInternetException;
// operations on an open connection answer BOOL, with the reason in
// GetLastError().
#pragma once

#include <platform/afx/exception.h>
#include <platform/afx/string.h>
#include <platform/inet.h>
#include <platform/paths.h>

#include <memory>
#include <vector>

class PLATFORM_API CInternetException : public CException {
  DECLARE_DYNAMIC(CInternetException)
 public:
  explicit CInternetException(DWORD error, DWORD_PTR context = 1) : m_dwError(error), m_dwContext(context) {}
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

  DWORD m_dwError;
  DWORD_PTR m_dwContext;
};

// `error` 0 throws the thread's last error.
[[noreturn]] PLATFORM_API void AfxThrowInternetException(DWORD_PTR context, DWORD error = 0);

class CFtpConnection;
class CHttpConnection;
class CHttpFile;

class PLATFORM_API CInternetSession : public CObject {
 public:
  CInternetSession(LPCSTR agent = nullptr, DWORD_PTR context = 1, DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG,
                   LPCSTR proxyName = nullptr, LPCSTR proxyBypass = nullptr, DWORD flags = 0);
  ~CInternetSession() override;
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  virtual void Close();
  BOOL SetOption(DWORD option, DWORD value);
  // Logs in at once; throws CInternetException when that fails.
  std::unique_ptr<CFtpConnection> GetFtpConnection(LPCSTR server, LPCSTR userName = nullptr, LPCSTR password = nullptr,
                                                   INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                                   BOOL passive = FALSE);
  std::unique_ptr<CHttpConnection> GetHttpConnection(LPCSTR server, INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                                     LPCSTR userName = nullptr, LPCSTR password = nullptr);

  operator HINTERNET() const { return m_hSession; }
  DWORD_PTR GetContext() const { return m_dwContext; }

 protected:
  HINTERNET m_hSession = 0;
  DWORD_PTR m_dwContext;
};

class PLATFORM_API CInternetConnection : public CObject {
 public:
  CInternetConnection(CInternetSession* session, HINTERNET connection, DWORD_PTR context)
      : m_pSession(session), m_hConnection(connection), m_dwContext(context) {}
  ~CInternetConnection() override;
  CInternetConnection(const CInternetConnection&) = delete;
  CInternetConnection& operator=(const CInternetConnection&) = delete;

  virtual void Close();
  BOOL SetOption(DWORD option, DWORD value);
  operator HINTERNET() const { return m_hConnection; }
  CInternetSession* GetSession() const { return m_pSession; }
  DWORD_PTR GetContext() const { return m_dwContext; }

 protected:
  CInternetSession* m_pSession;
  HINTERNET m_hConnection;
  DWORD_PTR m_dwContext;
};

class PLATFORM_API CFtpConnection : public CInternetConnection {
 public:
  using CInternetConnection::CInternetConnection;

  BOOL SetCurrentDirectory(LPCSTR directory);
  BOOL GetCurrentDirectory(CString& directory) const;
  BOOL CreateDirectory(LPCSTR directory);
  BOOL RemoveDirectory(LPCSTR directory);
  BOOL Remove(LPCSTR fileName);
  BOOL Rename(LPCSTR existing, LPCSTR newName);
  BOOL PutFile(LPCSTR localFile, LPCSTR remoteFile, DWORD flags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR context = 1);
  // A command without a data transfer; its reply in InternetGetLastResponseInfoA.
  BOOL Command(LPCSTR command);
};

class PLATFORM_API CHttpFile : public CObject {
 public:
  explicit CHttpFile(HINTERNET request) : m_hRequest(request) {}
  ~CHttpFile() override;
  CHttpFile(const CHttpFile&) = delete;
  CHttpFile& operator=(const CHttpFile&) = delete;

  BOOL SendRequest(LPCSTR headers = nullptr, DWORD headersLength = 0);
  BOOL QueryInfoStatusCode(DWORD& statusCode) const;
  virtual void Close();

 private:
  HINTERNET m_hRequest;
};

class PLATFORM_API CHttpConnection : public CInternetConnection {
 public:
  using CInternetConnection::CInternetConnection;
  // Throws CInternetException when the request cannot be made.
  std::unique_ptr<CHttpFile> OpenRequest(LPCSTR verb, LPCSTR objectName, LPCSTR referrer = nullptr,
                                         DWORD_PTR context = 1, LPCSTR* acceptTypes = nullptr,
                                         LPCSTR version = nullptr, DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
};

// Lists a server directory. FindFile reads the first entry; each
// FindNextFile makes the next entry current and answers FALSE for the last.
class PLATFORM_API CFtpFileFind : public CObject {
 public:
  explicit CFtpFileFind(CFtpConnection* connection, DWORD_PTR context = 1) : m_pConnection(connection), m_dwContext(context) {}
  ~CFtpFileFind() override;
  CFtpFileFind(const CFtpFileFind&) = delete;
  CFtpFileFind& operator=(const CFtpFileFind&) = delete;

  BOOL FindFile(LPCSTR name = nullptr, DWORD flags = INTERNET_FLAG_RELOAD);
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  ULONGLONG GetLength() const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  BOOL GetLastWriteTime(FILETIME* time) const;

 private:
  CFtpConnection* m_pConnection;
  DWORD_PTR m_dwContext;
  HINTERNET m_hFind = 0;
  WIN32_FIND_DATAA m_current{};
  WIN32_FIND_DATAA m_next{};
  bool m_hasNext = false;
};
