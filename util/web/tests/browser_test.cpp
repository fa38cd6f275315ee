#include <gtest/gtest.h>

#include "internal/host_path.h"
#include "kernel/tests/scratch_dir.h"

#include <platform/registry.h>
#include <qndul50/web.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

bxUrlRequest Request(DWORD kind, DWORD flags, char* buffer = nullptr, DWORD size = 0) {
  bxUrlRequest request{};
  request.size = sizeof request;
  request.kind = kind;
  request.flags = flags;
  request.buffer = buffer;
  request.bufferSize = size;
  return request;
}

struct ShortcutCase {
  const char* contents;
  DWORD bufferSize;
  BOOL found;
  const char* address;
};

class ShortcutTest : public ::testing::TestWithParam<ShortcutCase> {
 protected:
  platform::testing::ScratchDir scratch_;
};

TEST_P(ShortcutTest, ReadsTheAddress) {
  std::ofstream(scratch_.host("link.url")) << GetParam().contents;
  std::string file = platform::WindowsPath(scratch_.host("link.url"));
  char buffer[2048] = {};
  bxUrlRequest request = Request(BXURL_SHORTCUT, 0, buffer, GetParam().bufferSize);
  request.fileName = file.c_str();
  EXPECT_EQ(bxGetUrlInfo(&request), GetParam().found);
  if (GetParam().found) {
    EXPECT_STREQ(buffer, GetParam().address);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutTest,
    ::testing::Values(ShortcutCase{"[InternetShortcut]\r\nURL=http://example.test/a b\r\n", 2048, TRUE, "http://example.test/a b"},
                      ShortcutCase{"[Other]\nURL=x\n[InternetShortcut]\nModified=1\nURL=ftp://f/\n", 2048, TRUE, "ftp://f/"},
                      ShortcutCase{"[InternetShortcut]\nURL=http://example.test/long\n", 8, TRUE, "http://"},
                      ShortcutCase{"[InternetShortcut]\nURL=\n", 2048, FALSE, ""},
                      ShortcutCase{"[Other]\nURL=http://x/\n", 2048, FALSE, ""}, ShortcutCase{"", 2048, FALSE, ""}));

TEST(Shortcut, WritesAnExistingFileAndRefusesMissingOnesAndBadRecords) {
  platform::testing::ScratchDir scratch;
  std::ofstream(scratch.host("w.url")) << "[InternetShortcut]\n";
  std::string file = platform::WindowsPath(scratch.host("w.url"));
  char address[] = "http://example.test/new";
  bxUrlRequest request = Request(BXURL_SHORTCUT, 0, address, sizeof address);
  request.fileName = file.c_str();
  EXPECT_TRUE(bxPutUrlInfo(&request));
  char back[64] = {};
  request.buffer = back;
  request.bufferSize = sizeof back;
  EXPECT_TRUE(bxGetUrlInfo(&request));
  EXPECT_STREQ(back, address);

  std::string missing = platform::WindowsPath(scratch.host("missing.url"));
  request.fileName = missing.c_str();
  EXPECT_FALSE(bxGetUrlInfo(&request));
  request.fileName = file.c_str();
  request.size = 28;
  EXPECT_FALSE(bxGetUrlInfo(&request)) << "the size must be our record's";
}

TEST(BrowserSettings, HomePageAndTypedListGoToEachBrowsersKey) {
  char home[] = "http://home.test/";
  bxUrlRequest request = Request(BXURL_EXPLORER, BXURL_HOME_PAGE, home, sizeof home);
  EXPECT_TRUE(bxPutUrlInfo(&request));
  char typed[] = "http://typed.test/";
  request = Request(BXURL_NETSCAPE, BXURL_TYPED_LIST, typed, sizeof typed);
  request.indexOrAddress = 3;
  EXPECT_TRUE(bxPutUrlInfo(&request));

  char value[64];
  LONG size = sizeof value;
  ASSERT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "Software\\Netscape\\Netscape Navigator\\URL History", value, &size), ERROR_SUCCESS);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", &key), ERROR_SUCCESS);
  DWORD length = sizeof value;
  EXPECT_EQ(RegQueryValueExA(key, "Start Page", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &length), ERROR_SUCCESS);
  EXPECT_STREQ(value, home);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Netscape\\Netscape Navigator\\URL History", &key), ERROR_SUCCESS);
  length = sizeof value;
  EXPECT_EQ(RegQueryValueExA(key, "URL_3", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &length), ERROR_SUCCESS);
  EXPECT_STREQ(value, typed);
  RegCloseKey(key);

  char back[64] = {};
  request = Request(BXURL_NETSCAPE, BXURL_TYPED_LIST, back, sizeof back);
  request.indexOrAddress = 3;
  EXPECT_TRUE(bxGetUrlInfo(&request));
  EXPECT_STREQ(back, typed);
  request.indexOrAddress = 4;
  EXPECT_FALSE(bxGetUrlInfo(&request)) << "an empty entry fails";
  request = Request(BXURL_EXPLORER, BXURL_ASK_RUNNING, back, sizeof back);
  EXPECT_FALSE(bxGetUrlInfo(&request)) << "no running browser answers";
}

class OpenBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = scratch_.host("argv.txt");
    script_ = scratch_.host("browser.sh");
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_ << "'\n";
    chmod(script_.c_str(), 0755);
    setenv("QND_OPENER", script_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QND_OPENER");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\classes\\http\\shell\\open\\command");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\classes\\http\\shell\\open\\ddeexec\\Application");
  }
  Lines Opened() {
    for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i) Sleep(10);
    Sleep(20);
    Lines lines;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  platform::testing::ScratchDir scratch_;
  std::string record_;
  std::string script_;
};

constexpr char kHostileAddress[] = "http://example.test/a b?q=\"x\" & 'y';$(touch pwned)`id`";

TEST_F(OpenBrowserTest, TheOpenerGetsTheAddressAsOneArgument) {
  bxUrlRequest request = Request(BXURL_DEFAULT, BXURL_ASK_RUNNING);
  request.indexOrAddress = reinterpret_cast<LONG_PTR>(kHostileAddress);
  EXPECT_TRUE(bxOpenUrlInBrowser(&request));
  EXPECT_EQ(Opened(), Lines{kHostileAddress});
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "pwned"));
}

TEST_F(OpenBrowserTest, TheRegisteredCommandKeepsItsArgumentsAndTakesTheAddressLast) {
  std::string command = "\"" + platform::WindowsPath(script_) + "\" -new-window \"%1\"";
  ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, "Software\\classes\\http\\shell\\open\\command", REG_SZ, command.c_str(), 0), ERROR_SUCCESS);
  unsetenv("QND_OPENER");
  bxUrlRequest request = Request(BXURL_DEFAULT, BXURL_TYPED_LIST);
  request.indexOrAddress = reinterpret_cast<LONG_PTR>(kHostileAddress);
  EXPECT_TRUE(bxOpenUrlInBrowser(&request));
  EXPECT_EQ(Opened(), (Lines{"-new-window", kHostileAddress}));
}

TEST_F(OpenBrowserTest, OnlyWebAndFileAddressesReachTheBrowser) {
  for (const char* refused : {"javascript:alert(1)", "JavaScript:open('http://example.test/')",
                              "data:text/html,<b>x</b>", "/etc/passwd", "--incognito", ""}) {
    bxUrlRequest request = Request(BXURL_DEFAULT, BXURL_ASK_RUNNING);
    request.indexOrAddress = reinterpret_cast<LONG_PTR>(refused);
    EXPECT_FALSE(bxOpenUrlInBrowser(&request)) << refused;
  }
  Sleep(50);
  EXPECT_FALSE(std::filesystem::exists(record_)) << "a refused address started the opener";
  for (const char* taken : {"HTTPS://example.test/", "ftp://example.test/f", "file:///tmp/page.html"}) {
    EXPECT_TRUE(bxIsBrowserAddress(taken)) << taken;
  }
  EXPECT_FALSE(bxIsBrowserAddress(nullptr));
  EXPECT_FALSE(bxIsBrowserAddress("mailto:a@example.test"));
  // A show's mail link still reaches the opener.
  bxUrlRequest mail = Request(BXURL_DEFAULT, BXURL_ASK_RUNNING);
  mail.indexOrAddress = reinterpret_cast<LONG_PTR>("mailto:a@example.test");
  EXPECT_TRUE(bxOpenUrlInBrowser(&mail));
  EXPECT_EQ(Opened(), Lines{"mailto:a@example.test"});
}

TEST_F(OpenBrowserTest, WithoutFlagsOnlyDdeIsTriedAndFails) {
  bxUrlRequest request = Request(BXURL_DEFAULT, 0);
  request.indexOrAddress = reinterpret_cast<LONG_PTR>("http://example.test/");
  EXPECT_FALSE(bxOpenUrlInBrowser(&request));
  Sleep(50);
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(OpenBrowserTest, TheDefaultBrowserComesFromTheRegisteredDdeName) {
  ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, "Software\\classes\\http\\shell\\open\\ddeexec\\Application", REG_SZ, "iexplore", 0), ERROR_SUCCESS);
  bxUrlRequest request = Request(BXURL_DEFAULT, BXURL_ASK_RUNNING);
  request.indexOrAddress = reinterpret_cast<LONG_PTR>("http://example.test/");
  EXPECT_TRUE(bxOpenUrlInBrowser(&request));
  EXPECT_EQ(request.kind, static_cast<DWORD>(BXURL_EXPLORER));
  ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, "Software\\classes\\http\\shell\\open\\ddeexec\\Application", REG_SZ, "Mosaic", 0), ERROR_SUCCESS);
  request.kind = BXURL_DEFAULT;
  EXPECT_FALSE(bxOpenUrlInBrowser(&request));
}

TEST(BrowserInstalled, FollowsTheClassToItsServerProgram) {
  platform::testing::ScratchDir scratch;
  std::ofstream(scratch.host("iexplore")) << "x";
  EXPECT_FALSE(bxIsBrowserInstalled(BXURL_EXPLORER));
  RegSetValueA(HKEY_CLASSES_ROOT, "InternetExplorer.Application\\CLSID", REG_SZ, "{0002DF01-0000-0000-C000-000000000046}", 0);
  std::string server = "\"" + platform::WindowsPath(scratch.host("iexplore")) + "\"";
  RegSetValueA(HKEY_CLASSES_ROOT, "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32", REG_SZ, server.c_str(), 0);
  EXPECT_TRUE(bxIsBrowserInstalled(BXURL_EXPLORER));
  EXPECT_FALSE(bxIsBrowserInstalled(BXURL_NETSCAPE));
  EXPECT_FALSE(bxIsBrowserInstalled(7));
  std::filesystem::remove(scratch.path() / "iexplore");
  EXPECT_FALSE(bxIsBrowserInstalled(BXURL_EXPLORER));
}

}  // namespace
