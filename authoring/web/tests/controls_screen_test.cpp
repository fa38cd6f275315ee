// The program's dialog controls on a virtual X server with the sdl backend,
// driven by xdotool alone: a length typed in points shows in inches once
// the user moves on, the amount steps by the arrow key, the colour button
// keeps its colour, and an effect is chosen from the effect page's list by keys.
#include "display/tests/virtual_screen.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using sdltest::Capture;

TEST(ControlsOnScreen, TypedLengthSteppedAmountAndChosenEffect) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
  sdltest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "controls_screen";
  std::filesystem::create_directories(folder);
  const std::string display = "DISPLAY=" + screen.display() + " ";
  const std::string out = (folder / "probe.out").string();
  const std::string script =
      display + "QND_DISPLAY=sdl QND_CONFIG_DIR='" + folder.string() + "' timeout 60 '" CONTROLS_PROBE "' > '" + out +
      "' 2>&1 & probe=$!; " + display +
      "timeout 30 xdotool search --sync --name '^Controls Probe$' windowfocus --sync sleep 0.5 "
      "type --delay 40 '36 pt'; " +
      display + "xdotool sleep 0.2 key Tab sleep 0.2 key Up sleep 0.2 key Tab sleep 0.2 key Tab sleep 0.2 "
      "key Down sleep 0.2 key Down sleep 0.3 key Return; wait $probe; echo exit=$?; cat '" + out + "'";
  const std::string output = Capture(script);
  if (output.find("exit=77") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  EXPECT_NE(output.find("length=[0.5\"]"), std::string::npos) << output;
  EXPECT_NE(output.find("amount=[2%]"), std::string::npos) << output;
  EXPECT_NE(output.find("color=0000ff"), std::string::npos) << output;
  // The arrow keys moved the effect list off its first entry.
  EXPECT_EQ(output.find("effect=0"), std::string::npos) << output;
  EXPECT_NE(output.find("effect="), std::string::npos) << output;
}

}  // namespace
