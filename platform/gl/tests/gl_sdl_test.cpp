// OpenGL in a real window: on a virtual X server with the sdl backend, what
// SwapBuffers shows on screen is exactly the window the layer keeps, green
// below and blue above.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qndtest::Capture;

TEST(GlSdl, SwappedBuffersShowOnTheRealScreen) {
  QND_REQUIRE_PROGRAMS("Xvfb", "import", "compare");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/gl_sdl";
  std::filesystem::create_directories(folder);
  // The probe's libraries (the X and bus clients, Mesa) keep allocations to
  // the end, so its leak check is off; this test judges the screen.
  const std::string output = Capture("DISPLAY=" + screen.display() +
                                     " QND_DISPLAY=sdl ASAN_OPTIONS=detect_leaks=0 timeout 60 '" QND_GL_SDL_PROBE "' '" +
                                     folder + "'; echo exit=$?");
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  std::ifstream place(folder + "/place.txt");
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(place >> x >> y >> width >> height);
  const std::string crop = folder + "/on_screen.png";
  const std::string geometry =
      std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
  ASSERT_EQ(Capture("convert '" + folder + "/screen.png' -crop " + geometry + " +repage '" + crop + "'"), "");
  EXPECT_EQ(Capture("compare -metric AE '" + crop + "' '" + folder + "/window.png' null:"), "0");
  EXPECT_EQ(Capture("convert '" + crop + "' -format '%[pixel:p{10,70}] %[pixel:p{10,10}]' info:-"),
            "srgb(0,204,0) srgb(0,0,255)");
}

}  // namespace
