// Open In Browser of a link: web and FTP addresses reach the system's
// browser as one argument; a file, script or other address starts nothing.
#include "web/link_open.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "recording_browser.h"

namespace {

namespace fs = std::filesystem;

class LinkOpenTest : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path folder = fs::path(std::getenv("QND_TEST_TMP")) / "link_open";
    // The folder is emptied first, so nothing that an earlier run left in it can pass for a call
    // of this one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    browser_ = std::make_unique<qndtest_web::RecordingBrowser>(folder);
    setenv("QND_OPENER", browser_->Program().c_str(), 1);
  }
  void TearDown() override { unsetenv("QND_OPENER"); }
  std::unique_ptr<qndtest_web::RecordingBrowser> browser_;
};

TEST_F(LinkOpenTest, WebAndFtpAddressesReachTheBrowser) {
  for (const char* url : {"http://example.test/a b?x=\"1\";y", "HTTPS://example.test/", "ftp://example.test/f.zip"}) {
    // Without this the second address would be compared with two recorded lines instead of its
    // own.
    browser_->Forget();
    EXPECT_TRUE(bxOpenLinkInBrowser(url)) << url;
    // A single line equal to the whole address shows that its blank, quotes and semicolon neither
    // split it nor were taken by a shell.
    EXPECT_EQ(browser_->Recorded(), qndtest_web::Lines{url});
  }
}

TEST_F(LinkOpenTest, OtherAddressesStartNothing) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.test", "/usr/bin/xterm",
                          "--help", ""}) {
    EXPECT_FALSE(bxOpenLinkInBrowser(url)) << url;
  }
  EXPECT_FALSE(bxOpenLinkInBrowser(nullptr));
  // One look after the loop covers all seven calls, since the recording is not forgotten between
  // them.
  EXPECT_TRUE(browser_->Recorded(std::chrono::milliseconds(300)).empty());
}

}  // namespace
