// quendar on a virtual X server with the sdl backend, driven by xdotool
// alone, with a settings folder of its own: the Standard bar dragged by a
// separator to the bottom edge docks there, the Resources pane shown with
// Ctrl+R is rolled up by a double click on its caption, Alt+F4 ends the
// program, and the next start shows both again as they were (the window
// against a reviewed golden picture); a damaged presentation dropped on the
// window from the desktop (the XDND exchange of xdnd_drop_source.cpp) gives
// one message naming it and leaves the open presentation as it was.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "app_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

class MainWndDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "main_wnd_desktop";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fixture_ = (folder_ / "talk.qsd").string();
    qndtest_app::WriteFixture(fixture_, 3);
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  std::string WaitForWindow(const std::string& name, int tenths = 300) const {
    return desktop_->WaitForWindow(name, tenths);
  }
  // The window's top left corner and width on the screen.
  std::tuple<int, int, int> Geometry(const std::string& window) const {
    std::istringstream text(Xdotool("getwindowgeometry --shell " + window));
    int x = -1, y = -1, width = -1;
    for (std::string line; std::getline(text, line);) {
      if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
      if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    }
    return {x, y, width};
  }
  void Launch() {
    ASSERT_TRUE(desktop_->Start({.program = QUENDAR_EXE,
                                 .arguments = {"C:" + fixture_},
                                 .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                                                 {"QND_UNATTENDED", "1"},
                                                 {"LSAN_OPTIONS", "detect_leaks=0"}},
                                 .errors = folder_ / "program.txt"}));
  }
  int WaitForExit() { return desktop_->WaitForExit(300); }
  // The screen, once two captures a little apart agree.
  fs::path SettledScreen(const std::string& name) const {
    return desktop_->SettledScreen(folder_ / (name + ".png"));
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_;
  std::string fixture_;
};

TEST_F(MainWndDesktop, TheDockedBarAndTheRolledPaneComeBackAfterAltF4) {
  Launch();
  std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  SettledScreen("first");

  // The Standard bar, maximised at the top left, picked up by the separator
  // after its Save button and let go at the bottom edge.
  // Each step once the screen shows what the one before did.
  for (const char* step : {"mousemove 74 47 mousedown 1", "mousemove 120 200", "mousemove 400 600",
                           "mousemove 400 765", "mouseup 1"}) {
    Xdotool(step);
    SettledScreen("step");
  }
  // Ctrl+R shows the Resources pane; a double click on its caption rolls it up.
  bool shown = false;
  for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
    Xdotool("windowfocus --sync " + frame + " key ctrl+r");
    shown = !WaitForWindow("^Resources$", 30).empty();
  }
  ASSERT_TRUE(shown) << "no Resources pane";
  const std::string pane = WaitForWindow("^Resources$");
  // The roll button at the right end of the pane's caption; then a click in
  // the slide editor gives the main window the focus again.
  const auto [px, py, pw] = Geometry(pane);
  Xdotool("mousemove " + std::to_string(px + pw - 26) + " " + std::to_string(py + 7) +
          " mousedown 1 sleep 0.1 mouseup 1");
  SettledScreen("rolled");
  Xdotool("mousemove 700 400 mousedown 1 sleep 0.1 mouseup 1");
  const fs::path before = SettledScreen("before");

  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);

  Launch();
  frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window the second time";
  ASSERT_FALSE(WaitForWindow("^Resources$").empty()) << "the pane came back";
  // The pointer over the slide editor again, where the rulers mark it.
  Xdotool("mousemove 700 401");
  SettledScreen("marked");
  Xdotool("mousemove 700 400");
  const fs::path after = SettledScreen("after");
  EXPECT_EQ(Capture("compare -metric AE '" + before.string() + "' '" + after.string() + "' null: 2>&1"), "0")
      << "the second start shows what the first one left";
  // What the two restored things look like: the rolled-up pane's caption
  // and the bottom row with the Standard bar.
  const fs::path parts = folder_ / "restored.png";
  Capture("convert '" + after.string() + "' \\( -clone 0 -crop 400x15+33+92 +repage \\) \\( -clone 0 -crop "
          "1024x19+0+727 +repage \\) -delete 0 -background white -append '" + parts.string() + "'");
  EXPECT_EQ(qndtest::GoldenDifference(parts.string(), GOLDEN_DIR "/main_wnd_restored.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(MainWndDesktop, ADamagedPresentationDroppedOnTheWindowGivesOneMessageNamingIt) {
  const std::string damaged = (folder_ / "damaged.qsd").string();
  qndtest_app::WriteFixture(damaged, 3);
  fs::resize_file(damaged, fs::file_size(damaged) * 2 / 3);
  const std::string before = qndtest_app::Bytes(fixture_);
  Launch();
  const std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  SettledScreen("start");
  // The pointer over the slide editor, where the desktop delivers the drop.
  Xdotool("mousemove 600 400");
  SettledScreen("pointed");
  EXPECT_EQ(desktop_->Shell("'" XDND_DROP_SOURCE "' " + frame + " 600 400 '" + damaged + "'; echo $?"), "0\n");
  SettledScreen("dropped");
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
  // Unattended, each box is a line on the program's error output.
  std::ifstream out(folder_ / "program.txt");
  int naming = 0;
  std::string lines;
  for (std::string line; std::getline(out, line);) {
    lines += line + "\n";
    if (line.find("damaged.qsd") != std::string::npos) ++naming;
  }
  EXPECT_EQ(naming, 1) << lines;
  EXPECT_NE(lines.find("damaged.qsd is not a valid resource here."), std::string::npos) << lines;
  EXPECT_EQ(lines.find("Save changes"), std::string::npos) << "the open document stayed unmodified: " << lines;
  EXPECT_TRUE(qndtest_app::Bytes(fixture_) == before);
}

}  // namespace
