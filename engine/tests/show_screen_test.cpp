// A show played full screen on a virtual X server through the sdl backend:
// the screen shows exactly what the show window holds, and a held Escape
// sent with xdotool ends the show.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using qndtest::Capture;

bool WaitFor(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(ShowScreen, CoversTheScreenAndEndsOnEscape) {
  QND_REQUIRE_PROGRAMS("Xvfb", "import", "compare", "xdotool");
  qndtest::DesktopProgram desktop;
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/show_screen";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string log = folder + "/log";
  ASSERT_TRUE(desktop.Start({.program = SHOW_SCREEN_PROBE, .arguments = {folder}, .errors = log, .output = log}));
  ASSERT_TRUE(WaitFor(folder + "/ready", 40)) << Capture("cat '" + log + "'");

  EXPECT_EQ(desktop.Shell("import -window root '" + folder + "/screen.png'"), "");
  EXPECT_EQ(Capture("identify -format '%w %h' '" + folder + "/window.png'"), "1024 768");
  EXPECT_EQ(Capture("compare -metric AE '" + folder + "/screen.png' '" + folder + "/window.png' null:"), "0");

  // Escape held until the show has seen it and ended.
  desktop.Xdotool("keydown Escape");
  EXPECT_TRUE(WaitFor(folder + "/ended", 20)) << Capture("cat '" + log + "'");
  desktop.Xdotool("keyup Escape");
  EXPECT_EQ(desktop.WaitForExit(400), 0) << Capture("cat '" + log + "'");
  EXPECT_TRUE(std::filesystem::exists(folder + "/ended"));
}

}  // namespace
