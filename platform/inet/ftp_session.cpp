/*
 * Runs the operations of one FTP account over a libcurl handle. Operations that take a path check
 * it, make it absolute against directory_, put it in the server's encoding and hand a URL and
 * commands to perform, which sets the options, runs the transfer and turns a failure into a last
 * error. Meanwhile OnResponseLine gathers the server's replies, which perform and setDirectory
 * read afterwards. connect comes first, since it learns the starting directory and whether names
 * travel in UTF-8. Operations share the handle and the reply state, so one must end before the
 * next begins.
 */
#include "inet/ftp_session.h"

#include "inet/ftp_listing.h"
#include "inet/net_overrides.h"

#include <platform/core.h>
#include <platform/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform::inet {
namespace {

// Works byte by byte and leaves "/" as the separator: "a b%" becomes "a%20b%25". Since "%" itself
// is encoded, a name that holds it survives the decoding in libcurl.
std::string Encode(std::string_view path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Rounds up to whole seconds: a capped 1500 gives 2499 / 1000 = 2. The floor of 1 matters because
// libcurl reads 0 as no limit or as its default.
long Seconds(DWORD milliseconds) { return std::max(1L, (CappedTimeout(static_cast<long>(milliseconds)) + 999) / 1000); }

// The directory of a "257" reply: the text between its first pair of quotes,
// with doubled quotes standing for one.
std::string QuotedPath(const std::string& reply) {
  size_t open = reply.find('"');
  if (open == std::string::npos) return {};
  std::string path;
  for (size_t i = open + 1; i < reply.size(); ++i) {
    if (reply[i] == '"') {
      if (i + 1 < reply.size() && reply[i + 1] == '"') {
        path += '"';
        ++i;
        continue;
      }
      return path;
    }
    path += reply[i];
  }
  return {};
}

// Text of one code page in another; characters the target lacks become
// its default character, and bytes the source cannot read stay as they are.
std::string Converted(std::string_view text, UINT from, UINT to) {
  // ASCII reads the same in both code pages. Empty text leaves here too, as MultiByteToWideChar
  // refuses a length of 0.
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }))
    return std::string(text);
  const int length = static_cast<int>(text.size());
  // One unit per byte is enough for UTF-8: its longest form, four bytes, gives two units.
  std::vector<WCHAR> wide(text.size());
  const int units = MultiByteToWideChar(from, 0, text.data(), length, wide.data(), length);
  if (units <= 0) return std::string(text);
  // UTF-8 takes at most three bytes per unit, so four leave room; the string is cut to the real
  // length below.
  std::string out(static_cast<size_t>(units) * 4, '\0');
  const int bytes = WideCharToMultiByte(to, 0, wide.data(), units, out.data(), static_cast<int>(out.size()), nullptr,
                                        nullptr);
  if (bytes <= 0) return std::string(text);
  out.resize(static_cast<size_t>(bytes));
  return out;
}

}  // namespace

bool SafeFtpArgument(std::string_view text) {
  // A line break ends an FTP command, so "a\r\nDELE b" would be sent as two. A zero byte would cut
  // the text short, as perform passes it on through c_str().
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

FtpSession::FtpSession(SessionSettings settings, std::string host, long port, std::string user, std::string password,
                       bool passive)
    : settings_(std::move(settings)),
      host_(std::move(host)),
      port_(port),
      user_(std::move(user)),
      password_(std::move(password)),
      passive_(passive) {}

FtpSession::~FtpSession() {
  // The handle goes first because it still refers to the resolve list, which libcurl does not
  // copy.
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(resolve_);
}

// In "/pub", "a.txt" becomes "/pub/a.txt"; in "/" it becomes "/a.txt" without a doubled slash.
// ".." is left for the server to resolve.
std::string FtpSession::absolute(std::string_view path) const {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string full = directory_;
  if (full.empty() || full.back() != '/') full += '/';
  return full + std::string(path);
}

std::string FtpSession::toServer(std::string_view name) const {
  return utf8_ ? Converted(name, CP_ACP, CP_UTF8) : std::string(name);
}

std::string FtpSession::fromServer(std::string_view name) const {
  return utf8_ ? Converted(name, CP_UTF8, CP_ACP) : std::string(name);
}

// Asks for the server's features; one that lists UTF8 is told so (the
// common OPTS UTF8 ON, whose refusal changes nothing) and gets names in
// UTF-8 from here on.
void FtpSession::agreeOnNames() {
  utf8_ = false;
  if (!perform(urlFor("/", true), {"FEAT"}, Mode::Commands) || !FtpFeaturesListUtf8(lastResponse_)) return;
  perform(urlFor("/", true), {"OPTS UTF8 ON"}, Mode::Commands);
  utf8_ = true;
}

// The path must start with "/", since its first character is dropped for "%2F": "/pub/a b" on port
// 21 ends in ":21/%2Fpub/a%20b". An IPv6 host gets brackets so that its colons are not taken for
// the port's.
std::string FtpSession::urlFor(const std::string& absolutePath, bool directory) const {
  // "%2F" keeps the leading slash, so the path is taken from the root.
  std::string url = "ftp://" + (host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_) + ":" +
                    std::to_string(port_) + "/%2F" + Encode(std::string_view(absolutePath).substr(1));
  // For libcurl a trailing slash means a directory to list, not a file to fetch.
  if (directory && url.back() != '/') url += '/';
  return url;
}

size_t FtpSession::OnResponseLine(char* data, size_t size, size_t count, void* self) {
  auto& session = *static_cast<FtpSession*>(self);
  std::string_view line(data, size * count);
  session.pendingLines_.append(line);
  // A reply ends with a line of three digits and a blank.
  if (line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
      std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2])) &&
      line[3] != '-') {
    session.lastCode_ = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    // 331 asks for a password and 332 for an account, so the user name got through; perform uses
    // this to tell which of the two was refused.
    if (session.lastCode_ == 331 || session.lastCode_ == 332) session.passwordAsked_ = true;
    session.lastResponse_ = std::move(session.pendingLines_);
    session.pendingLines_.clear();
    session.replies_.emplace_back(session.lastCode_, session.lastResponse_);
  }
  return size * count;
}

size_t FtpSession::OnListing(char* data, size_t size, size_t count, void* self) {
  static_cast<std::string*>(self)->append(data, size * count);
  return size * count;
}

// A listing string must be given for Mode::List and an open file for Mode::Upload; the file stays
// the caller's to close.
bool FtpSession::perform(const std::string& url, const std::vector<std::string>& commands, Mode mode, FILE* upload,
                         curl_off_t uploadSize, std::string* listing) {
  if (!easy_) easy_ = curl_easy_init();
  if (!easy_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  // A reset keeps the live connection, so the account stays logged in.
  curl_easy_reset(easy_);
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(easy_, CURLOPT_USERNAME, user_.c_str());
  curl_easy_setopt(easy_, CURLOPT_PASSWORD, password_.c_str());
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // An empty string also overrides proxy settings in the environment.
  curl_easy_setopt(easy_, CURLOPT_PROXY, "");
  curl_easy_setopt(easy_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, CappedTimeout(static_cast<long>(settings_.connectTimeout)));
  curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, Seconds(settings_.receiveTimeout));
  curl_easy_setopt(easy_, CURLOPT_ACCEPTTIMEOUT_MS, CappedTimeout(static_cast<long>(settings_.dataReceiveTimeout)));
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, Seconds(std::max(settings_.dataReceiveTimeout, settings_.dataSendTimeout)));
  if (!passive_) curl_easy_setopt(easy_, CURLOPT_FTPPORT, "-");
  // Passive data connections over IPv4 are asked for with PASV, as most
  // clients do: some servers answer EPSV's connection only after a pause.
  // libcurl keeps EPSV for IPv6, which needs it.
  if (passive_) curl_easy_setopt(easy_, CURLOPT_FTP_USE_EPSV, 0L);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &FtpSession::OnResponseLine);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  // Once made, the mapping is kept in resolve_ and set again on each call, since the reset clears
  // the option.
  if (!resolve_ && !ApplyHostMapping(easy_, &resolve_, host_, port_)) return false;
  if (resolve_) curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolve_);

  // A refused command fails the operation here, not in libcurl, which would
  // drop the connection.
  curl_slist* quote = nullptr;
  // The "*" makes libcurl carry on after a refusal, so later commands are still sent and their
  // replies counted.
  for (const std::string& command : commands) quote = curl_slist_append(quote, ("*" + command).c_str());
  if (quote) curl_easy_setopt(easy_, CURLOPT_QUOTE, quote);
  switch (mode) {
    case Mode::Commands: curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L); break;
    case Mode::List:
      curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &FtpSession::OnListing);
      curl_easy_setopt(easy_, CURLOPT_WRITEDATA, listing);
      break;
    case Mode::Upload:
      curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy_, CURLOPT_READDATA, upload);
      curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE, uploadSize);
      break;
  }
  passwordAsked_ = false;
  replies_.clear();
  CURLcode result = curl_easy_perform(easy_);
  // The list had to live through the transfer; the option is then cleared so the handle keeps no
  // pointer to freed memory.
  curl_slist_free_all(quote);
  curl_easy_setopt(easy_, CURLOPT_QUOTE, nullptr);
  if (result == CURLE_OK && mode == Mode::Commands) {
    if (replies_.size() < commands.size()) {
      SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
      return false;
    }
    // A new connection puts the greeting and login replies first, so the last ones are taken for
    // the commands: with 5 replies and 2 commands, indexes 3 and 4.
    for (size_t i = replies_.size() - commands.size(); i < replies_.size(); ++i) {
      // Codes under 400 pass, among them the 350 that RNFR gets.
      if (replies_[i].first >= 400) {
        // A later command may have overwritten the last reply; if RNFR gets 550 and RNTO 503, the
        // caller is shown the 550.
        lastCode_ = replies_[i].first;
        lastResponse_ = replies_[i].second;
        SetLastError(ERROR_INTERNET_EXTENDED_ERROR);
        return false;
      }
    }
  }
  if (result == CURLE_OK) return true;
  switch (result) {
    case CURLE_LOGIN_DENIED:
      SetLastError(passwordAsked_ ? ERROR_INTERNET_INCORRECT_PASSWORD : ERROR_INTERNET_INCORRECT_USER_NAME);
      break;
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED: SetLastError(ERROR_INTERNET_EXTENDED_ERROR); break;
    case CURLE_FTP_ACCEPT_TIMEOUT: SetLastError(ERROR_INTERNET_TIMEOUT); break;
    case CURLE_WEIRD_SERVER_REPLY: SetLastError(ERROR_INTERNET_CONNECTION_ABORTED); break;
    default: SetLastError(InternetErrorFor(result)); break;
  }
  return false;
}

bool FtpSession::connect() {
  if (!perform(urlFor("/", true), {}, Mode::Commands)) return false;
  char* entry = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_FTP_ENTRY_PATH, &entry);
  // Copied at once, as the text belongs to the handle and agreeOnNames uses that handle again. It
  // is converted after that call, which decides utf8_.
  const std::string start = entry && entry[0] == '/' ? entry : "/";
  agreeOnNames();
  directory_ = fromServer(start);
  // A refused FEAT or OPTS has set an error that must not outlast a successful connect.
  SetLastError(0);
  return true;
}

bool FtpSession::setDirectory(std::string_view directory) {
  if (!SafeFtpArgument(directory) || directory.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // PWD comes last, so its answer is in lastResponse_. From "/pub/a", ".." sends "CWD /pub/a/.."
  // and the server's "/pub" is stored; directory_ keeps its old value if a step fails.
  if (!perform(urlFor("/", true), {"CWD " + toServer(absolute(directory)), "PWD"}, Mode::Commands)) return false;
  std::string path = fromServer(QuotedPath(lastResponse_));
  if (path.empty() || path.front() != '/') {
    SetLastError(ERROR_INTERNET_EXTENDED_ERROR);
    return false;
  }
  directory_ = path;
  return true;
}

bool FtpSession::pathCommand(std::string_view verb, std::string_view path) {
  if (!SafeFtpArgument(path) || path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return perform(urlFor("/", true), {std::string(verb) + " " + toServer(absolute(path))}, Mode::Commands);
}

bool FtpSession::rename(std::string_view from, std::string_view to) {
  if (!SafeFtpArgument(from) || !SafeFtpArgument(to) || from.empty() || to.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Both go in one call, as RNTO must directly follow RNFR.
  return perform(urlFor("/", true), {"RNFR " + toServer(absolute(from)), "RNTO " + toServer(absolute(to))},
                 Mode::Commands);
}

bool FtpSession::rawCommand(std::string_view command) {
  if (!SafeFtpArgument(command) || command.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return perform(urlFor("/", true), {toServer(command)}, Mode::Commands);
}

bool FtpSession::list(std::string_view directory, std::string& listing) {
  if (!SafeFtpArgument(directory)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  listing.clear();
  std::string path = directory.empty() ? directory_ : absolute(directory);
  if (!perform(urlFor(toServer(path), true), {}, Mode::List, nullptr, 0, &listing)) return false;
  // Converted whole before parsing, so the entry names come out in the callers' code page.
  listing = fromServer(listing);
  return true;
}

bool FtpSession::put(const std::string& localPath, std::string_view remote) {
  if (!SafeFtpArgument(remote) || remote.empty() || remote.back() == '/') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(localPath.c_str(), "rb"), &std::fclose);
  if (!file) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  std::fseek(file.get(), 0, SEEK_END);
  curl_off_t size = std::ftell(file.get());
  // Back to the start, or the upload would begin at the end of the file.
  std::fseek(file.get(), 0, SEEK_SET);
  return perform(urlFor(toServer(absolute(remote)), false), {}, Mode::Upload, file.get(), size);
}

}  // namespace platform::inet
