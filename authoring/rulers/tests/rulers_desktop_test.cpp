// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the bullets of slide 2 opened in place
// with the caret after the first bullet's first word, a click on the
// horizontal ruler makes a left tab stop, and a Tab typed there moves the
// rest of the line to it,
// as a reviewed golden picture shows; Escape and Ctrl+S save, and the saved file
// holds the tab stop and the tab (its records against a reviewed golden).
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

// Where the sample shows on the 1024 x 768 screen at the fit zoom (128 %):
// the next-slide button, the end of slide 2's first bullet, and on the
// horizontal ruler 1.5 inches from the bullets' left edge.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kBulletsX = 537, kBulletsY = 294;
constexpr int kRulerX = 343, kRulerY = 90;

using qndtest_quendar::At;
using qndtest_quendar::kPointerAside;

class RulersDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("rulers_desktop");
  }
  // The screen against the golden picture, captured until it matches (the
  // caret blinks, and the rulers take their cursor mark away within a
  // second) or ten seconds have passed.
  std::string ScreenDifference(const std::string& name, const char* golden) const {
    const fs::path shot = folder_ / (name + ".png");
    std::string difference;
    desktop_->WaitForShot(
        "root", shot,
        [&](const fs::path& taken) {
          difference = qndtest::GoldenDifference(taken.string(), Golden(golden));
          return difference == "0";
        },
        golden, std::chrono::seconds(10));
    return difference;
  }
};

TEST_F(RulersDesktop, AClickOnTheRulerMakesATabStopThatATypedTabMovesTheTextTo) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";

  // Slide 2; a double click at the end of the first bullet opens the
  // bullets in place; the caret goes after "Text,".
  // Each step once the screen has painted the one before.
  Xdotool(At(kNextSlideX, kNextSlideY) + "click 1");
  Settled("root", "slide_2");
  Xdotool(At(kBulletsX, kBulletsY) + "click --repeat 2 --delay 80 1");
  Settled("root", "bullets");
  Xdotool("windowfocus --sync " + frame + " key --delay 60 Home Right Right Right Right Right");
  // A click on the ruler: a left tab stop, snapped to the quarter inch; the
  // text keeps its editor and the keys.
  Xdotool(At(kRulerX, kRulerY) + "click 1 " + kPointerAside);
  Xdotool("windowfocus --sync " + frame + " key Tab");
  EXPECT_EQ(ScreenDifference("tabbed", "ruler_tab_desktop.png"), "0");

  // Escape ends the editing; Ctrl+S saves.
  const auto before_save = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key Escape ctrl+s");
  EXPECT_TRUE(WaitForSave(sample_, before_save));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput() << "on the screen:\n" << desktop_->ShownWindowNames();

  const std::string dump = Dump(sample_);
  const std::string golden = Golden("ruler_tab_saved.txt");
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
  std::ifstream in(golden, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(dump, expected);
  // "Text," and the tab before " shapes", and a tab stop record ("tp") at
  // 1.5 inches.
  EXPECT_NE(dump.find("54 65 78 74 2C 09 20 73 68 61 70 65 73"), std::string::npos);
  EXPECT_NE(dump.find("64 77 74 70 00 80 01 00"), std::string::npos);
}

}  // namespace
