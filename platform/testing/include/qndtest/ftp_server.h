// A real FTP server (pyftpdlib, run by /usr/bin/python3) on 127.0.0.1 for
// the tests of the FTP layer and library: accounts and refusals as in
// ftp_server.py, its root a fresh temporary folder. Also a listener that
// accepts connections and never says a word.
#pragma once

#include "qndtest/outside_tools.h"
#include "qndtest/python_server.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qndtest {

class FtpServer {
 public:
  // `utf8Names` false: a server without UTF8 in its FEAT that reads each
  // byte of a name as its Latin-1 character.
  explicit FtpServer(bool utf8Names = true);
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  bool running() const { return port_ != 0; }
  int port() const { return port_; }
  // "127.0.0.1:port", the server name the layer's connect takes.
  std::string address() const;
  const std::filesystem::path& root() const { return root_; }
  // The commands the server received, in order (PASS without its argument).
  std::vector<std::string> commands() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path root_;
  std::filesystem::path log_;
  std::unique_ptr<PythonServer> process_;
  int port_ = 0;
};

// Accepts on 127.0.0.1 and keeps every connection open without a greeting.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

}  // namespace qndtest

// Skips the test (or fails it under CI) when the server did not start:
// python3 or pyftpdlib is missing.
#define QND_REQUIRE_FTP_SERVER(server)                                               \
  do {                                                                               \
    QND_REQUIRE_PROGRAMS("python3");                                                 \
    if (!(server).running()) {                                                       \
      if (::qndtest::MissingProgramsFail()) FAIL() << "pyftpdlib did not start";      \
      GTEST_SKIP() << "pyftpdlib is not installed";                                  \
    }                                                                                \
  } while (0)
