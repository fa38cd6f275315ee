/*
 * Drives the internet session, FTP connection and file finder classes against an FTP server run by
 * the test itself. The server's root is a real directory, so the test puts files there directly,
 * reads them back through the connection, and checks on disk what the connection created. A
 * refused login arrives as a CInternetException, while later failures on an open connection come
 * back as FALSE with the reason in GetLastError.
 */
#include <gtest/gtest.h>

#include <platform/afx/internet.h>
#include <qndtest/ftp_server.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class InternetClassesTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so TearDown removes the variable again to keep
  // it from reaching other tests.
  void SetUp() override { setenv("QND_INET_TIMEOUT_CAP_MS", "1500", 1); }
  void TearDown() override { unsetenv("QND_INET_TIMEOUT_CAP_MS"); }
};

TEST_F(InternetClassesTest, FtpConnectionFindsAndRefusesByException) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  std::filesystem::create_directory(server.root() / "sub");
  std::ofstream(server.root() / "a.txt") << "12345";
  std::ofstream(server.root() / ".hidden") << "x";

  CInternetSession session;
  EXPECT_TRUE(session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 30000));
  try {
    session.GetFtpConnection(server.address().c_str(), "good", "bad");
    // Reached when no exception was thrown; without it a login that wrongly succeeded would pass
    // unnoticed.
    ADD_FAILURE() << "a refused password connected";
  } catch (CInternetException& e) {
    EXPECT_EQ(e.m_dwError, static_cast<DWORD>(ERROR_INTERNET_INCORRECT_PASSWORD));
  }

  std::unique_ptr<CFtpConnection> ftp = session.GetFtpConnection(server.address().c_str(), "good", "secret");
  CFtpFileFind finder(ftp.get());
  std::vector<std::string> seen;
  BOOL more = finder.FindFile(nullptr, INTERNET_FLAG_RELOAD);
  ASSERT_TRUE(more);
  while (more) {
    // FindFile starts the search, and this call loads the entry that the getters then read. Its
    // result says whether another follows, so the last entry is still recorded in the round where
    // more turns FALSE.
    more = finder.FindNextFile();
    seen.push_back(std::string(static_cast<LPCSTR>(finder.GetFileName())) + (finder.IsDirectory() ? "/" : ""));
    if (seen.back() == "a.txt") {
      EXPECT_EQ(finder.GetLength(), 5u);
    }
  }
  // Sorted because the order of a directory listing is not promised.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{".hidden", "a.txt", "sub/"}));

  EXPECT_TRUE(ftp->SetCurrentDirectory("sub"));
  CString directory;
  EXPECT_TRUE(ftp->GetCurrentDirectory(directory));
  EXPECT_STREQ(directory, "/sub");
  EXPECT_FALSE(ftp->SetCurrentDirectory("missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_EXTENDED_ERROR));
  // The failed change left the current directory at /sub, so the relative name is created below
  // it.
  EXPECT_TRUE(ftp->CreateDirectory("made"));
  EXPECT_TRUE(std::filesystem::is_directory(server.root() / "sub" / "made"));
}

}  // namespace
