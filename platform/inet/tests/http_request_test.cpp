#include <gtest/gtest.h>

#include "inet/tests/loopback_http_server.h"

#include <platform/inet.h>

#include <cstdlib>
#include <string>

namespace {

using qnd::testing::LoopbackHttpServer;
using Delivery = LoopbackHttpServer::Delivery;

constexpr DWORD kCheckFlags = 0x84480000u;

class HttpRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.route("/good", {200, "body", Delivery::Whole, {}});
    server_.route("/moved", {301, "", Delivery::Whole, "Location: /good\r\n"});
    session_ = InternetOpenA("agent/1.0", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session_, 0u);
  }
  void TearDown() override { InternetCloseHandle(session_); }

  // The status of a HEAD request, or -1 when it could not be sent.
  long Head(const std::string& path) {
    HINTERNET connection = InternetConnectA(session_, "127.0.0.1", static_cast<INTERNET_PORT>(Port()), nullptr, nullptr,
                                            INTERNET_SERVICE_HTTP, 0, 1);
    EXPECT_NE(connection, 0u);
    const char* types[] = {"*/*", nullptr};
    HINTERNET request = HttpOpenRequestA(connection, "HEAD", path.c_str(), nullptr, nullptr, types, kCheckFlags, 1);
    EXPECT_NE(request, 0u);
    long status = -1;
    if (HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
      DWORD code = 0, length = sizeof code;
      status = HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &length, nullptr)
                   ? static_cast<long>(code)
                   : 0;
    }
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    return status;
  }
  int Port() { return std::stoi(server_.url("").substr(server_.url("").rfind(':') + 1)); }

  LoopbackHttpServer server_;
  HINTERNET session_ = 0;
};

TEST_F(HttpRequestTest, HeadRequestsAnswerTheirStatus) {
  EXPECT_EQ(Head("/good"), 200);
  EXPECT_EQ(Head("/missing"), 404);
  EXPECT_EQ(Head("/moved"), 200);
  std::vector<std::string> requests = server_.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].rfind("HEAD /good HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(requests[0].find("User-Agent: agent/1.0\r\n"), std::string::npos);
}

TEST_F(HttpRequestTest, TimeOutsApplyAndBadHandlesFail) {
  DWORD timeout = 1000;
  EXPECT_TRUE(InternetSetOptionA(session_, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout));
  EXPECT_FALSE(InternetSetOptionA(session_, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, 2));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_BAD_OPTION_LENGTH));
  EXPECT_FALSE(InternetSetOptionA(session_, 99, &timeout, sizeof timeout));
  EXPECT_EQ(HttpOpenRequestA(session_, "HEAD", "/", nullptr, nullptr, nullptr, 0, 1), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
  HINTERNET connection =
      InternetConnectA(session_, "127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
  ASSERT_NE(connection, 0u);
  EXPECT_EQ(HttpOpenRequestA(connection, "HEAD", "/a b", nullptr, nullptr, nullptr, 0, 1), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_URL));
  InternetCloseHandle(connection);
}

}  // namespace
