// The program on a virtual X server with the sdl backend, driven by xdotool
// alone: a click on the view-switch button of the Outline shows the outline
// with its own bars and layer tabs, as a reviewed golden picture of the
// screen shows them.
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(TabViewOnScreen, TheOutlineButtonSwitchesTheView) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "tabview_screen";
  std::filesystem::create_directories(folder / "config");
  const std::string display = "DISPLAY=" + screen.display() + " ";
  const std::string shot = (folder / "outline.png").string();
  // The window opens maximised on the 1024 x 768 screen: the tabbed view
  // lies right of the Tools bar (23 pixels) and its bottom strip above the
  // status bar, the Outline button second in it.
  // Waits until two captures a quarter second apart agree: the screen has
  // settled.
  const std::string settle = "for i in $(seq 40); do " + display + "import -window root '" + shot +
                             ".1.png'; sleep 0.25; " + display + "import -window root '" + shot +
                             "'; [ \"$(compare -metric AE '" + shot + ".1.png' '" + shot +
                             "' null: 2>&1)\" = 0 ] && break; done; ";
  const std::string script =
      "cd '" + folder.string() + "' && " + display + "QND_DISPLAY=sdl QND_AUDIO=null QND_CONFIG_DIR='" +
      (folder / "config").string() + "' timeout 60 '" QUENDAR_EXE "' > '" + (folder / "quendar.out").string() +
      "' 2>&1 & program=$!; " + display +
      "timeout 30 xdotool search --sync --name '^Quendar' windowfocus --sync mousemove 500 400; " + settle +
      display + "xdotool mousemove 47 739 sleep 0.3 click 1 sleep 0.3 mousemove 500 400; " + settle + display +
      "xdotool search --name '^Quendar' windowfocus --sync key alt+F4; wait $program; echo exit=$?";
  const std::string output = qndtest::Capture(script);
  if (output.find("exit=77") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_NE(output.find("exit="), std::string::npos) << output;
  EXPECT_EQ(output.find("exit=124"), std::string::npos) << "Alt+F4 did not close the program: " << output;
  ASSERT_TRUE(std::filesystem::exists(shot)) << output;
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/outline_screen.png"), "0");
}

}  // namespace
