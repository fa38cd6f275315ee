// One FTP account over libcurl: a single control connection, kept open
// between operations, and the session's current directory. Every command
// names its file or directory by absolute path, so the server's own idea of
// the current directory never matters, even when libcurl has to reconnect.
#pragma once

#include "inet/http_transfer.h"

#include <curl/curl.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::inet {

class FtpSession {
 public:
  FtpSession(SessionSettings settings, std::string host, long port, std::string user, std::string password,
             bool passive);
  ~FtpSession();
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

  // Each operation answers FALSE with the last error set: a server's refusal
  // is ERROR_INTERNET_EXTENDED_ERROR, with its reply in lastResponse().
  bool connect();
  bool setDirectory(std::string_view directory);
  const std::string& directory() const { return directory_; }
  // Commands that take a path get it made absolute first.
  bool pathCommand(std::string_view verb, std::string_view path);
  bool rename(std::string_view from, std::string_view to);
  // A command sent as it is.
  bool rawCommand(std::string_view command);
  // The listing of a directory ("" the current one).
  bool list(std::string_view directory, std::string& listing);
  bool put(const std::string& localPath, std::string_view remote);

  const std::string& lastResponse() const { return lastResponse_; }
  int lastCode() const { return lastCode_; }
  SessionSettings& settings() { return settings_; }
  // True once the server listed UTF8 among its features: names then travel
  // in UTF-8 (RFC 2640), converted from and to the ANSI code page that
  // callers use; otherwise they go as the code page's bytes.
  bool utf8Names() const { return utf8_; }

 private:
  enum class Mode { Commands, List, Upload };
  bool perform(const std::string& url, const std::vector<std::string>& commands, Mode mode, FILE* upload = nullptr,
               curl_off_t uploadSize = 0, std::string* listing = nullptr);
  std::string absolute(std::string_view path) const;
  // A name as the server reads it, and one the server sent as callers read it.
  std::string toServer(std::string_view name) const;
  std::string fromServer(std::string_view name) const;
  void agreeOnNames();
  std::string urlFor(const std::string& absolutePath, bool directory) const;
  static size_t OnResponseLine(char* data, size_t size, size_t count, void* self);
  static size_t OnListing(char* data, size_t size, size_t count, void* self);

  SessionSettings settings_;
  std::string host_;
  long port_;
  std::string user_;
  std::string password_;
  bool passive_;
  CURL* easy_ = nullptr;
  curl_slist* resolve_ = nullptr;
  std::string directory_ = "/";
  std::string pendingLines_;
  std::string lastResponse_;
  int lastCode_ = 0;
  // The replies of the current operation, in order.
  std::vector<std::pair<int, std::string>> replies_;
  bool passwordAsked_ = false;
  bool utf8_ = false;
};

// True when the text could not carry a second command inside a first one.
bool SafeFtpArgument(std::string_view text);

}  // namespace platform::inet
