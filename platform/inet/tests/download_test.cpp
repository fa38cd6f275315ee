/*
 * Drives the public Internet functions against a loopback server whose routes deliver one known
 * body in different ways, whole or broken off. The tests open an address, query its headers and
 * read it to the end, then compare the bytes or the last error. The last two do the same through
 * URLDownloadToFileA and also check what is left in a scratch directory.
 */
#include <gtest/gtest.h>

#include "inet/tests/loopback_http_server.h"
#include "internal/host_path.h"
#include "kernel/tests/scratch_dir.h"

#include <platform/inet.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using qnd::testing::LoopbackHttpServer;
using Delivery = LoopbackHttpServer::Delivery;

// Opened in binary so that the bytes compare exactly. A file that cannot be opened reads as "".
std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream data;
  data << in.rdbuf();
  return data.str();
}

// Gives each test its own server, scratch directory and open session, so no files or recorded
// requests carry over from one test to the next.
class DownloadTest : public ::testing::Test {
 protected:
  // The document routes share body_, which the tests keep as the expected result. /moved leads to
  // /doc, while /to-file leads to a scheme that must not be followed.
  void SetUp() override {
    body_ = qnd::testing::PatternBytes(100'000);
    server_.route("/doc", {200, body_, Delivery::ShortPieces, {}});
    server_.route("/chunked", {200, body_, Delivery::ChunkedWhole, {}});
    server_.route("/cut", {200, body_, Delivery::CutMidBody, {}});
    server_.route("/chunked-cut", {200, body_, Delivery::ChunkedCut, {}});
    server_.route("/error", {500, "broken", Delivery::Whole, {}});
    server_.route("/moved", {302, "", Delivery::Whole, "Location: /doc\r\n"});
    server_.route("/to-file", {302, "", Delivery::Whole, "Location: file:///etc/passwd\r\n"});
    session_ = InternetOpenA("test agent", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session_, 0u);
  }
  void TearDown() override { InternetCloseHandle(session_); }

  // The body read in blocks of `block` bytes; FALSE when a read failed.
  bool ReadAll(HINTERNET request, std::string& out, DWORD block = 1024) {
    std::string buffer(block, '\0');
    for (;;) {
      DWORD got = 0;
      if (!InternetReadFile(request, buffer.data(), block, &got)) return false;
      // A successful read of 0 bytes is the only sign of the end. The 100,000 bytes in blocks of
      // 1024 take 97 full reads, one of 672 and then this empty one.
      if (got == 0) return true;
      EXPECT_TRUE(got == block || got < block);
      // Only the first got bytes are new; the rest of the buffer is left from an earlier block.
      out.append(buffer.data(), got);
    }
  }

  // The tested function takes Windows paths, so the host path is translated first.
  std::string target(const char* name) { return platform::WindowsPath(scratch_.host(name)); }

  LoopbackHttpServer server_;
  platform::testing::ScratchDir scratch_;
  std::string body_;
  HINTERNET session_ = 0;
};

// The same bytes must come out however they were delivered. For /moved the status must be 200 and
// not 302, since the query describes the final response.
TEST_F(DownloadTest, ReadsADocumentServedInShortPiecesWhole) {
  for (const char* path : {"/doc", "/chunked", "/moved"}) {
    HINTERNET request = InternetOpenUrlA(session_, server_.url(path).c_str(), "Accept: */*\r\n", 0xFFFFFFFFu, 0, 0);
    ASSERT_NE(request, 0u) << path << " error " << GetLastError();
    DWORD status = 0, size = sizeof status;
    ASSERT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr));
    EXPECT_EQ(status, 200u);
    std::string got;
    EXPECT_TRUE(ReadAll(request, got)) << path;
    EXPECT_EQ(got.size(), body_.size()) << path;
    EXPECT_TRUE(got == body_) << path;
    InternetCloseHandle(request);
  }
  // The first recorded request is the one for /doc; it shows that the caller's header and the
  // session's agent were both sent.
  EXPECT_NE(server_.requests().front().find("Accept: */*"), std::string::npos);
  EXPECT_NE(server_.requests().front().find("User-Agent: test agent"), std::string::npos);
}

TEST_F(DownloadTest, ReportsStatusAndContentLength) {
  HINTERNET request = InternetOpenUrlA(session_, server_.url("/doc").c_str(), nullptr, 0, 0, 0);
  ASSERT_NE(request, 0u);
  DWORD length = 0, size = sizeof length;
  ASSERT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr));
  EXPECT_EQ(length, 100'000u);
  char text[4];
  // "100000" has six characters, so four bytes are too few and the size comes back as 7, with room
  // for the NUL.
  size = sizeof text;
  EXPECT_FALSE(HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 7u);
  // The header's name goes in through the same buffer that receives the value.
  char custom[64] = "Content-Type";
  size = sizeof custom;
  ASSERT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_CUSTOM, custom, &size, nullptr));
  EXPECT_STREQ(custom, "application/octet-stream");
  // Set again because the call before replaced it with the length of the value, 24.
  size = sizeof custom;
  EXPECT_FALSE(HttpQueryInfoA(request, HTTP_QUERY_LOCATION, custom, &size, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND));
  InternetCloseHandle(request);
}

// Opening succeeds because the headers arrive intact; the break shows only while reading. Blocks
// read before it are kept in got, which must stay shorter than the body.
TEST_F(DownloadTest, ABodyCutShortFailsTheRead) {
  for (const char* path : {"/cut", "/chunked-cut"}) {
    HINTERNET request = InternetOpenUrlA(session_, server_.url(path).c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(request, 0u) << path;
    std::string got;
    EXPECT_FALSE(ReadAll(request, got)) << path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_CONNECTION_RESET)) << path;
    EXPECT_LT(got.size(), body_.size());
    InternetCloseHandle(request);
  }
}

// An HTTP error is a response like any other: the handle opens and the status can be read as text.
// Eight bytes are enough for "404" and its NUL.
TEST_F(DownloadTest, HttpErrorsOpenWithTheirStatus) {
  HINTERNET request = InternetOpenUrlA(session_, server_.url("/missing").c_str(), nullptr, 0, 0, 0);
  ASSERT_NE(request, 0u);
  char status[8];
  DWORD size = sizeof status;
  ASSERT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE, status, &size, nullptr));
  EXPECT_STREQ(status, "404");
  InternetCloseHandle(request);
}

// The file address is refused by the scheme check before a transfer exists. The redirect gets as
// far as libcurl, which may follow only http and https, so the open fails there.
TEST_F(DownloadTest, OnlyWebAddressesAreFetched) {
  EXPECT_EQ(InternetOpenUrlA(session_, "file:///etc/passwd", nullptr, 0, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_UNRECOGNIZED_SCHEME));
  EXPECT_EQ(InternetOpenUrlA(session_, server_.url("/to-file").c_str(), nullptr, 0, 0, 0), 0u) << "no redirect to a file";
  EXPECT_EQ(InternetOpenUrlA(0x1234, server_.url("/doc").c_str(), nullptr, 0, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(DownloadTest, NoServerMeansNoConnection) {
  // A server that is started and then deleted leaves a well-formed address at which nothing
  // listens any more.
  LoopbackHttpServer* gone = new LoopbackHttpServer();
  std::string url = gone->url("/doc");
  delete gone;
  EXPECT_EQ(InternetOpenUrlA(session_, url.c_str(), nullptr, 0, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
}

TEST_F(DownloadTest, DownloadToFileSavesTheWholeDocument) {
  EXPECT_EQ(URLDownloadToFileA(nullptr, server_.url("/doc").c_str(), target("saved.bin").c_str(), 0, nullptr), S_OK);
  EXPECT_TRUE(ReadHostFile(scratch_.path() / "saved.bin") == body_);
  // Counts the directory's entries: the saved document must be the only one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}), 1) << "no temporary file left";
}

// A failed download must neither touch an existing target nor create a new one. A 404 has its own
// result, while a 500 counts as a general failure like a broken body.
TEST_F(DownloadTest, DownloadToFileLeavesNothingOnFailure) {
  // The unnamed stream is closed at the end of this statement, so the old contents are on disk
  // before the download starts.
  std::ofstream(scratch_.path() / "kept.bin") << "old contents";
  EXPECT_EQ(URLDownloadToFileA(nullptr, server_.url("/cut").c_str(), target("kept.bin").c_str(), 0, nullptr), INET_E_DOWNLOAD_FAILURE);
  EXPECT_EQ(ReadHostFile(scratch_.path() / "kept.bin"), "old contents");
  EXPECT_EQ(URLDownloadToFileA(nullptr, server_.url("/chunked-cut").c_str(), target("a.bin").c_str(), 0, nullptr), INET_E_DOWNLOAD_FAILURE);
  EXPECT_EQ(URLDownloadToFileA(nullptr, server_.url("/missing").c_str(), target("b.bin").c_str(), 0, nullptr), INET_E_RESOURCE_NOT_FOUND);
  EXPECT_EQ(URLDownloadToFileA(nullptr, server_.url("/error").c_str(), target("c.bin").c_str(), 0, nullptr), INET_E_DOWNLOAD_FAILURE);
  // Of the four targets only kept.bin may exist, which also rules out leftover temporary files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}), 1) << "only the old file";
}

}  // namespace
