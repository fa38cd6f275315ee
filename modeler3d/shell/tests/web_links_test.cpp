// The Web Links menu in the running program: each command hands the page its
// Internet shortcut (installed beside the program) names to the desktop's
// opener, here a stand-in "xdg-open" on the PATH that records its argument;
// without an opener the user is told a browser is needed.
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "torvex_app_fixture.h"

namespace {

namespace fs = std::filesystem;
using torvextest::TorvexAppTest;

class TorvexWebLinks : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    for (const auto& entry : fs::directory_iterator(QND_TORVEX_INSTALL))
      if (entry.path().extension() == ".url") fs::copy_file(entry.path(), folder_ / entry.path().filename());
    bin_ = folder_ / "bin";
    fs::create_directories(bin_);
    const char* path = std::getenv("PATH");
    path_ = path ? path : "";
    setenv("PATH", (bin_.string() + ":" + path_).c_str(), 1);
    unsetenv("QND_OPENER");
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    TorvexAppTest::TearDown();
  }
  void InstallOpener() {
    const fs::path opener = bin_ / "xdg-open", record = folder_ / "opened.txt";
    torvextest::Write(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.string() + ".partial'\nmv '" +
                                  record.string() + ".partial' '" + record.string() + "'\n");
    chmod(opener.c_str(), 0755);
  }
  // What the opener was given, waiting a little for the started process.
  std::string Opened() {
    const fs::path record = folder_ / "opened.txt";
    for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::vector<char> bytes = torvextest::Bytes(record);
    fs::remove(record);
    return {bytes.begin(), bytes.end()};
  }

  fs::path bin_;
  std::string path_;
};

TEST_F(TorvexWebLinks, EachLinkOpensItsShortcutsPageThroughTheDesktopOpener) {
  InstallOpener();
  ASSERT_TRUE(Start());
  const struct {
    UINT id;
    const char* page;
  } kLinks[] = {{40064, "https://www.zeltrano.example/free"},
                {40069, "https://www.zeltrano.example/support"},
                {40071, "https://www.zeltrano.example/3dtorvex"},
                {40072, "https://www.zeltrano.example/"}};
  for (const auto& link : kLinks) {
    SCOPED_TRACE(link.id);
    Command(link.id);
    EXPECT_EQ(Opened(), link.page);
  }
  EXPECT_TRUE(boxes_.empty()) << BoxTexts().front();
}

TEST_F(TorvexWebLinks, WithoutAnOpenerTheUserIsToldABrowserIsNeeded) {
  setenv("PATH", bin_.c_str(), 1);
  ASSERT_TRUE(Start());
  Command(40064);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You need a standard default web browser to see this web link."});
}

}  // namespace
