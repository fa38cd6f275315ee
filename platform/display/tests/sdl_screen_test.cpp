// The sdl backend on a virtual X server shows exactly the pixels the layer
// painted: the screen captured by ImageMagick matches the snapshots of the
// windows and the layer's own composed screen, overlaps included.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qndtest::Capture;

TEST(SdlScreen, WindowsOnTheRealScreenMatchTheirSnapshots) {
  QND_REQUIRE_PROGRAMS("Xvfb", "import", "compare");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";

  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/sdl_screen";
  std::filesystem::create_directories(folder);
  const std::string run = "DISPLAY=" + screen.display() + " QND_DISPLAY=sdl timeout 60 '" QND_SDL_PROBE "' '" +
                          folder + "'; echo exit=$?";
  const std::string output = Capture(run);
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;

  std::ifstream places(folder + "/places.txt");
  std::string name;
  int x, y, width, height, places_seen = 0, snapshots = 0;
  while (places >> name >> x >> y >> width >> height) {
    SCOPED_TRACE(name);
    const std::string crop = folder + "/" + name + "_on_screen.png";
    const std::string geometry =
        std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
    ASSERT_EQ(Capture("convert '" + folder + "/screen.png' -crop " + geometry + " +repage '" + crop + "'"), "");
    EXPECT_EQ(Capture("identify -format '%w %h' '" + crop + "'"), std::to_string(width) + " " + std::to_string(height));
    const std::string snapshot = folder + "/" + name + ".png";
    if (std::filesystem::exists(snapshot)) {
      EXPECT_EQ(Capture("compare -metric AE '" + crop + "' '" + snapshot + "' null:"), "0");
      ++snapshots;
    }
    // Stacking included: where windows overlap, the same one shows.
    const std::string composed = folder + "/" + name + "_composed.png";
    ASSERT_EQ(Capture("convert '" + folder + "/composed.png' -crop " + geometry + " +repage '" + composed + "'"), "");
    EXPECT_EQ(Capture("compare -metric AE '" + crop + "' '" + composed + "' null:"), "0");
    ++places_seen;
  }
  EXPECT_EQ(places_seen, 3);
  EXPECT_EQ(snapshots, 2);
}

}  // namespace
