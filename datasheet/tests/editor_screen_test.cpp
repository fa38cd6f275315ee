// The editor on a real screen: under a virtual X server with the sdl
// backend, the window on the screen shows exactly the reviewed golden
// image of the headless editor.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qndtest::Capture;

TEST(EditorScreen, TheWindowOnScreenMatchesTheGoldenImage) {
  QND_REQUIRE_PROGRAMS("Xvfb", "import", "compare", "convert");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/editor_screen";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "/config");
  const std::string run = "DISPLAY=" + screen.display() + " QND_DISPLAY=sdl QND_CONFIG_DIR='" + folder +
                          "/config' timeout 60 '" EDITOR_SCREEN_PROBE "' '" + folder + "'; echo exit=$?";
  const std::string output = Capture(run);
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;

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
