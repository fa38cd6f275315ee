#include <gtest/gtest.h>

#include "inet/ftp_listing.h"
#include "internal/host_path.h"

#include <platform/inet.h>
#include <qndtest/ftp_server.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::inet::FtpListEntry;
using platform::inet::ParseFtpListing;

// 2026-12-18 00:00:00 UTC
constexpr int64_t kNow = 1797552000;

TEST(FtpListing, ReadsUnixAndDosLines) {
  struct Case {
    const char* line;
    const char* name;
    bool directory;
    uint64_t size;
    int64_t modified;
  };
  const Case cases[] = {
      {"-rw-r--r--   1 owner group      1234 Dec 17 13:05 report.txt", "report.txt", false, 1234, kNow - 39300},
      // A time of day in a month after now belongs to last year.
      {"-rw-r--r--   1 owner group        10 Dec 20 10:00 late.txt", "late.txt", false, 10, 1766224800},
      {"drwxr-xr-x   2 owner group      4096 Jan  5  2024 old dir", "old dir", true, 0 + 4096, 1704412800},
      {"lrwxrwxrwx   1 owner group         4 Dec 17 13:05 link -> target", "link", false, 4, kNow - 39300},
      {"-rw-r--r--   1 owner  99 Dec 17 13:05 nogroup", "nogroup", false, 99, kNow - 39300},
      {"12-17-26  01:05PM                 1234 dos file.txt", "dos file.txt", false, 1234, kNow - 39300},
      {"12-17-2026  12:05AM       <DIR>          sub", "sub", true, 0, kNow - 86400 + 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<FtpListEntry> entries = ParseFtpListing(c.line, kNow);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, c.name);
    EXPECT_EQ(entries[0].directory, c.directory);
    EXPECT_EQ(entries[0].size, c.size);
    EXPECT_EQ(entries[0].modified, c.modified);
  }
}

TEST(FtpListing, LeavesOutLinesThatDoNotParse) {
  const char* listing =
      "total 12\r\n"
      "-rw-r--r--   1 owner group  notanumber Dec 17 13:05 a\r\n"
      "-rw-r--r--   1 owner group  12 Foo 17 13:05 b\r\n"
      "-rw-r--r--   1 owner group  12 Dec 17 25:05 c\r\n"
      "13-45-26  01:05PM  12 d\r\n"
      "-rw-r--r--   1 owner group  99999999999999999999999 Dec 17 13:05 e\r\n"
      "-rw-r--r--   1 owner group  12 Dec 17 13:05 good\n";
  std::vector<FtpListEntry> entries = ParseFtpListing(listing, kNow);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "good");
}

TEST(FtpListing, ReadsMdtmValues) {
  EXPECT_EQ(platform::inet::ParseFtpTimeValue("20261218000000"), kNow);
  EXPECT_EQ(platform::inet::ParseFtpTimeValue("20261218000000.123"), kNow);
  EXPECT_EQ(platform::inet::ParseFtpTimeValue("2026121800000"), -1);
  EXPECT_EQ(platform::inet::ParseFtpTimeValue("20261318000000"), -1);
}

TEST(FtpListing, FindsUtf8AmongTheFeatures) {
  EXPECT_TRUE(platform::inet::FtpFeaturesListUtf8("211-Features:\r\n MDTM\r\n UTF8\r\n211 End\r\n"));
  EXPECT_TRUE(platform::inet::FtpFeaturesListUtf8("211-Features:\n  utf8 \n211 End\n"));
  EXPECT_FALSE(platform::inet::FtpFeaturesListUtf8("211-Features:\r\n UTF8X\r\n LANG EN*;UTF8\r\n211 End\r\n"));
  // Only feature lines count, not the text of the reply's first and last lines.
  EXPECT_FALSE(platform::inet::FtpFeaturesListUtf8("211-UTF8\r\n211 UTF8\r\n"));
  EXPECT_FALSE(platform::inet::FtpFeaturesListUtf8(""));
}

class FtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QND_INET_TIMEOUT_CAP_MS", "1500", 1);
    setenv("QND_INET_HOSTS", "ftp.example.test=127.0.0.1,nowhere.example.test=", 1);
    session_ = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    ASSERT_NE(session_, 0u);
  }
  void TearDown() override {
    if (connection_) InternetCloseHandle(connection_);
    InternetCloseHandle(session_);
    unsetenv("QND_INET_HOSTS");
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
  }
  HINTERNET Connect(const std::string& server, const char* user = "good", const char* password = "secret") {
    return InternetConnectA(session_, server.c_str(), INTERNET_DEFAULT_FTP_PORT, user, password, INTERNET_SERVICE_FTP,
                            0, 1);
  }
  std::string Response() {
    char text[512];
    DWORD length = sizeof text;
    DWORD error = 0;
    return InternetGetLastResponseInfoA(&error, text, &length) ? text : "";
  }
  std::string WindowsPathOf(const std::filesystem::path& path) { return platform::WindowsPath(path.string()); }

  HINTERNET session_ = 0;
  HINTERNET connection_ = 0;
};

TEST_F(FtpTest, ConnectionErrorsAsTheCallersReadThem) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  qndtest::SilentListener silent;
  struct Case {
    std::string server;
    const char* user;
    const char* password;
    DWORD error;
  };
  const Case cases[] = {
      {server.address(), "good", "wrong", ERROR_INTERNET_INCORRECT_PASSWORD},
      {server.address(), "refused", "secret", ERROR_INTERNET_INCORRECT_USER_NAME},
      {"127.0.0.1:" + std::to_string(qndtest::ClosedPort()), "good", "secret", ERROR_INTERNET_CANNOT_CONNECT},
      {silent.address(), "good", "secret", ERROR_INTERNET_TIMEOUT},
      {"nowhere.example.test:" + std::to_string(server.port()), "good", "secret", ERROR_INTERNET_NAME_NOT_RESOLVED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server + " " + c.user);
    SetLastError(0);
    EXPECT_EQ(Connect(c.server, c.user, c.password), 0u);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(FtpTest, WorksInOneActiveControlConnection) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // A mapped name reaches the server through "name:port".
  connection_ = Connect("ftp.example.test:" + std::to_string(server.port()));
  ASSERT_NE(connection_, 0u) << GetLastError();

  char directory[64];
  DWORD length = sizeof directory;
  ASSERT_TRUE(FtpGetCurrentDirectoryA(connection_, directory, &length));
  EXPECT_STREQ(directory, "/");
  ASSERT_TRUE(FtpCreateDirectoryA(connection_, "site dir"));
  ASSERT_TRUE(FtpSetCurrentDirectoryA(connection_, "site dir"));
  length = sizeof directory;
  ASSERT_TRUE(FtpGetCurrentDirectoryA(connection_, directory, &length));
  EXPECT_STREQ(directory, "/site dir");

  std::filesystem::path local = server.root().parent_path() / "local.bin";
  std::string bytes(70000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  std::ofstream(local, std::ios::binary) << bytes;
  ASSERT_TRUE(FtpPutFileA(connection_, WindowsPathOf(local).c_str(), "copy.bin", FTP_TRANSFER_TYPE_BINARY, 1));
  std::ofstream(server.root() / "site dir" / "other.txt") << "x";
  std::filesystem::create_directory(server.root() / "site dir" / "inner");

  WIN32_FIND_DATAA found{};
  HINTERNET find = FtpFindFirstFileA(connection_, nullptr, &found, INTERNET_FLAG_RELOAD, 1);
  ASSERT_NE(find, 0u);
  std::vector<std::string> names;
  do {
    names.push_back(std::string(found.cFileName) + ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : ""));
    if (names.back() == "copy.bin") {
      EXPECT_EQ(found.nFileSizeLow, 70000u);
    }
  } while (InternetFindNextFileA(find, &found));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  InternetCloseHandle(find);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"copy.bin", "inner/", "other.txt"}));

  find = FtpFindFirstFileA(connection_, "copy.*", &found, INTERNET_FLAG_RELOAD, 1);
  ASSERT_NE(find, 0u);
  EXPECT_STREQ(found.cFileName, "copy.bin");
  EXPECT_FALSE(InternetFindNextFileA(find, &found));
  InternetCloseHandle(find);
  EXPECT_EQ(FtpFindFirstFileA(connection_, "none.*", &found, 0, 1), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));

  ASSERT_TRUE(FtpRenameFileA(connection_, "other.txt", "renamed.txt"));
  ASSERT_TRUE(FtpDeleteFileA(connection_, "renamed.txt"));
  ASSERT_TRUE(FtpRemoveDirectoryA(connection_, "inner"));
  ASSERT_TRUE(FtpSetCurrentDirectoryA(connection_, ".."));
  length = sizeof directory;
  ASSERT_TRUE(FtpGetCurrentDirectoryA(connection_, directory, &length));
  EXPECT_STREQ(directory, "/");

  std::ifstream in(server.root() / "site dir" / "copy.bin", std::ios::binary);
  std::string sent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(sent, bytes);
  EXPECT_TRUE(std::filesystem::exists(server.root() / "site dir"));
  EXPECT_FALSE(std::filesystem::exists(server.root() / "site dir" / "inner"));

  std::vector<std::string> commands = server.commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER good"), 1);
  EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                          [](const std::string& c) { return c.rfind("PORT", 0) == 0 || c.rfind("EPRT", 0) == 0; }));
  EXPECT_FALSE(std::any_of(commands.begin(), commands.end(),
                           [](const std::string& c) { return c.rfind("PASV", 0) == 0 || c.rfind("EPSV", 0) == 0; }));
  EXPECT_TRUE(std::none_of(commands.begin(), commands.end(),
                           [](const std::string& c) { return c.find("secret") != std::string::npos; }));
}

// A passive connection asks for its data connections with PASV over IPv4.
TEST_F(FtpTest, PassiveTransfersOverIpv4UsePasv) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  connection_ = InternetConnectA(session_, server.address().c_str(), INTERNET_DEFAULT_FTP_PORT, "good", "secret",
                                 INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 1);
  ASSERT_NE(connection_, 0u) << GetLastError();
  std::filesystem::path local = server.root().parent_path() / "passive.txt";
  for (const char* name : {"one.txt", "two.txt"}) {
    std::ofstream(local, std::ios::binary) << name;
    ASSERT_TRUE(FtpPutFileA(connection_, WindowsPathOf(local).c_str(), name, FTP_TRANSFER_TYPE_BINARY, 1)) << name;
    std::ifstream in(server.root() / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), name);
  }
  std::vector<std::string> commands = server.commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "PASV"), 2);
  EXPECT_TRUE(std::none_of(commands.begin(), commands.end(),
                           [](const std::string& c) { return c.rfind("EPSV", 0) == 0 || c.rfind("EPRT", 0) == 0 || c.rfind("PORT", 0) == 0; }));
}

TEST_F(FtpTest, RefusalsAreExtendedErrorsWithTheReply) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  connection_ = Connect(server.address());
  ASSERT_NE(connection_, 0u);
  std::ofstream(server.root() / "undeletable.txt") << "x";
  std::filesystem::create_directory(server.root() / "exists");

  EXPECT_FALSE(FtpSetCurrentDirectoryA(connection_, "missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_EXTENDED_ERROR));
  EXPECT_EQ(Response().substr(0, 3), "550");
  EXPECT_FALSE(FtpDeleteFileA(connection_, "undeletable.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_EXTENDED_ERROR));
  EXPECT_FALSE(FtpCreateDirectoryA(connection_, "exists"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_EXTENDED_ERROR));
  std::filesystem::path local = server.root().parent_path() / "x.bin";
  std::ofstream(local) << "data";
  EXPECT_FALSE(FtpPutFileA(connection_, WindowsPathOf(local).c_str(), "refused.bin", FTP_TRANSFER_TYPE_BINARY, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_EXTENDED_ERROR));
  // A name cannot carry a second command.
  EXPECT_FALSE(FtpCreateDirectoryA(connection_, "a\r\nDELE undeletable.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The connection still works after the refusals.
  EXPECT_TRUE(FtpCommandA(connection_, FALSE, FTP_TRANSFER_TYPE_BINARY, "MDTM undeletable.txt", 0, nullptr));
  EXPECT_EQ(Response().substr(0, 3), "213");
  EXPECT_TRUE(std::filesystem::exists(server.root() / "undeletable.txt"));
  std::vector<std::string> commands = server.commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER good"), 1);
}

// Names are the ANSI code page's bytes. A server that lists UTF8 in its FEAT
// is told OPTS UTF8 ON and gets them in UTF-8 (stored as the accented name,
// listed and reported back in the code page); one that does not gets the
// code page's bytes, which a Latin-1 server stores as the same characters.
TEST_F(FtpTest, AccentedNamesTravelAsTheServerReadsThem) {
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF8 in FEAT" : "no UTF8 in FEAT");
    qndtest::FtpServer server(utf8);
    QND_REQUIRE_FTP_SERVER(server);
    connection_ = Connect(server.address());
    ASSERT_NE(connection_, 0u) << GetLastError();
    const std::filesystem::path local = server.root().parent_path() / "r\u00e9sum\u00e9 local.txt";
    std::ofstream(local, std::ios::binary) << "accents";
    ASSERT_TRUE(FtpCreateDirectoryA(connection_, "caf\xe9"));
    ASSERT_TRUE(FtpSetCurrentDirectoryA(connection_, "caf\xe9"));
    ASSERT_TRUE(
        FtpPutFileA(connection_, WindowsPathOf(local).c_str(), "r\xe9sum\xe9.txt", FTP_TRANSFER_TYPE_BINARY, 1));
    const std::filesystem::path stored = server.root() / "caf\u00e9" / "r\u00e9sum\u00e9.txt";
    ASSERT_TRUE(std::filesystem::exists(stored));
    std::ifstream in(stored, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "accents");

    const std::vector<std::string> commands = server.commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "OPTS UTF8 ON"), utf8 ? 1 : 0);
    if (utf8) {
      char directory[64];
      DWORD length = sizeof directory;
      ASSERT_TRUE(FtpGetCurrentDirectoryA(connection_, directory, &length));
      EXPECT_STREQ(directory, "/caf\xe9");
      WIN32_FIND_DATAA found{};
      HINTERNET find = FtpFindFirstFileA(connection_, "*.txt", &found, 0, 0);
      ASSERT_NE(find, 0u);
      EXPECT_STREQ(found.cFileName, "r\xe9sum\xe9.txt");
      InternetCloseHandle(find);
    }
    InternetCloseHandle(connection_);
    connection_ = 0;
  }
}

}  // namespace
