// quendar under a virtual X server with the sdl backend, driven by xdotool
// alone: in the Outline tab a new slide is typed after the sample's last
// one (its title, Enter, Tab, a bullet, then Shift+Tab making the next
// paragraph a slide of its own); the outline, the Slide bar's list of slides
// and the saved file show them.
#include <fstream>
#include <sstream>
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

using qndtest_quendar::At;

// The maximised window's Outline button, the last title's text and the Slide bar's list.
constexpr int kOutlineButtonX = 47, kOutlineButtonY = 739;
constexpr int kLastTitleX = 100, kLastTitleY = 185;
constexpr int kSlideListX = 591, kSlideListY = 47;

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
