/*
 * Runs one libcurl transfer on the caller's own thread, without a thread of its own. start
 * configures an easy handle, adds it to a private multi handle and pumps until the final
 * response's headers are in; read pumps further whenever the buffer holds less than was asked for.
 * libcurl hands its data back through OnHeader and OnBody, which fill the members that start, read
 * and the accessors look at. Progress is made only while a caller is inside start or read. start
 * must come first and only once, since it overwrites the handles.
 */
#include "inet/http_transfer.h"
#include "inet/net_overrides.h"
#include "inet/url_parts.h"

#include <platform/core.h>
#include <platform/inet.h>

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <mutex>

namespace platform::inet {
namespace {

// Above this much unread body the transfer pauses until the reader catches up.
constexpr size_t kMaxBuffered = 4u << 20;

// curl_global_init must not run twice at the same time, so the first transfer runs it under
// call_once and later ones pass straight through.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Several libcurl codes share one Internet error: a body cut short and a failed receive both
// become a connection reset. The default takes the rest; too many redirects, for instance, are
// reported as an aborted connection. CURLE_OK would land there too, so callers ask only after a
// failure.
DWORD InternetErrorFor(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_PEER_FAILED_VERIFICATION: return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_OUT_OF_MEMORY: return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2_STREAM: return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_INTERNET_OPERATION_CANCELLED;
    default: return ERROR_INTERNET_CONNECTION_ABORTED;
  }
}

namespace {

std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

}  // namespace

// The easy handle has to leave the multi handle before either is cleaned up. The two lists go last
// because libcurl keeps pointers to them instead of copies.
HttpTransfer::~HttpTransfer() {
  if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
  if (easy_) curl_easy_cleanup(easy_);
  if (multi_) curl_multi_cleanup(multi_);
  curl_slist_free_all(requestHeaders_);
  curl_slist_free_all(resolve_);
}

bool HttpTransfer::start(const SessionSettings& session, const std::string& url, const std::string& extraHeaders, DWORD flags,
                         const std::string& verb) {
  GlobalInit();
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  if (!multi_ || !easy_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  if (verb == "HEAD") curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  DWORD error = 0;
  // An address that SplitUrl refuses skips the host mapping and is left for libcurl to judge
  // during the transfer.
  if (std::optional<UrlParts> parts = SplitUrl(url, &error)) {
    if (!ApplyHostMapping(easy_, &resolve_, std::string(parts->host), parts->port)) return false;
  }
  // Only web addresses are fetched, also after a redirect (never file: or others).
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  followRedirects_ = (flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
  // Certificates are always checked; the flags that ask otherwise are ignored.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, CappedTimeout(static_cast<long>(session.connectTimeout)));
  // A transfer that stalls for the receive time-out is given up.
  long stall = CappedTimeout(static_cast<long>(session.receiveTimeout));
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // libcurl counts this time in whole seconds, so milliseconds are rounded up: 1500 gives 2 and
  // 60000 gives 60. Rounding down would turn 500 into 0, which switches the check off.
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, std::max(1L, (stall + 999) / 1000));
  if (!session.agent.empty()) curl_easy_setopt(easy_, CURLOPT_USERAGENT, session.agent.c_str());
  // "*" matches any host, so proxies named in the environment are bypassed as well.
  if (session.accessType == INTERNET_OPEN_TYPE_DIRECT) curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
  if (session.accessType == INTERNET_OPEN_TYPE_PROXY && !session.proxy.empty()) {
    curl_easy_setopt(easy_, CURLOPT_PROXY, session.proxy.c_str());
    // The bypass list is separated by ";" or blanks here, by "," in libcurl.
    if (!session.proxyBypass.empty()) {
      std::string bypass = session.proxyBypass;
      // For example "a;b c" becomes "a,b,c".
      std::replace_if(bypass.begin(), bypass.end(), [](char c) { return c == ';' || c == ' '; }, ',');
      proxyBypass_ = bypass;
      curl_easy_setopt(easy_, CURLOPT_NOPROXY, proxyBypass_.c_str());
    }
  }

  // Splits the caller's block at '\n' and lets Trim take the '\r'. With "A: 1\r\nB: 2" the first
  // line ends at index 5 and the next starts at 6; "B: 2" has no line end and is still added.
  // Blank lines are dropped.
  size_t start = 0;
  while (start < extraHeaders.size()) {
    size_t end = extraHeaders.find('\n', start);
    std::string line = Trim(std::string_view(extraHeaders).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!line.empty()) requestHeaders_ = curl_slist_append(requestHeaders_, line.c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (flags & INTERNET_FLAG_PRAGMA_NOCACHE) requestHeaders_ = curl_slist_append(requestHeaders_, "Pragma: no-cache");
  if (requestHeaders_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, requestHeaders_);

  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  // libcurl keeps this raw pointer for the whole transfer, so the object must stay at its address.
  // Request owns it through a unique_ptr and can itself be moved freely.
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_multi_add_handle(multi_, easy_);

  // Body bytes that arrive together with the headers are already in body_ when this loop stops;
  // read hands them out first.
  while (!headersDone_ && pump()) {
  }
  if (!headersDone_) {
    // A transfer can end without an error and still bring no final header block. That case is
    // reported as a reset, since InternetErrorFor has no entry for success.
    SetLastError(result_ == CURLE_OK ? ERROR_INTERNET_CONNECTION_RESET : InternetErrorFor(result_));
    return false;
  }
  return true;
}

// Called once for each header line, including the status line and the blank line that closes a
// block. "HTTP/1.1 404 Not Found" has its first space at 8, so the code is read from 9 to 11 and
// the text after the space at 12. A status line without text leaves statusText_ empty.
size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  std::string_view line(data, size * count);
  if (line.substr(0, 5) == "HTTP/") {
    // A new response (after a redirect or an interim one): start over.
    transfer.headers_.clear();
    transfer.rawHeaders_.clear();
    size_t codeStart = line.find(' ');
    transfer.status_ = codeStart == std::string_view::npos ? 0 : std::atol(std::string(line.substr(codeStart + 1, 3)).c_str());
    size_t textStart = codeStart == std::string_view::npos ? std::string_view::npos : line.find(' ', codeStart + 1);
    transfer.statusText_ = textStart == std::string_view::npos ? std::string() : Trim(line.substr(textStart + 1));
  } else if (Trim(line).empty()) {
    // The end of a header block: final unless it is an interim or followed redirect.
    bool interim = transfer.status_ >= 100 && transfer.status_ < 200;
    // A 3xx without a Location header, such as a 304, cannot be followed and so counts as final.
    // The same holds for any 3xx when redirects are switched off.
    bool redirect = transfer.followRedirects_ && transfer.status_ >= 300 && transfer.status_ < 400 &&
                    std::any_of(transfer.headers_.begin(), transfer.headers_.end(),
                                [](const auto& header) { return strcasecmp(header.first.c_str(), "Location") == 0; });
    if (!interim && !redirect) transfer.headersDone_ = true;
  } else {
    size_t colon = line.find(':');
    if (colon != std::string_view::npos)
      transfer.headers_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  if (!Trim(line).empty()) transfer.rawHeaders_ += Trim(line) + "\r\n";
  // Any other count would make libcurl abort the transfer.
  return size * count;
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  transfer.headersDone_ = true;
  // The limit is checked before appending, so the buffer can pass it by one delivery. On a pause
  // libcurl keeps the refused bytes and delivers them again after resuming; they must not be
  // stored here.
  if (transfer.buffered() > kMaxBuffered) {
    transfer.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  transfer.body_.insert(transfer.body_.end(), data, data + size * count);
  return size * count;
}

bool HttpTransfer::pump() {
  if (finished_) return false;
  int running = 0;
  CURLMcode code = curl_multi_perform(multi_, &running);
  // Waits at most 100 ms for network activity, so the loops in start and read do not spin.
  if (code == CURLM_OK && running) code = curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE) {
      finished_ = true;
      result_ = message->data.result;
    }
  }
  // A failure of the multi interface itself yields no DONE message. Without this the callers'
  // loops would go on forever.
  if (code != CURLM_OK && !finished_) {
    finished_ = true;
    result_ = CURLE_RECV_ERROR;
  }
  return !finished_;
}

bool HttpTransfer::read(char* buffer, size_t size, size_t& got) {
  got = 0;
  while (buffered() < size && !finished_) {
    if (paused_) {
      // Cleared before the call, because curl_easy_pause may run OnBody at once and that may set
      // it again.
      paused_ = false;
      curl_easy_pause(easy_, CURLPAUSE_CONT);
    }
    pump();
  }
  // A broken transfer still serves full blocks that are already buffered; the first read that
  // cannot be filled fails, and so do repeated ones of that size.
  if (buffered() < size && finished_ && result_ != CURLE_OK) {
    // What arrived before the break is not handed out as if it were all.
    SetLastError(InternetErrorFor(result_));
    return false;
  }
  got = std::min(size, buffered());
  std::memcpy(buffer, body_.data() + readPosition_, got);
  readPosition_ += got;
  // Drops consumed bytes only when they exceed 2 MiB and make up more than half of the vector, so
  // fewer bytes are moved than were read. With 3 MiB read of 5 the last 2 move to the front; with
  // 3 of 7 nothing happens yet.
  if (readPosition_ > kMaxBuffered / 2 && readPosition_ * 2 > body_.size()) {
    body_.erase(body_.begin(), body_.begin() + static_cast<std::ptrdiff_t>(readPosition_));
    readPosition_ = 0;
  }
  if (paused_ && buffered() < kMaxBuffered) {
    paused_ = false;
    curl_easy_pause(easy_, CURLPAUSE_CONT);
  }
  return true;
}

}  // namespace platform::inet
