// One HTTP request over libcurl, read as it arrives: the response's headers
// first, then the body in whatever pieces the caller asks for.
#pragma once

#include <platform/types.h>

#include <curl/curl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::inet {

// Time-outs are in milliseconds; 0 keeps the default (a minute).
struct SessionSettings {
  std::string agent;
  DWORD accessType = 0;
  std::string proxy;
  std::string proxyBypass;
  DWORD connectTimeout = 0;
  DWORD sendTimeout = 0;
  DWORD receiveTimeout = 0;
  DWORD dataSendTimeout = 0;
  DWORD dataReceiveTimeout = 0;
};

// The Internet error for a failed transfer.
DWORD InternetErrorFor(CURLcode code);

class HttpTransfer {
 public:
  HttpTransfer() = default;
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Sends the request and waits for the final response's headers. FALSE
  // with the last error set when no response came.
  // `verb` "HEAD" asks for the headers only.
  bool start(const SessionSettings& session, const std::string& url, const std::string& extraHeaders, DWORD flags,
             const std::string& verb = "GET");
  // Up to `size` bytes, fewer only at the end. FALSE with the last error
  // set when the transfer broke off.
  bool read(char* buffer, size_t size, size_t& got);

  long status() const { return status_; }
  const std::string& statusText() const { return statusText_; }
  // Headers of the final response, in order.
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  const std::string& rawHeaders() const { return rawHeaders_; }

 private:
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  // Runs the transfer a little; false when it has ended.
  bool pump();
  size_t buffered() const { return body_.size() - readPosition_; }

  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* requestHeaders_ = nullptr;
  curl_slist* resolve_ = nullptr;
  std::string proxyBypass_;
  bool followRedirects_ = true;
  bool headersDone_ = false;
  bool finished_ = false;
  bool paused_ = false;
  CURLcode result_ = CURLE_OK;
  long status_ = 0;
  std::string statusText_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string rawHeaders_;
  std::vector<char> body_;
  size_t readPosition_ = 0;
};

}  // namespace platform::inet
