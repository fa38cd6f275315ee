// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the Slide bar's Animation Wizard gives
// the sample a style and Ctrl+S writes it; the program started again on the
// saved file plays it with F9, the show's menu brings its control panel,
// and the panel's Next advances a slide; saved again, the file keeps what
// the first save wrote.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace actors_desktop {
namespace {

using qndtest_quendar::At;

// On the 1024 x 768 screen: the Slide bar's Animation Wizard button; the
// show menu's Control Panel and a plain spot of the menu when it opens at
// (600, 500); the panel's caption and its Next button where the panel
// first shows, at the screen's top left corner.
constexpr int kWizardX = 420, kWizardY = 47;
constexpr int kControlPanelX = 658, kControlPanelY = 512;
constexpr int kMenuGreyX = 710, kMenuGreyY = 540;
constexpr int kPanelCaptionX = 150, kPanelCaptionY = 8;
constexpr int kPanelNextX = 45, kPanelNextY = 28;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class ActorsDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("actors_desktop");
  }
  // Ctrl+S, and the saved file's dump against the reviewed one.
  void SaveAndCompare(const std::string& frame) {
    const auto before = std::filesystem::last_write_time(sample_);
    Xdotool("windowfocus --sync " + frame + " key ctrl+s");
    ASSERT_TRUE(WaitForSave(sample_, before));
    const std::string dump = Dump(sample_);
    if (std::getenv("QND_UPDATE_GOLDEN") && !updated_) {
      std::ofstream(Golden("actors_desktop_saved.txt")) << dump;
      updated_ = true;
    }
    std::ifstream golden(Golden("actors_desktop_saved.txt"));
    const std::string expected{std::istreambuf_iterator<char>(golden), std::istreambuf_iterator<char>()};
    EXPECT_EQ(dump, expected);
  }
  void Quit(const std::string& frame) {
    Xdotool("windowfocus --sync " + frame + " key alt+F4");
    EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
  }
  // The show's menu, once it shows, and its Control Panel, until the
  // panel's caption shows at the screen's top left corner.
  testing::AssertionResult BringPanel(const std::string& frame) const {
    const auto shows = [&](int x, int y, const char* colour) {
      return qndtest::WaitUntil([&] { return desktop_->ScreenPixel(x, y) == colour; }, std::chrono::seconds(3));
    };
    // The show takes its clicks only while its window has the focus: the
    // window of the program's name that is not its main window.
    std::string show;
    for (const std::string& window : desktop_->Windows("^Quendar$", true))
      if (window != frame) show = window;
    if (show.empty()) return testing::AssertionFailure() << "no show window";
    // A held right button opens the show's menu (a short click is an event
    // of the show's own).
    for (int i = 0; i < 5; ++i) {
      Xdotool("windowfocus --sync " + show + " " + At(600, 500) + "mousedown 3");
      const bool menu = shows(kMenuGreyX, kMenuGreyY, "192,192,192");
      Xdotool("mouseup 3");
      if (!menu) continue;
      Xdotool(At(kControlPanelX, kControlPanelY) + "click 1");
      if (shows(kPanelCaptionX, kPanelCaptionY, "0,0,128")) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure();
  }
  bool updated_ = false;
};

TEST_F(ActorsDesktop, TheWizardsStyleIsKeptAndThePanelsNextAdvancesTheShow) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  Xdotool("windowfocus --sync " + frame + " " + At(kWizardX, kWizardY) + "click 1");
  ASSERT_FALSE(desktop_->WaitForShownWindow("^Animation Wizard$", 300).empty()) << "no Animation Wizard";
  // The styles' list, two entries down.
  Step("key alt+s Down Down");
  EXPECT_EQ(GoldenScreen("root", "wizard", Golden("actors_desktop_wizard.png")), "0");
  Xdotool("key Return");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->WaitForShownWindow("^Animation Wizard$", 1).empty(); },
                                 std::chrono::seconds(10)))
      << "Finish left the wizard open";
  SaveAndCompare(frame);
  Quit(frame);

  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window on the saved file";
  Aside(frame, "reopened");
  Xdotool("windowfocus --sync " + frame + " key F9");
  // The show covers the screen, black around its slide.
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->ScreenPixel(60, 400) == "0,0,0"; }, std::chrono::seconds(60)))
      << "F9 started no show";
  Settled("root", "show_first_still", std::chrono::milliseconds(1100));
  ASSERT_TRUE(BringPanel(frame)) << "the show's menu brought no control panel";
  EXPECT_EQ(GoldenScreen("root", "panel", Golden("actors_desktop_panel.png")), "0") << "no control panel";
  Xdotool(At(kPanelNextX, kPanelNextY) + "click 1");
  Xdotool(qndtest_quendar::kPointerAside);
  Settled("root", "show_second_still", std::chrono::milliseconds(1100));
  EXPECT_EQ(GoldenScreen("root", "next", Golden("actors_desktop_next.png")), "0") << "Next showed no slide 2";
  Xdotool("key Escape");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Quendar").size() == 1; },
                                 std::chrono::seconds(10)));
  SaveAndCompare(frame);
  Quit(frame);
}

}  // namespace
}  // namespace actors_desktop
