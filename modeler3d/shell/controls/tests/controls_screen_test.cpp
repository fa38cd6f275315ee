// The program's controls on a real (virtual) X screen with the sdl backend,
// driven by xdotool: a number typed into the spin edit, a click on a
// thumbnail, the spinner held down. The values are those of the same input
// injected headless, and the screen shows what the headless snapshot shows.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using qndtest::Capture;

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Line(const std::string& out, const std::string& tag) {
  const size_t at = out.find(tag);
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('\n', at) - at);
}

TEST(ControlsOnScreen, RealInputGivesTheInjectedValuesAndPicture) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "convert", "compare");
  const std::string folder = std::string(std::getenv("QND_TEST_TMP")) + "/controls_screen";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string config = "QND_CONFIG_DIR='" + folder + "' ";

  const std::string headless = Capture(config + "QND_DISPLAY=headless '" CONTROLS_PROBE "' headless '" + folder +
                                       "/headless.png' 2>&1; echo exit=$?");
  ASSERT_NE(headless.find("exit=0"), std::string::npos) << headless;
  const std::string expected = Line(headless, "VALUES");
  EXPECT_EQ(expected, "VALUES field=12.0 text=12.0 cells=010 spinner=0.50 spinner_text=[ 0,50]");

  qndtest::DesktopProgram desktop;
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  const std::string out = folder + "/screen.txt";
  ASSERT_TRUE(desktop.Start({.program = CONTROLS_PROBE,
                             .arguments = {"screen"},
                             .environment = {{"QND_CONFIG_DIR", folder}},
                             .errors = out,
                             .output = out}));
  std::string text;
  for (int i = 0; i < 200 && text.find("READY") == std::string::npos && text.find("backend=") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = Read(out);
  }
  if (text.find("backend=") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_NE(text.find("READY"), std::string::npos) << text;
  std::istringstream places(Line(text, "PLACES").substr(7));
  int x, y, w, h, ex, ey, tx, ty, sx, sy;
  places >> x >> y >> w >> h >> ex >> ey >> tx >> ty >> sx >> sy;
  auto at = [](int px, int py) { return "mousemove " + std::to_string(px) + " " + std::to_string(py) + " "; };
  // The button held for half a second, as a hand holds it: the repeat waits
  // about a second, so one step.
  desktop.Xdotool(at(ex, ey) + "click 1 type --delay 60 '12,5'");
  desktop.Xdotool(at(tx, ty) + "click 1 " + at(sx, sy) + "mousedown 1 sleep 0.5 mouseup 1 " + at(x + w - 5, y + h - 5) +
                  "key F2");
  for (int i = 0; i < 100 && Read(out).find("VALUES") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Line(Read(out), "VALUES"), expected) << Read(out);

  desktop.Shoot("root", folder + "/root.png");
  const std::string geometry = std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
                               std::to_string(y);
  Capture("convert '" + folder + "/root.png' -crop " + geometry + " +repage '" + folder + "/screen.png'");
  EXPECT_EQ(Capture("compare -metric AE '" + folder + "/screen.png' '" + folder + "/headless.png' null: 2>&1"), "0");
  desktop.Xdotool("key Escape");
  desktop.WaitForExit(20);
}

}  // namespace
