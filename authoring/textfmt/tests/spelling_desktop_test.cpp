// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: F7 offers the program's name, which
// "&Add" puts into the user dictionary of the test's own settings; Ctrl+H
// replaces "Shapes" by "Forms" over all slides; the subtitle's context
// menu's Font dialog makes it bold; Ctrl+S saves (the saved
// file's dump against a reviewed golden); after a restart F7 finds nothing
// to offer.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The sample's subtitle on the 1024 x 768 screen.
constexpr int kSubtitleX = 527, kSubtitleY = 470;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A path in the registry file's quoting: its Windows form, backslashes doubled.
std::string Quoted(const fs::path& path) {
  std::string quoted;
  for (char c : "C:" + path.string()) quoted += c == '/' ? std::string("\\\\") : std::string(1, c);
  return quoted;
}

class SpellingDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    if (!fs::exists("/usr/share/hunspell/en_US.dic")) GTEST_SKIP() << "hunspell-en-us is not installed";
    MakeFolder("spelling_desktop");
    dictionary_ = folder_ / "Custom.dic";
    fs::create_directories(folder_ / "config");
    std::ofstream(folder_ / "config" / "registry-current-user.txt")
        << "QNDREG 1\n[Software\\Quendar\\Quendar\\5.0\\Dictionary]\n"
        << "\"Which One\"=dword:00000001\n\"Main In Use\"=dword:00000000\n\"User In Use\"=dword:00000000\n"
        << "\"Main Path 0\"=sz:\"USEng.spl\"\n\"User Path 0\"=sz:\"" << Quoted(dictionary_) << "\"\n";
  }
  // The message box the program shows over its frame, answered with Return.
  void AnswerMessage(const std::string& frame) {
    const std::string message = desktop_->WaitForShownWindow("^Quendar$", 300, frame);
    ASSERT_FALSE(message.empty()) << "no message; shown:\n" << desktop_->ShownWindowNames();
    Settled(message, "message");
    Xdotool("windowfocus --sync " + message + " key Return");
    ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Quendar$", true).empty(); },
                                   std::chrono::seconds(30)));
  }
  fs::path dictionary_;
};

TEST_F(SpellingDesktop, AddReplaceAndSave) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  // The subtitle made bold through its context menu's Font dialog.
  Xdotool("windowfocus --sync " + frame + " " + qndtest_quendar::At(kSubtitleX, kSubtitleY) + "click 3");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no context menu";
  // "Font..." comes before "Spelling", the separator and "Properties".
  Xdotool("key Up Up Up Return");
  const std::string font = desktop_->WaitForShownWindow("^Font$", 300, frame);
  ASSERT_FALSE(font.empty()) << "Font... showed no dialog; shown:\n" << desktop_->ShownWindowNames();
  Step("windowfocus --sync " + font + " key alt+y Down");
  ASSERT_TRUE(desktop_->WaitForStillWindow(font, folder_ / "font.png"));
  Xdotool("windowfocus --sync " + font + " key Return");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Font$", true).empty(); }, std::chrono::seconds(30)));

  Xdotool("windowfocus --sync " + frame + " key F7");
  const std::string spelling = desktop_->WaitForShownWindow("^Spelling:$", 300, frame);
  ASSERT_FALSE(spelling.empty()) << "F7 showed no Spelling dialog; shown:\n" << desktop_->ShownWindowNames()
                                 << ProgramOutput();
  ASSERT_TRUE(desktop_->WaitForStillWindow(spelling, folder_ / "spelling.png"));
  EXPECT_EQ(GoldenScreen(spelling, "spelling_golden", Golden("spelling_desktop.png")), "0");
  Xdotool("windowfocus --sync " + spelling + " key alt+a");
  AnswerMessage(frame);
  EXPECT_EQ(Text(dictionary_), "Quendar\r\n");

  Xdotool("windowfocus --sync " + frame + " key ctrl+h");
  const std::string replace = desktop_->WaitForShownWindow("^Replace$", 300, frame);
  ASSERT_FALSE(replace.empty()) << "Ctrl+H showed no Replace dialog";
  Step("windowfocus --sync " + replace + " key alt+w type Shapes");
  Step("key alt+t type Forms");
  Step("key alt+s End");
  ASSERT_TRUE(desktop_->WaitForStillWindow(replace, folder_ / "replace.png"));
  EXPECT_EQ(GoldenScreen(replace, "replace_golden", Golden("replace_desktop.png")), "0");
  Xdotool("windowfocus --sync " + replace + " key alt+a");
  AnswerMessage(frame);
  Xdotool("windowfocus --sync " + replace + " key Escape");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Replace$", true).empty(); },
                                 std::chrono::seconds(30)));

  const std::string original = Text(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return Text(sample_) != original; }, std::chrono::seconds(30)))
      << "Ctrl+S saved nothing";
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(sample_));
  const std::string dump = Dump(sample_);
  if (std::getenv("QND_UPDATE_GOLDEN")) std::ofstream(Golden("spelling_desktop_saved.txt")) << dump;
  EXPECT_EQ(dump, Text(Golden("spelling_desktop_saved.txt")));

  // The added word is known after a restart: nothing is offered.
  desktop_.reset();
  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window after the restart";
  Aside(frame, "again");
  Xdotool("windowfocus --sync " + frame + " key F7");
  AnswerMessage(frame);
  EXPECT_TRUE(desktop_->Windows("^Spelling:$", true).empty());
}

}  // namespace
