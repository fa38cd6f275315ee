// The open dialog on a real (virtual) X screen with the sdl backend: a
// file name typed by xdotool's synthetic keys and Enter come back as the
// chosen path.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qndtest::Capture;

TEST(FileDialogOnScreen, TypedNameAndEnterReturnThePath) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
  qndtest::VirtualScreen screen;
  ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";

  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "on_screen";
  std::filesystem::create_directories(folder);
  for (const char* name : {"alpha.txt", "beta.txt"}) std::ofstream(folder / name) << "x";

  const std::string display = "DISPLAY=" + screen.display();
  const std::string out = (folder / "probe.out").string();
  // The probe runs in the background; xdotool waits for its window, gives
  // it the keyboard focus and types into it: the keys wait in the queue
  // until the dialog's one thread reads them.
  const std::string script =
      display + " QND_DISPLAY=sdl timeout 60 '" FILE_DIALOG_PROBE "' '" + folder.string() + "' > '" + out +
      "' 2>&1 & probe=$!; " + display +
      " timeout 30 xdotool search --sync --onlyvisible --name '^Probe Open$' windowfocus --sync type --delay 40 "
      "beta.txt; " +
      display + " xdotool key Return; wait $probe; echo exit=$?; cat '" + out + "'";
  const std::string output = Capture(script);
  if (output.find("exit=77") != std::string::npos) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_NE(output.find("exit=0"), std::string::npos) << output;
  const std::string path = "C:" + (folder / "beta.txt").string();
  std::string windows_path = path;
  for (char& c : windows_path) c = c == '/' ? '\\' : c;
  EXPECT_NE(output.find("chosen=" + windows_path + " "), std::string::npos) << output;
}

}  // namespace
