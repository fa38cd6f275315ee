// A show played full screen on a virtual X server through the sdl backend:
// the screen shows exactly what the show window holds, and a held Escape
// sent with xdotool ends the show.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/show_screen";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string display = "DISPLAY=" + screen.display() + " ";
  const std::string run = "(" + display + "QND_DISPLAY=sdl timeout 60 '" SHOW_SCREEN_PROBE "' '" + folder + "' > '" +
                          folder + "/log' 2>&1; echo $? > '" + folder + "/exit') &";
  ASSERT_EQ(std::system(run.c_str()), 0);
  ASSERT_TRUE(WaitFor(folder + "/ready", 40)) << Capture("cat '" + folder + "/log'");

  EXPECT_EQ(Capture(display + "import -window root '" + folder + "/screen.png'"), "");
  EXPECT_EQ(Capture("identify -format '%w %h' '" + folder + "/window.png'"), "1024 768");
  EXPECT_EQ(Capture("compare -metric AE '" + folder + "/screen.png' '" + folder + "/window.png' null:"), "0");

  Capture(display + "xdotool keydown Escape; sleep 0.5; " + display + "xdotool keyup Escape");
  ASSERT_TRUE(WaitFor(folder + "/exit", 40));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ifstream exit(folder + "/exit");
  std::string code;
  exit >> code;
  EXPECT_EQ(code, "0") << Capture("cat '" + folder + "/log'");
  EXPECT_TRUE(std::filesystem::exists(folder + "/ended"));
}

}  // namespace
