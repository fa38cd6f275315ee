// quendar on the bundled sample under a virtual X server with the sdl
// backend and a fresh settings folder, driven by xdotool alone: Define
// Browsers adds a recording browser by name and program, the Preview in
// Browser submenu chooses it, and Preview starts it on the exported start
// page, which headless Chromium shows as a reviewed golden picture; after a
// restart the submenu still lists the browser, checked.
#include <qndtest/desktop_program.h>
#include <qndtest/headless_chromium.h>
#include <qndtest/outside_tools.h>

#include "quendar_desktop.h"
#include "recording_browser.h"

namespace {

namespace fs = std::filesystem;
using qndtest_web::Lines;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class PreviewDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "chromium");
    MakeFolder("preview_desktop");
    browser_ = std::make_unique<qndtest_web::RecordingBrowser>(folder_);
  }
  // The keys typed into the frame, then the screen settled.
  void Keys(const std::string& frame, const std::string& keys) const {
    Step("windowfocus --sync " + frame + " key --delay 120 " + keys);
  }
  void Quit(const std::string& frame) {
    Xdotool("windowfocus --sync " + frame + " key alt+F4");
    EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
  }

  std::unique_ptr<qndtest_web::RecordingBrowser> browser_;
};

TEST_F(PreviewDesktop, ADefinedBrowserShowsThePreviewAndStaysChosenAfterARestart) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");
  // Tools, Preview In Browser, Define Browsers.
  Keys(frame, "alt+t b d");
  const std::string dialog = desktop_->WaitForShownWindow("^Preview Browsers$", 300);
  ASSERT_FALSE(dialog.empty()) << desktop_->ShownWindowNames();
  Step("key alt+a");
  const std::string prompter = desktop_->WaitForShownWindow("^Add Preview Browser$", 300);
  ASSERT_FALSE(prompter.empty()) << desktop_->ShownWindowNames();
  Step("type --delay 60 Recorder");
  Step("key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(prompter));
  // The target edit by its label's letter; Return closes the dialog.
  Step("key alt+b");
  Step("type --delay 30 '" + browser_->Program().string() + "'");
  Step("key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(dialog));
  // The new browser, after the two preview commands and the system's browser;
  // then static pages, and the whole presentation.
  Keys(frame, "alt+t b Down Down Down Return");
  Keys(frame, "alt+t o s");
  Keys(frame, "alt+t b e");
  const Lines arguments = browser_->Recorded(std::chrono::seconds(60));
  ASSERT_EQ(arguments.size(), 1u) << ProgramOutput();
  const std::string& address = arguments[0];
  ASSERT_EQ(address.rfind("file:///", 0), 0u) << address;
  EXPECT_TRUE(fs::is_regular_file(address.substr(7))) << address;
  const fs::path shot = folder_ / "page.png";
  qndtest::Chromium(folder_ / "profile", "--window-size=800,600 --screenshot='" + shot.string() + "' '" + address + "'");
  EXPECT_EQ(qndtest::GoldenDifference(shot.string(), Golden("preview_page.png")), "0");
  Quit(frame);

  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window after the restart";
  Settled("root", "reopened");
  Keys(frame, "alt+t b");
  EXPECT_EQ(GoldenScreen("root", "browsers_menu", Golden("browsers_menu.png")), "0");
  Keys(frame, "Escape Escape");
  Quit(frame);
}

}  // namespace
