// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the Slide bar's Animation Wizard gives
// the sample a style and Ctrl+S writes it; the program started again on the
// saved file plays it with F9, the show's menu brings its control panel,
// and the panel's Next advances a slide; saved again, the file keeps what
// the first save wrote. And an animated GIF brought onto the slide with the
// Tools bar's Animation tool, turned a quarter by the Transform Actor
// sheet's Rotate Actor page, stands upright in an upright frame, and saved
// and opened again, stays so.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace actors_desktop {
namespace {

using qndtest_quendar::At;
using qndtest_quendar::WindowsPath;

// On the 1024 x 768 screen: the Slide bar's Animation Wizard button; the
// show menu's Control Panel and a plain spot of the menu when it opens at
// (600, 500); the panel's caption and its Next button where the panel
// first shows, at the screen's top left corner.
constexpr int kWizardX = 420, kWizardY = 47;
constexpr int kControlPanelX = 658, kControlPanelY = 512;
constexpr int kMenuGreyX = 710, kMenuGreyY = 540;
constexpr int kPanelCaptionX = 150, kPanelCaptionY = 8;
constexpr int kPanelNextX = 45, kPanelNextY = 28;
// The Tools bar's Animation tool (docked at the window's left edge); on
// the slide, where the chosen animation is placed and its middle once
// placed at its own size (80 x 40 pixels, about 103 x 51 at the fit zoom),
// left and right of which its halves show, above and below once turned.
// Turned, the item stands upright about the same middle (51 x 103): its
// halves reach above and below the old frame, and the slide shows where
// the old frame's sides were.
constexpr int kAnimationToolX = 10, kAnimationToolY = 307;
constexpr int kPlaceX = 160, kPlaceY = 200;
constexpr int kActorX = 211, kActorY = 225;
constexpr int kActorHalfX = 25;
constexpr int kActorTopY = 212, kActorBottomY = 238;
constexpr int kUprightHalfY = 40, kWideHalfX = 40;
// From the top left corner of their windows (captions included): the
// Select Animation picker's "S&elect" and the Transform Actor sheet's
// "Rotate Actor" tab.
constexpr int kPickerSelectX = 367, kPickerSelectY = 42;
constexpr int kRotateTabX = 126, kRotateTabY = 44;
// The animation's colours: red on the left half of both frames, blue or
// yellow on the right.
constexpr const char* kRed = "192,48,32";
constexpr const char* kBlue = "32,96,192";
constexpr const char* kSlide = "255,255,255";

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class ActorsDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3", "convert");
    MakeFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Ctrl+S, and the saved file's dump (this test's folder written
  // "<folder>") against the reviewed one `golden`; the dump.
  std::string SaveAndCompare(const std::string& frame, const char* golden) {
    const auto before = std::filesystem::last_write_time(sample_);
    Xdotool("windowfocus --sync " + frame + " key ctrl+s");
    EXPECT_TRUE(WaitForSave(sample_, before));
    std::string dump = Dump(sample_);
    const std::string folder = Escaped(WindowsPath(folder_));
    for (size_t at = dump.find(folder); at != std::string::npos; at = dump.find(folder, at))
      dump.replace(at, folder.size(), "<folder>");
    if (std::getenv("QND_UPDATE_GOLDEN") && !updated_) {
      std::ofstream(Golden(golden)) << dump;
      updated_ = true;
    }
    std::ifstream reviewed(Golden(golden));
    const std::string expected{std::istreambuf_iterator<char>(reviewed), std::istreambuf_iterator<char>()};
    EXPECT_EQ(dump, expected);
    return dump;
  }
  // A text as the dump writes it: backslashes doubled.
  static std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '\\' ? std::string(2, c) : std::string(1, c);
    return escaped;
  }
  // The point `x`, `y` from the window's top left corner, on the screen.
  std::string AtInWindow(const std::string& window, int x, int y) const {
    const auto [left, top, width, height] = desktop_->Geometry(window);
    return At(left + x, top + y);
  }
  // The screen's pixel at `x`, `y` showing `colour` within 30 seconds.
  testing::AssertionResult Shows(int x, int y, const char* colour) const {
    if (qndtest::WaitUntil([&] { return desktop_->ScreenPixel(x, y) == colour; }, std::chrono::seconds(30)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << x << ", " << y << ") shows " << desktop_->ScreenPixel(x, y)
                                       << ", not " << colour;
  }
  // The turned actor's item in its upright frame, not squeezed into the old wide one.
  void ExpectUpright(const char* when) const {
    EXPECT_TRUE(Shows(kActorX, kActorY - kUprightHalfY, kRed)) << when << ": the item is not upright";
    EXPECT_TRUE(Shows(kActorX, kActorY + kUprightHalfY, kBlue)) << when;
    EXPECT_TRUE(Shows(kActorX - kWideHalfX, kActorY, kSlide)) << when << ": the item kept its wide frame";
    EXPECT_TRUE(Shows(kActorX + kWideHalfX, kActorY, kSlide)) << when;
  }
  // The picker's "S&elect" clicked (an Alt released after the picker has
  // gone would open the main window's menu bar), and the picker gone.
  testing::AssertionResult Select(const std::string& picker) const {
    Xdotool(AtInWindow(picker, kPickerSelectX, kPickerSelectY) + "click 1");
    return desktop_->WaitForWindowGone(picker);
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
  SaveAndCompare(frame, "actors_desktop_saved.txt");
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
  SaveAndCompare(frame, "actors_desktop_saved.txt");
  Quit(frame);
}

TEST_F(ActorsDesktop, RotateActorTurnsAnActorOnTheSlideAndTheTurnIsKept) {
  // Two cels, 80 x 40, red on the left and blue or yellow on the right: a
  // quarter turn clockwise stands them upright, red on top.
  const std::filesystem::path gif = folder_ / "spin.gif";
  qndtest::Capture("convert -size 80x40 -delay 20 \\( xc:'#c03020' -fill '#2060c0' -draw 'rectangle 40,0 79,39' \\) "
                   "\\( xc:'#c03020' -fill '#f0c020' -draw 'rectangle 40,0 79,39' \\) -loop 0 '" + gif.string() + "'");
  ASSERT_TRUE(std::filesystem::exists(gif));
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");

  // The Animation tool's picker; "&Load..." and the GIF typed into the open
  // dialog; "S&elect"; a click on the slide places the animation.
  Xdotool("windowfocus --sync " + frame + " " + At(kAnimationToolX, kAnimationToolY) + "click 1");
  std::string picker = desktop_->WaitForShownWindow("^Select Animation$", 300);
  ASSERT_FALSE(picker.empty()) << "the Animation tool opened no picker";
  Xdotool("windowfocus --sync " + picker + " key alt+l");
  const std::string open = desktop_->WaitForShownWindow("^Open Animation$", 300);
  ASSERT_FALSE(open.empty()) << "\"&Load...\" opened no dialog";
  Xdotool("windowfocus --sync " + open + " type --delay 30 '" + WindowsPath(gif) + "'");
  Xdotool("windowfocus --sync " + open + " key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(open));
  // The main window repaints where the open dialog was before the picker
  // shows what it loaded.
  Settled("root", "loading", std::chrono::milliseconds(1100));
  EXPECT_EQ(GoldenScreen("root", "loaded", Golden("actors_rotate_loaded.png")), "0") << "the picker shows no Spin";
  ASSERT_TRUE(Select(picker));
  Xdotool(At(kPlaceX, kPlaceY));
  Xdotool(At(kPlaceX, kPlaceY) + "click 1");
  ASSERT_TRUE(Shows(kActorX - kActorHalfX, kActorY, kRed)) << "no animation placed";
  ASSERT_TRUE(Shows(kActorX + kActorHalfX, kActorY, kBlue));

  // A double click on the actor opens its picker; "&Transform..." the sheet,
  // whose Rotate Actor page turns the whole actor from a start angle of 90.
  Xdotool(At(kActorX, kActorY) + "click --repeat 2 --delay 80 1");
  picker = desktop_->WaitForShownWindow("^Select Animation$", 300);
  ASSERT_FALSE(picker.empty()) << "the double click opened no picker";
  Xdotool("windowfocus --sync " + picker + " key alt+t");
  const std::string sheet = desktop_->WaitForShownWindow("^Transform Actor$", 300);
  ASSERT_FALSE(sheet.empty()) << "\"&Transform...\" opened no sheet";
  Xdotool("windowfocus --sync " + sheet + " " + AtInWindow(sheet, kRotateTabX, kRotateTabY) + "click 1");
  Step("key alt+a");
  Step("key alt+t ctrl+a type 90");
  EXPECT_EQ(GoldenScreen("root", "rotate", Golden("actors_rotate_page.png")), "0") << "no Rotate Actor page at 90";
  Xdotool("key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(sheet)) << "OK left the sheet open";
  ASSERT_TRUE(Select(picker));
  ASSERT_TRUE(Shows(kActorX, kActorTopY, kRed)) << "the actor was not turned";
  ASSERT_TRUE(Shows(kActorX, kActorBottomY, kBlue));
  ExpectUpright("turned");
  Aside(frame, "turned");
  EXPECT_EQ(GoldenScreen("root", "turned", Golden("actors_rotate_turned.png")), "0");

  // The saved actor's cels stand upright: each one's rectangle (top, left,
  // bottom, right) taller than wide.
  const std::string dump = SaveAndCompare(frame, "actors_rotate_saved.txt");
  std::istringstream lines(dump.substr(std::min(dump.find("\nAHDA {"), dump.size())));
  int cels = 0;
  for (std::string line; std::getline(lines, line) && line != "}";) {
    std::istringstream fields(line);
    std::string tag;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!(fields >> tag >> top >> left >> bottom >> right) || tag != "REEX") continue;
    ++cels;
    EXPECT_GT(bottom - top, right - left) << line;
  }
  EXPECT_EQ(cels, 2) << "the saved file holds no actor of two cels";
  Quit(frame);

  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window on the saved file";
  ASSERT_TRUE(Shows(kActorX, kActorTopY, kRed)) << "the reopened actor is not turned";
  ASSERT_TRUE(Shows(kActorX, kActorBottomY, kBlue));
  ExpectUpright("reopened");
  Aside(frame, "reopened");
  EXPECT_EQ(GoldenScreen("root", "reopened", Golden("actors_rotate_reopened.png")), "0");
  Quit(frame);
}

}  // namespace
}  // namespace actors_desktop
