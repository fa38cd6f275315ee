// The program's dialog controls on a virtual X server with the sdl backend,
// driven by xdotool alone: a length typed in points shows in inches once
// the user moves on, the amount steps by the arrow key, and a scheme colour
// is picked from the colour button's flyout by the mouse; and the dialog's
// headless picture against a reviewed golden image.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using qndtest::Capture;

TEST(ControlsOnScreen, TypedLengthSteppedAmountAndPickedColour) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
  qndtest::VirtualScreen screen;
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
      display + "xdotool sleep 0.2 key Tab sleep 0.2 key Up sleep 0.2 key Tab sleep 0.2 key space; " +
      // The flyout tells where its cell lies; the mouse picks it there.
      "for i in $(seq 100); do grep -q FLYOUT '" + out + "' && break; sleep 0.1; done; " +
      "set -- $(grep FLYOUT '" + out + "'); " + display + "xdotool mousemove $2 $3 sleep 0.3 click 1 sleep 0.5; " +
      display + "xdotool search --name '^Controls Probe$' windowfocus --sync sleep 0.3 key Return; "
      "wait $probe; echo exit=$?; cat '" + out + "'";
  const std::string output = Capture(script);
  if (output.find("exit=77") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  EXPECT_NE(output.find("length=[0.5\"]"), std::string::npos) << output;
  EXPECT_NE(output.find("amount=[2%]"), std::string::npos) << output;
  // The cell picked holds scheme entry 5, named in the colour's top byte.
  const size_t scheme = output.find("SCHEME5 ");
  ASSERT_NE(scheme, std::string::npos) << output;
  EXPECT_NE(output.find("color=" + output.substr(scheme + 8, 8)), std::string::npos) << output;
}

TEST(ControlsOnScreen, HeadlessDialogMatchesGoldenImage) {
  QND_REQUIRE_PROGRAMS("compare");
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "controls_golden";
  std::filesystem::create_directories(folder);
  const std::string snapshot = (folder / "controls_probe.png").string();
  const std::string golden = std::string(GOLDEN_DIR) + "/controls_probe.png";
  const std::string output = Capture("QND_DISPLAY=headless QND_CONFIG_DIR='" + folder.string() + "' timeout 60 '" CONTROLS_PROBE
                                     "' --snapshot '" + snapshot + "'; echo exit=$?");
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(Capture("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";
}

}  // namespace
