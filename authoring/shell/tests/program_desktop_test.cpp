// quendar on a virtual X server with the sdl backend, driven by xdotool
// alone: File Exit and File Close after a change ask the save question once
// and end the program with status 0; the Slide Links pane opens in the work
// area below the bars; the Help menu shows every row of its resource, the
// Assistant's greyed; the display stopped under the program ends it with
// status 1 and one line naming it; SIGTERM ends it at once, also while the
// save question is on the screen.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;
using qndtest_quendar::At;

// Screen points of the maximised window.
constexpr int kFileMenuX = 15, kMenuBarY = 28, kHelpMenuX = 260;
constexpr int kSelectionToolX = 11, kSelectionToolY = 92;
constexpr int kTitleTextX = 527, kTitleTextY = 330;
// The work area: right of the Tools bar, below the Text bar, above the
// tabbed view's tabs and the status bar.
constexpr int kWorkLeft = 23, kWorkTop = 82, kWorkRight = 1024, kWorkBottom = 747;

class ProgramDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    MakeFolder("program_desktop");
  }
  // The slide's title moved two steps right: the presentation has a change.
  // The window has settled first: a click while the program still finishes
  // its start-up can be lost.
  void MakeAChange() const {
    Settled("root", "opened");
    Step(At(kSelectionToolX, kSelectionToolY) + "click 1 " + At(kTitleTextX, kTitleTextY) + "click 1");
    Step("key Right Right");
  }
  // How often the program's error output holds `text`.
  int Count(const std::string& text) const {
    const std::string output = ProgramOutput();
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
    return count;
  }
  // The screen's rectangle `geometry` ("WxH+X+Y") in `name`.png, captured
  // until it matches the golden picture or ten seconds have passed; the
  // difference ImageMagick counts.
  std::string GoldenPart(const std::string& geometry, const std::string& name, const std::string& golden) const {
    const std::string part = (folder_ / (name + ".png")).string();
    std::string difference;
    desktop_->WaitForShot(
        "root", folder_ / (name + "_screen.png"),
        [&](const fs::path& screen) {
          Capture("convert '" + screen.string() + "' -crop " + geometry + " +repage '" + part + "'");
          difference = qndtest::GoldenDifference(part, golden);
          return difference == "0";
        },
        golden, std::chrono::seconds(10));
    return difference;
  }
};

TEST_F(ProgramDesktop, FileExitAndFileCloseAskOnceAboutTheChangeAndEndWithZero) {
  // The keys that choose each item in the open File menu: "&Close" shares
  // its letter with "Media &Catalogue", so the letter only highlights it.
  for (const char* item : {"x", "c Return"}) {
    SCOPED_TRACE(item);
    MakeFolder("program_desktop");
    const std::string frame = Launch(true);
    ASSERT_FALSE(frame.empty()) << "no main window";
    MakeAChange();
    Xdotool(At(kFileMenuX, kMenuBarY) + "click 1");
    ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no File menu";
    Xdotool(std::string("key ") + item);
    EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
    EXPECT_EQ(Count("Save changes to Sample.qsd?"), 1) << ProgramOutput();
    // Unattended, the question takes its default: Yes saves the change.
    EXPECT_NE(Capture("cmp -s '" + sample_.string() + "' '" QND_SAMPLE "'; echo $?"), "0\n");
  }
}

TEST_F(ProgramDesktop, TheSlideLinksPaneOpensInTheWorkAreaBelowTheBars) {
  const std::string frame = Launch(true);
  ASSERT_FALSE(frame.empty()) << "no main window";
  std::string pane;
  for (int attempt = 0; attempt < 5 && pane.empty(); ++attempt) {
    Xdotool("windowfocus --sync " + frame + " key ctrl+l");
    pane = desktop_->WaitForShownWindow("^Slide Links$", 30);
  }
  ASSERT_FALSE(pane.empty()) << "Ctrl+L showed no Slide Links pane";
  const auto [x, y, width, height] = desktop_->Geometry(pane);
  EXPECT_GE(x, kWorkLeft);
  EXPECT_GE(y, kWorkTop);
  EXPECT_LE(x + width, kWorkRight);
  EXPECT_LE(y + height, kWorkBottom);
  Xdotool(qndtest_quendar::kPointerAside);
  // The bars above the pane, and the pane at the work area's corner.
  EXPECT_EQ(GoldenPart("300x320+0+0", "slide_links", GOLDEN_DIR "/slide_links_pane.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

TEST_F(ProgramDesktop, TheHelpMenuShowsEveryRowOfItsResourceWithTheAssistantGreyed) {
  const std::string frame = Launch(true);
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool(At(kHelpMenuX, kMenuBarY) + "click 1");
  const std::string menu = desktop_->WaitForPopup();
  ASSERT_FALSE(menu.empty()) << "no Help menu";
  Xdotool("mousemove 600 600");
  EXPECT_EQ(GoldenPart("180x185+236+18", "help_menu", GOLDEN_DIR "/help_menu.png"), "0");
  Xdotool("key Escape");
  EXPECT_TRUE(desktop_->WaitForWindowGone(menu));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

TEST_F(ProgramDesktop, ALostDisplayEndsTheProgramWithOneLineAndStatusOne) {
  const std::string frame = Launch(true);
  ASSERT_FALSE(frame.empty()) << "no main window";
  MakeAChange();
  const std::string display = desktop_->display();
  // It ends of itself: a program that waited on the lost display would
  // still run when the wait gives up.
  desktop_->StopScreen();
  EXPECT_EQ(desktop_->WaitForExit(300), 1) << ProgramOutput();
  EXPECT_EQ(Count("quendar: the connection to the display " + display + " was lost; the program ends\n"), 1)
      << ProgramOutput();
}

TEST_F(ProgramDesktop, SigtermEndsTheProgramAtOnceEvenWithTheSaveQuestionOnScreen) {
  for (const bool question : {false, true}) {
    SCOPED_TRACE(question ? "with the save question" : "at rest");
    MakeFolder("program_desktop");
    const std::string frame = Launch();
    ASSERT_FALSE(frame.empty()) << "no main window";
    if (question) {
      MakeAChange();
      Xdotool("windowfocus --sync " + frame + " key alt+F4");
      ASSERT_FALSE(desktop_->WaitForShownWindow("^Quendar$", 100, frame).empty()) << "no save question";
    }
    // Ended by the signal itself, the question or not: a program that
    // caught it and asked would still run when the wait gives up.
    kill(desktop_->pid(), SIGTERM);
    EXPECT_EQ(desktop_->WaitForExit(300), 128 + SIGTERM) << ProgramOutput();
  }
}

}  // namespace
