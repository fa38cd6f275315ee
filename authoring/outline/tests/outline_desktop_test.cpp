// quendar under a virtual X server with the sdl backend, driven by xdotool
// alone: in the Outline tab a new slide is typed after the sample's last
// one (its title, Enter, Tab, a bullet, then Shift+Tab making the next
// paragraph a slide of its own); the outline, the Slide bar's list of slides
// and the saved file show them. A megabyte of text the desktop's clipboard
// holds (set with xclip) pastes with its progress in the status bar, every
// line a paragraph of the saved file.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

using qndtest_quendar::At;

// The maximised window's Outline button, the last title's text and the Slide bar's list;
// the status bar's strip at the screen's foot.
constexpr int kOutlineButtonX = 47, kOutlineButtonY = 739;
constexpr int kLastTitleX = 100, kLastTitleY = 185;
constexpr int kSlideListX = 591, kSlideListY = 47;
constexpr int kStatusTop = 746, kStatusHeight = 22;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OutlineDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("outline_desktop");
  }
};

}  // namespace

TEST_F(OutlineDesktop, TypedSlidesShowInTheOutlineTheSlideListAndTheSavedFile) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Step("windowfocus --sync " + frame + " " + At(kOutlineButtonX, kOutlineButtonY) + "click 1 " +
       qndtest_quendar::kPointerAside);
  Step(At(kLastTitleX, kLastTitleY) + "click 1 key End Return");
  Step("type --delay 40 'Closing'");
  Step("key Return Tab");
  Step("type --delay 40 'a bullet'");
  Step("key Return");
  Step("type --delay 40 'Questions'");
  Step("key Home shift+Tab " + std::string(qndtest_quendar::kPointerAside));
  EXPECT_EQ(GoldenScreen(frame, "typed", Golden("outline_typed.png")), "0");

  Step(At(kSlideListX, kSlideListY) + "click 1");
  EXPECT_EQ(GoldenScreen("root", "slide_list", Golden("outline_slide_list.png")), "0");
  Step("key Escape " + std::string(qndtest_quendar::kPointerAside));

  const auto before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before));
  EXPECT_EQ(Dump(sample_), ReadFile(Golden("outline_saved.txt")));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

TEST_F(OutlineDesktop, AMegabyteFromTheDesktopsClipboardPastesWithProgressAndKeepsEveryLine) {
  QND_REQUIRE_PROGRAMS("xclip", "convert");
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  // Lines ended the desktop's way.
  std::string text;
  int lines = 0;
  for (; text.size() < (1u << 20); ++lines) text += "line " + std::to_string(lines) + " from the desktop's clipboard\n";
  const std::filesystem::path file = folder_ / "megabyte.txt";
  std::ofstream(file, std::ios::binary) << text;
  desktop_->Shell("xclip -i -selection clipboard '" + file.string() + "' >/dev/null 2>&1");

  // A new body paragraph after the last slide's, pasted into.
  Step("windowfocus --sync " + frame + " " + At(kOutlineButtonX, kOutlineButtonY) + "click 1 " +
       qndtest_quendar::kPointerAside);
  Step(At(kLastTitleX, kLastTitleY) + "click 1 key End Return Tab " + std::string(qndtest_quendar::kPointerAside));
  // The highlight of the progress bar in the status bar.
  const auto progressPixels = [&](const std::filesystem::path& shot) {
    desktop_->Shoot("root", shot);
    const std::string count = qndtest::CommandOutput(
        "convert '" + shot.string() + "' -crop 1024x" + std::to_string(kStatusHeight) + "+0+" +
        std::to_string(kStatusTop) + " +repage -fill white +opaque 'rgb(0,0,128)' -fill black -opaque 'rgb(0,0,128)' "
        "-format '%[fx:round((1-mean)*w*h)]' info:");
    return std::atoi(count.c_str());
  };
  ASSERT_EQ(progressPixels(folder_ / "before.png"), 0) << "no progress before the paste";
  Xdotool("key ctrl+v");
  bool shown = false;
  const auto start = std::chrono::steady_clock::now();
  while (!shown && std::chrono::steady_clock::now() - start < std::chrono::minutes(5))
    shown = progressPixels(folder_ / "pasting.png") > 0;
  EXPECT_TRUE(shown) << "the paste showed no progress";
  // Done when the bar has gone and the screen holds still.
  while (progressPixels(folder_ / "pasting.png") > 0 && std::chrono::steady_clock::now() - start < std::chrono::minutes(10)) {
  }
  Step(qndtest_quendar::kPointerAside);

  const auto before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before));
  const std::string items = qndtest::CommandOutput("'" QSDDUMP_EXE "' '" + sample_.string() +
                                                   "' | /usr/bin/python3 '" ITEM_TEXTS "'");
  // The items' texts one after another, every break a "|": the pasted
  // lines fill items in turn.
  std::string saved = items;
  std::string pasted = text;
  pasted.pop_back();
  for (std::string* each : {&saved, &pasted})
    for (char& c : *each)
      if (c == '\n') c = '|';
  EXPECT_NE(saved.find("|" + pasted + "|"), std::string::npos) << "every line a paragraph of its own, in order";
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}
