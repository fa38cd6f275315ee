// A real HTTP server (python's http.server, run by /usr/bin/python3) on
// 127.0.0.1 that serves a folder for the tests that judge pages in a
// browser, with a chosen character set for HTML files.
#pragma once

#include "qndtest/outside_tools.h"
#include "qndtest/python_server.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qndtest {

class HttpServer {
 public:
  // `htmlCharset` empty: HTML goes out as "text/html"; else with that charset.
  HttpServer(const std::filesystem::path& root, const std::string& htmlCharset);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool running() const { return process_.port() != 0; }
  // "http://127.0.0.1:port/".
  std::string url() const;
  // "status path" of every request, in order.
  std::vector<std::string> requests() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path log_;
  PythonServer process_;
};

}  // namespace qndtest

// Skips the test (or fails it under CI) when the server did not start.
#define QND_REQUIRE_HTTP_SERVER(server)                                          \
  do {                                                                           \
    QND_REQUIRE_PROGRAMS("python3");                                             \
    if (!(server).running()) {                                                   \
      if (::qndtest::MissingProgramsFail()) FAIL() << "http.server did not start"; \
      GTEST_SKIP() << "python3's http.server did not start";                     \
    }                                                                            \
  } while (0)
