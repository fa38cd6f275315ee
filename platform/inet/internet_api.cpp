// Session and request handles of the Internet functions.
#include "inet/http_transfer.h"
#include "inet/url_parts.h"
#include "internal/handle_table.h"

#include <platform/inet.h>

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <variant>

namespace platform::inet {
namespace {

struct Request {
  std::unique_ptr<HttpTransfer> transfer;
};

using InternetObject = std::variant<SessionSettings, Request>;

HandleTable<InternetObject>& Handles() {
  static HandleTable<InternetObject> handles(HandleKind::Internet);
  return handles;
}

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

std::string Header(const HttpTransfer& transfer, const char* name) {
  for (const auto& [key, value] : transfer.headers())
    if (strcasecmp(key.c_str(), name) == 0) return value;
  return {};
}

const char* HeaderName(DWORD level) {
  switch (level) {
    case HTTP_QUERY_CONTENT_TYPE: return "Content-Type";
    case HTTP_QUERY_CONTENT_LENGTH: return "Content-Length";
    case HTTP_QUERY_LAST_MODIFIED: return "Last-Modified";
    case HTTP_QUERY_LOCATION: return "Location";
    default: return nullptr;
  }
}

}  // namespace
}  // namespace platform::inet

using namespace platform::inet;

extern "C" HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass, DWORD flags) {
  if (flags & INTERNET_FLAG_ASYNC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SessionSettings session;
  session.agent = agent ? agent : "";
  session.accessType = accessType;
  session.proxy = proxy ? proxy : "";
  session.proxyBypass = proxyBypass ? proxyBypass : "";
  HINTERNET handle = Handles().add(std::make_unique<InternetObject>(std::move(session)));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

extern "C" HINTERNET InternetOpenUrlA(HINTERNET sessionHandle, LPCSTR url, LPCSTR headers, DWORD headersLength,
                                      DWORD flags, DWORD_PTR) {
  SessionSettings* session = Find<SessionSettings>(sessionHandle);
  if (!session) return 0;
  if (!url) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD error = 0;
  std::optional<UrlParts> parts = SplitUrl(url, &error);
  if (!parts) {
    SetLastError(error);
    return 0;
  }
  if (parts->schemeCode != INTERNET_SCHEME_HTTP && parts->schemeCode != INTERNET_SCHEME_HTTPS) {
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return 0;
  }
  std::string extraHeaders;
  if (headers) extraHeaders = headersLength == 0xFFFFFFFFu || headersLength == 0 ? std::string(headers) : std::string(headers, headersLength);
  auto transfer = std::make_unique<HttpTransfer>();
  if (!transfer->start(*session, url, extraHeaders, flags)) return 0;
  HINTERNET handle = Handles().add(std::make_unique<InternetObject>(Request{std::move(transfer)}));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

extern "C" BOOL InternetReadFile(HINTERNET handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
  if (bytesRead) *bytesRead = 0;
  Request* request = Find<Request>(handle);
  if (!request) return FALSE;
  if (!bytesRead || (!buffer && bytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size_t got = 0;
  if (!request->transfer->read(static_cast<char*>(buffer), bytesToRead, got)) return FALSE;
  *bytesRead = static_cast<DWORD>(got);
  return TRUE;
}

extern "C" BOOL InternetCloseHandle(HINTERNET handle) {
  if (!Handles().remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL HttpQueryInfoA(HINTERNET handle, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD) {
  Request* request = Find<Request>(handle);
  if (!request) return FALSE;
  if (!bufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const HttpTransfer& transfer = *request->transfer;
  DWORD level = infoLevel & ~HTTP_QUERY_MODIFIER_FLAGS_MASK;
  std::string value;
  switch (level) {
    case HTTP_QUERY_STATUS_CODE: value = std::to_string(transfer.status()); break;
    case HTTP_QUERY_STATUS_TEXT: value = transfer.statusText(); break;
    case HTTP_QUERY_RAW_HEADERS_CRLF: value = transfer.rawHeaders() + "\r\n"; break;
    case HTTP_QUERY_CUSTOM:
      if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      value = Header(transfer, static_cast<const char*>(buffer));
      if (value.empty()) {
        SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
        return FALSE;
      }
      break;
    default: {
      const char* name = HeaderName(level);
      value = name ? Header(transfer, name) : std::string();
      if (value.empty()) {
        SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
        return FALSE;
      }
    }
  }
  if (infoLevel & HTTP_QUERY_FLAG_NUMBER) {
    char* end = nullptr;
    unsigned long number = std::strtoul(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0') {
      SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
      return FALSE;
    }
    if (*bufferLength < sizeof(DWORD) || !buffer) {
      *bufferLength = sizeof(DWORD);
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    DWORD result = static_cast<DWORD>(number);
    std::memcpy(buffer, &result, sizeof result);
    *bufferLength = sizeof(DWORD);
    return TRUE;
  }
  if (!buffer || *bufferLength <= value.size()) {
    *bufferLength = static_cast<DWORD>(value.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  *bufferLength = static_cast<DWORD>(value.size());
  return TRUE;
}
