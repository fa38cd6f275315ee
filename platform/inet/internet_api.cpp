// Session, connection and HTTP request handles of the Internet functions.
#include "inet/internet_handles.h"
#include "inet/url_parts.h"

#include <platform/inet.h>

#include <strings.h>

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace platform::inet {

// One table serves the session, connection, request and FTP handles alike; the variant inside
// tells them apart. As a local static it is built on first use, whatever the order in which other
// statics are initialised.
HandleTable<InternetObject>& Handles() {
  static HandleTable<InternetObject> handles(HandleKind::Internet);
  return handles;
}

// An HTTP connection yields its own settings, copied from the session when it was opened, so
// changing one does not change the other. Request and FtpFind handles are refused as the wrong
// type.
SessionSettings* SettingsOf(HINTERNET handle) {
  InternetObject* object = Handles().get(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (auto* session = std::get_if<SessionSettings>(object)) return session;
  if (auto* http = std::get_if<HttpConnection>(object)) return &http->settings;
  if (auto* ftp = std::get_if<FtpConnection>(object)) return &ftp->session->settings();
  SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  return nullptr;
}

namespace {

// Names are compared without regard to case and the first match wins, so later headers of the same
// name are not seen. A missing header and one with an empty value both give "".
std::string Header(const HttpTransfer& transfer, const char* name) {
  for (const auto& [key, value] : transfer.headers())
    if (strcasecmp(key.c_str(), name) == 0) return value;
  return {};
}

// Null means that the level has no header here, which HttpQueryInfoA reports as a header not
// found.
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

// Makes no network contact; it only records what later transfers need. Null strings are stored as
// empty ones, and the time-outs stay 0, which CappedTimeout later turns into a minute. Calls here
// block until they are done, so a caller who asks for asynchronous use is refused.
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

// Opens and sends in one step: the handle comes back once the final headers are in, whatever the
// HTTP status, so a 404 also gives a handle. Only a session handle is accepted, and its current
// settings are used directly. The last parameter is ignored.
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
  // Checks the address the caller gave; redirects are held to http and https by the protocol lists
  // set in HttpTransfer::start.
  if (parts->schemeCode != INTERNET_SCHEME_HTTP && parts->schemeCode != INTERNET_SCHEME_HTTPS) {
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return 0;
  }
  std::string extraHeaders;
  // A length of 0 or 0xFFFFFFFF means that the headers end at their NUL; any other value is taken
  // as the exact number of bytes.
  if (headers) extraHeaders = headersLength == 0xFFFFFFFFu || headersLength == 0 ? std::string(headers) : std::string(headers, headersLength);
  auto transfer = std::make_unique<HttpTransfer>();
  if (!transfer->start(*session, url, extraHeaders, flags)) return 0;
  Request request;
  request.transfer = std::move(transfer);
  HINTERNET handle = Handles().add(std::make_unique<InternetObject>(std::move(request)));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

// Stores a time-out for transfers that start later; a running one has already taken its values.
// HttpTransfer::start reads the connect and receive time-outs. The option is checked before the
// buffer, so an unknown option is reported even when the length is wrong too.
extern "C" BOOL InternetSetOptionA(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength) {
  SessionSettings* settings = SettingsOf(handle);
  if (!settings) return FALSE;
  DWORD* target = nullptr;
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: target = &settings->connectTimeout; break;
    case INTERNET_OPTION_SEND_TIMEOUT: target = &settings->sendTimeout; break;
    case INTERNET_OPTION_RECEIVE_TIMEOUT: target = &settings->receiveTimeout; break;
    case INTERNET_OPTION_DATA_SEND_TIMEOUT: target = &settings->dataSendTimeout; break;
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT: target = &settings->dataReceiveTimeout; break;
    default: SetLastError(ERROR_INTERNET_INVALID_OPTION); return FALSE;
  }
  if (!buffer || bufferLength != sizeof(DWORD)) {
    SetLastError(ERROR_INTERNET_BAD_OPTION_LENGTH);
    return FALSE;
  }
  // Copied bytewise because the caller's buffer need not be aligned for a DWORD.
  std::memcpy(target, buffer, sizeof(DWORD));
  return TRUE;
}

// For HTTP this only records host, port and credentials, so an unreachable server shows up when a
// request is sent. For FTP the connection is made here, and the handle exists only if that
// succeeded.
extern "C" HINTERNET InternetConnectA(HINTERNET sessionHandle, LPCSTR serverName, INTERNET_PORT port, LPCSTR userName,
                                      LPCSTR password, DWORD service, DWORD flags, DWORD_PTR) {
  SessionSettings* session = Find<SessionSettings>(sessionHandle);
  if (!session) return 0;
  if (!serverName || !*serverName || (service != INTERNET_SERVICE_FTP && service != INTERNET_SERVICE_HTTP)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string host = serverName;
  INTERNET_PORT defaultPort = service == INTERNET_SERVICE_FTP ? INTERNET_DEFAULT_FTP_PORT : INTERNET_DEFAULT_HTTP_PORT;
  if (port == INTERNET_INVALID_PORT_NUMBER) port = defaultPort;
  // "host:port" names its port when the caller asked for the default one.
  size_t colon = host.rfind(':');
  // Exactly one colon marks a port; a name with several is taken for an IPv6 address and left
  // whole. "host:8080" with port 0 becomes "host" and 8080. With port 81 the suffix is still cut
  // off, but 81 stays. An explicit port equal to the default looks the same as none, so the suffix
  // wins there.
  if (colon != std::string::npos && host.find(':') == colon) {
    char* end = nullptr;
    unsigned long given = std::strtoul(host.c_str() + colon + 1, &end, 10);
    // Refuses "host:", "host:80x", "host:0" and "host:70000".
    if (colon + 1 == host.size() || *end != '\0' || given == 0 || given > 65535) {
      SetLastError(ERROR_INTERNET_INVALID_URL);
      return 0;
    }
    host.resize(colon);
    if (port == defaultPort) port = static_cast<INTERNET_PORT>(given);
  }
  std::unique_ptr<InternetObject> object;
  if (service == INTERNET_SERVICE_FTP) {
    auto ftp = std::make_unique<FtpSession>(*session, host, port, userName && *userName ? userName : "anonymous",
                                            password ? password : "", (flags & INTERNET_FLAG_PASSIVE) != 0);
    bool connected = ftp->connect();
    // The server's reply is recorded before the failure check, because returning destroys the
    // session that holds it.
    SetLastResponse(ftp->lastResponse());
    if (!connected) return 0;
    object = std::make_unique<InternetObject>(FtpConnection{std::move(ftp)});
  } else {
    object = std::make_unique<InternetObject>(
        HttpConnection{*session, host, port, userName ? userName : "", password ? password : ""});
  }
  HINTERNET handle = Handles().add(std::move(object));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

// Builds the request without sending it. The settings are copied, so an option set on the
// connection afterwards does not reach this request. The version, accept types and context
// parameters are ignored.
extern "C" HINTERNET HttpOpenRequestA(HINTERNET connectionHandle, LPCSTR verb, LPCSTR objectName, LPCSTR, LPCSTR referrer,
                                      LPCSTR*, DWORD flags, DWORD_PTR) {
  HttpConnection* connection = Find<HttpConnection>(connectionHandle);
  if (!connection) return 0;
  std::string path = objectName && *objectName ? objectName : "/";
  // The path goes into the URL as it stands, so it must start with '/' and hold no blanks, control
  // characters or DEL. Where char is signed, bytes from 0x80 up compare as negative and are
  // refused too.
  if (path.front() != '/' || !std::all_of(path.begin(), path.end(), [](char c) { return c > ' ' && c != 0x7F; })) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return 0;
  }
  Request request;
  request.settings = connection->settings;
  request.verb = verb && *verb ? verb : "GET";
  // The comparison is case-sensitive: "get" is refused.
  if (request.verb != "GET" && request.verb != "HEAD") {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool secure = (flags & INTERNET_FLAG_SECURE) != 0;
  std::string host = connection->host.find(':') != std::string::npos ? "[" + connection->host + "]" : connection->host;
  request.url = std::string(secure ? "https://" : "http://") + host + ":" + std::to_string(connection->port) + path;
  request.flags = flags;
  // The closing line end lets HttpSendRequestA append the caller's headers directly.
  if (referrer && *referrer) request.headers = std::string("Referer: ") + referrer + "\r\n";
  HINTERNET handle = Handles().add(std::make_unique<InternetObject>(std::move(request)));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

// Returns once the final response's headers have arrived. The body parameters are ignored. A
// request can be sent again, as each call uses a fresh HttpTransfer.
extern "C" BOOL HttpSendRequestA(HINTERNET handle, LPCSTR headers, DWORD headersLength, LPVOID, DWORD) {
  Request* request = Find<Request>(handle);
  if (!request) return FALSE;
  std::string extraHeaders = request->headers;
  if (headers) extraHeaders += headersLength == 0xFFFFFFFFu || headersLength == 0 ? std::string(headers) : std::string(headers, headersLength);
  auto transfer = std::make_unique<HttpTransfer>();
  if (!transfer->start(request->settings, request->url, extraHeaders, request->flags, request->verb)) return FALSE;
  // Replaced only after a successful start, so a failed resend leaves the earlier response
  // readable.
  request->transfer = std::move(transfer);
  return TRUE;
}

// The end of the body is TRUE with a count of 0. The count is cleared first, so it is 0 after any
// failure as well. A null buffer is accepted only when no bytes are asked for.
extern "C" BOOL InternetReadFile(HINTERNET handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
  if (bytesRead) *bytesRead = 0;
  Request* request = Find<Request>(handle);
  if (!request) return FALSE;
  if (!request->transfer) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    return FALSE;
  }
  if (!bytesRead || (!buffer && bytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size_t got = 0;
  if (!request->transfer->read(static_cast<char*>(buffer), bytesToRead, got)) return FALSE;
  *bytesRead = static_cast<DWORD>(got);
  return TRUE;
}

// HTTP connections and requests hold copies of their settings and no pointer to the handle they
// came from, so they do not depend on the parent staying open.
extern "C" BOOL InternetCloseHandle(HINTERNET handle) {
  if (!Handles().remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// Picks the value as text first, then returns it either as a DWORD or as a string, depending on
// the modifier bits in infoLevel. It needs a transfer, so a request that was opened but not yet
// sent is refused. The index parameter is ignored.
extern "C" BOOL HttpQueryInfoA(HINTERNET handle, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD) {
  Request* request = Find<Request>(handle);
  if (!request) return FALSE;
  if (!bufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!request->transfer) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    return FALSE;
  }
  const HttpTransfer& transfer = *request->transfer;
  DWORD level = infoLevel & ~HTTP_QUERY_MODIFIER_FLAGS_MASK;
  std::string value;
  switch (level) {
    case HTTP_QUERY_STATUS_CODE: value = std::to_string(transfer.status()); break;
    case HTTP_QUERY_STATUS_TEXT: value = transfer.statusText(); break;
    // rawHeaders holds one line end after each line; the extra one adds the blank line that closes
    // the block.
    case HTTP_QUERY_RAW_HEADERS_CRLF: value = transfer.rawHeaders() + "\r\n"; break;
    // The buffer works both ways here: it brings the header's name in and takes the value out. The
    // name is therefore looked up before anything is written.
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
    // The whole value must be a number: "100000" passes and "12 bytes" does not. An empty value
    // needs its own test, because strtoul stops at its NUL just as it does after a good number.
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
  // The length counts the NUL when the buffer is too small but not on success. For "100000" a
  // 4-byte buffer fails and reports 7, while a 7-byte one succeeds and reports 6.
  if (!buffer || *bufferLength <= value.size()) {
    *bufferLength = static_cast<DWORD>(value.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  *bufferLength = static_cast<DWORD>(value.size());
  return TRUE;
}
