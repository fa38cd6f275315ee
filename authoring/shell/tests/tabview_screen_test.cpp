// The program on a virtual X server with the sdl backend, driven by xdotool
// alone: on the bundled sample, a click on the view-switch button of the
// Outline shows the outline with its own bars and layer tabs, as a reviewed
// golden picture of the screen shows them.
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(TabViewOnScreen, TheOutlineButtonSwitchesTheView) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
  qndtest::DesktopProgram desktop;
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "tabview_screen";
  std::filesystem::create_directories(folder / "config");
  const std::filesystem::path shot = folder / "outline.png";
  const std::filesystem::path log = folder / "quendar.out";
  std::filesystem::remove(log);
  // On the sample, so that no start-up question covers the window.
  const std::filesystem::path sample = folder / "Sample.qsd";
  std::filesystem::copy_file(QND_SAMPLE, sample, std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(desktop.Start({.program = QUENDAR_EXE,
                             .arguments = {sample.string()},
                             .environment = {{"QND_AUDIO", "null"}, {"QND_CONFIG_DIR", (folder / "config").string()}},
                             .folder = folder,
                             .errors = log,
                             .output = log}));
  // The window opens maximised on the 1024 x 768 screen: the tabbed view
  // lies right of the Tools bar (23 pixels) and its bottom strip above the
  // status bar, the Outline button second in it.
  const std::string frame = desktop.WaitForWindow("^Quendar", 300);
  if (frame.empty() && desktop.WaitForExit(1) == 77) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_FALSE(frame.empty()) << "no main window";
  desktop.Xdotool("windowfocus --sync " + frame + " mousemove 500 400");
  // Waits until two captures a quarter second apart agree: the screen has
  // settled.
  desktop.SettledScreen(shot, 250ms);
  desktop.Xdotool("mousemove 47 739 click 1 mousemove 500 400");
  desktop.SettledScreen(shot, 250ms);
  desktop.Xdotool("search --name '^Quendar' windowfocus --sync key alt+F4");
  EXPECT_GE(desktop.WaitForExit(600), 0) << "Alt+F4 did not close the program";
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot.string(), std::string(GOLDEN_DIR) + "/outline_screen.png"), "0");
}

}  // namespace
