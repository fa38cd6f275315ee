#include <gtest/gtest.h>

#include <qndul50/web.h>

namespace {

struct ServiceCase {
  const char* url;
  DWORD service;
  INTERNET_PORT port;
  const char* host;
  const char* path;
};

class CrackUrlServiceTest : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(CrackUrlServiceTest, ReportsServiceAndPort) {
  char host[BX_URL_HOST_SIZE], path[BX_URL_PATH_SIZE], user[BX_URL_USER_SIZE], password[BX_URL_PASSWORD_SIZE];
  DWORD service = 0;
  INTERNET_PORT port = 0;
  ASSERT_TRUE(bxCrackUrl(GetParam().url, &service, host, path, &port, user, password, 0, 0)) << GetParam().url;
  EXPECT_EQ(service, GetParam().service);
  EXPECT_EQ(port, GetParam().port);
  EXPECT_STREQ(host, GetParam().host);
  EXPECT_STREQ(path, GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrackUrlServiceTest,
    ::testing::Values(ServiceCase{"ftp://h/pub", BX_INET_SERVICE_FTP, 21, "h", "/pub"},
                      ServiceCase{"gopher://h/", BX_INET_SERVICE_GOPHER, 70, "h", "/"},
                      ServiceCase{"http://h", BX_INET_SERVICE_HTTP, 80, "h", "/"},
                      ServiceCase{"https://h:444/a/../b c", BX_INET_SERVICE_HTTPS, 444, "h", "/b%20c"},
                      ServiceCase{"file://h/x", BX_INET_SERVICE_FILE, 0, "h", "/x"},
                      ServiceCase{"news:comp.x", BX_INET_SERVICE_NEWS, 0, "", "comp.x"},
                      ServiceCase{"mailto:a@b", BX_INET_SERVICE_MAILTO, 0, "", "a@b"},
                      ServiceCase{"foo://h/", BX_INET_SERVICE_UNK, 0, "h", "/"}));

TEST(CrackUrl, FailureGivesTheUnknownService) {
  char host[BX_URL_HOST_SIZE], path[BX_URL_PATH_SIZE], user[BX_URL_USER_SIZE], password[BX_URL_PASSWORD_SIZE];
  DWORD service = 0;
  INTERNET_PORT port = 0;
  EXPECT_FALSE(bxCrackUrl("no address", &service, host, path, &port, user, password, 0, 0));
  EXPECT_EQ(service, static_cast<DWORD>(BX_INET_SERVICE_UNK));
  std::string longHost = "http://" + std::string(300, 'h') + "/";
  EXPECT_FALSE(bxCrackUrl(longHost.c_str(), &service, host, path, &port, user, password, 0, 0));
}

TEST(ParseUrl, RefusesPointersIntoItsTemporaryCopy) {
  URL_COMPONENTSA components{};
  components.dwStructSize = sizeof components;
  components.dwHostNameLength = 1;
  DWORD service = 0;
  EXPECT_FALSE(bxParseUrl("http://h/", &components, &service, nullptr, 0, 0));
  char host[64];
  components.lpszHostName = host;
  components.dwHostNameLength = sizeof host;
  EXPECT_TRUE(bxParseUrl("http://user@h:8/", &components, &service, nullptr, 0, 0));
  EXPECT_STREQ(host, "h");
  EXPECT_EQ(service, static_cast<DWORD>(BX_INET_SERVICE_HTTP));
}

}  // namespace
