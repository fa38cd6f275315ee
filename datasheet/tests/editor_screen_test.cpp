// The editor on a real screen: under a virtual X server with the sdl
// backend, the window on the screen shows exactly the reviewed golden
// image of the headless editor.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qndtest::Capture;

TEST(EditorScreen, TheWindowOnScreenMatchesTheGoldenImage) {
  QND_REQUIRE_PROGRAMS("Xvfb", "import", "compare", "convert");
  qndtest::DesktopProgram desktop;
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/editor_screen";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "/config");
  const std::string log = folder + "/log";
  ASSERT_TRUE(desktop.Start({.program = EDITOR_SCREEN_PROBE,
                             .arguments = {folder},
                             .environment = {{"QND_CONFIG_DIR", folder + "/config"}},
                             .errors = log,
                             .output = log}));
  ASSERT_EQ(desktop.WaitForExit(600), 0) << Capture("cat '" + log + "'");

  std::ifstream place(folder + "/place.txt");
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(place >> x >> y >> width >> height);
  const std::string crop = folder + "/on_screen.png";
  const std::string geometry =
      std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
  ASSERT_EQ(Capture("convert '" + folder + "/screen.png' -crop " + geometry + " +repage '" + crop + "'"), "");
  const std::string golden = std::string(DSH_GOLDEN_DIR) + "/editor_3x3.png";
  EXPECT_EQ(Capture("compare -metric AE '" + crop + "' '" + golden + "' null:"), "0");
  EXPECT_EQ(Capture("compare -metric AE '" + folder + "/window.png' '" + golden + "' null:"), "0");
}

}  // namespace
