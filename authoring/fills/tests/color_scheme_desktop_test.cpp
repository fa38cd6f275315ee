// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: a right click on the slide's background
// offers Color Scheme..., whose dialog shows the slide's scheme as
// "[Current]"; Apply To All gives it to the presentation and every slide,
// and Ctrl+S saves it (the saved file's dump against a reviewed golden). A
// damaged file in the colour-scheme folder is left out of the library and
// named in one message before the dialog shows.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using qndtest_quendar::At;

// An empty place of the first slide's background on the 1024 x 768 screen.
constexpr int kBackgroundX = 300, kBackgroundY = 650;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ColorSchemeDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("color_scheme_desktop");
    // The program's colour-scheme folder is the test's own, holding one damaged file.
    const fs::path schemes = folder_ / "schemes";
    fs::create_directories(schemes);
    std::ofstream(schemes / "Broken.QCS") << "not a colour scheme";
    std::string windows = "C:" + schemes.string();
    std::string quoted;
    for (char c : windows) quoted += c == '/' ? std::string("\\\\") : std::string(1, c);
    fs::create_directories(folder_ / "config");
    std::ofstream(folder_ / "config" / "registry-local-machine.txt")
        << "QNDREG 1\n[Software\\Quendar\\Quendar\\5.0\\Directories]\n\"ColorSchemes\"=sz:\"" << quoted
        << "\\\\\"\n";
  }
};

TEST_F(ColorSchemeDesktop, ApplyToAllFromTheSlidesMenuReachesTheSavedFile) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  Xdotool("windowfocus --sync " + frame + " " + At(kBackgroundX, kBackgroundY) + "click 3");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no context menu";
  Settled("root", "menu");
  Xdotool("key o");
  // One message names the damaged file; the dialog follows once it is closed.
  const std::string message = desktop_->WaitForShownWindow("^Quendar$", 300, frame);
  ASSERT_FALSE(message.empty()) << "no message for the damaged file; shown:\n" << desktop_->ShownWindowNames();
  Xdotool("windowfocus --sync " + message + " key Return");
  const std::string dialog = desktop_->WaitForShownWindow("^Color Scheme$", 300, frame);
  EXPECT_TRUE(desktop_->Windows("^Quendar$", true).empty()) << "a second message";
  ASSERT_FALSE(dialog.empty()) << "Color Scheme... showed no dialog";
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png"));
  EXPECT_EQ(GoldenScreen(dialog, "dialog_golden", Golden("color_scheme_desktop.png")), "0");
  const std::string original = Text(sample_);
  Xdotool("windowfocus --sync " + dialog + " key alt+a");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Color Scheme$", true).empty(); },
                                 std::chrono::seconds(30)))
      << "Apply To All left the dialog open";
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return Text(sample_) != original; }, std::chrono::seconds(30)))
      << "Ctrl+S saved nothing";
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(sample_));
  const std::string dump = Dump(sample_);
  if (std::getenv("QND_UPDATE_GOLDEN")) std::ofstream(Golden("color_scheme_desktop_saved.txt")) << dump;
  EXPECT_EQ(dump, Text(Golden("color_scheme_desktop_saved.txt")));
  EXPECT_NE(dump.find("[Current]"), std::string::npos) << "the scheme given to every slide";
}

}  // namespace
