// The objects behind the Internet functions' handles, shared by the HTTP and
// FTP calls.
#pragma once

#include "inet/ftp_listing.h"
#include "inet/ftp_session.h"
#include "inet/http_transfer.h"
#include "internal/handle_table.h"

#include <platform/inet.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::inet {

struct HttpConnection {
  SessionSettings settings;
  std::string host;
  INTERNET_PORT port = 0;
  std::string user;
  std::string password;
};

// An HTTP request: opened with its verb and address, sent later.
struct Request {
  SessionSettings settings;
  std::string verb;
  std::string url;
  std::string headers;
  DWORD flags = 0;
  std::unique_ptr<HttpTransfer> transfer;
};

struct FtpConnection {
  std::unique_ptr<FtpSession> session;
};

struct FtpFind {
  std::vector<FtpListEntry> entries;
  size_t next = 0;
};

using InternetObject = std::variant<SessionSettings, HttpConnection, Request, FtpConnection, FtpFind>;

HandleTable<InternetObject>& Handles();

// The settings a session or connection handle carries (null, with the last
// error set, for other handles).
SessionSettings* SettingsOf(HINTERNET handle);

template <class T>
T* Find(HINTERNET handle) {
  InternetObject* object = Handles().get(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  T* typed = std::get_if<T>(object);
  if (!typed) SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  return typed;
}

// The thread's last FTP reply.
void SetLastResponse(const std::string& text);

}  // namespace platform::inet
