// The Rotate tool in the 3D program on a virtual X server, driven by
// xdotool: a click on the sample's text with the Selection tool selects it,
// the palette's Rotate button shows the axis gizmo, a drag of its X handle
// shows the turned outline, Esc before the release puts the picture back
// exactly, and a drag let go turns the text.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// The view's part of a capture of the main window.
constexpr const char* kView = "476x355+86+86";

std::string Windows(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

int DifferingPixels(const fs::path& a, const fs::path& b) {
  const std::string answer = Capture("convert '" + a.string() + "' -crop " + kView + " +repage miff:- | compare -metric AE - '" +
                                     b.string() + "[" + kView + "]' null: 2>&1");
  return std::atoi(answer.c_str());
}

// The pure red pixel farthest right in the view: the X axis' line ends
// there, at the edge of its handle box.
bool RightmostRed(const fs::path& shot, int* x, int* y) {
  std::istringstream text(Capture("convert '" + shot.string() + "' -crop " + kView +
                                  " -depth 8 txt:- | grep -i '#FF0000 ' | sed 's/^\\([0-9]*\\),\\([0-9]*\\):.*/\\1 \\2/'"));
  bool found = false;
  for (int px, py; text >> px >> py;) {
    if (!found || px > *x) *x = px, *y = py;
    found = true;
  }
  return found;
}

class RotateDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "rotate_desktop";
    fs::remove_all(folder_);
    install_ = folder_ / "install";
    qndtest::CopyInstall(QND_TORVEX_INSTALL, install_);
    fs::remove(install_ / "3dtorvex.prf");
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  // The pointer to a point of the main window.
  std::string At(int x, int y) const {
    return "mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y);
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_, install_;
  std::string window_;
};

TEST_F(RotateDesktop, TheXHandleTurnsTheSelectedTextAndEscPutsThePictureBack) {
  qndtest::ProgramStart start{
      .program = (install_ / "3dtorvex").string(),
      .arguments = {Windows(install_ / "PROJECTS" / "Sample.3dt")},
      .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                      {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
      .folder = install_};
  ASSERT_TRUE(desktop_->Start(start));
  window_ = desktop_->WaitForWindow("^Zeltran 3D TORVEX! - Sample.3dt$", 300);
  ASSERT_FALSE(window_.empty()) << "no main window";
  const std::string catalog = desktop_->WaitForWindow("^Object Catalog$", 200);
  ASSERT_FALSE(catalog.empty()) << "the first run floats the catalog";
  Xdotool("windowmove --sync " + catalog + " 20 560");
  // The sample opened renders into the view, then shows it still.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "opened.png"));

  // The text selected with the Selection tool, then the Rotate tool chosen.
  Xdotool(At(293, 238) + " click 1 " + At(13, 139) + " click 1 " + At(593, 413));
  const fs::path gizmo = folder_ / "gizmo.png";
  int x = 0, y = 0;
  ASSERT_TRUE(desktop_->WaitForShot(
      window_, gizmo, [&](const fs::path& shot) { return RightmostRed(shot, &x, &y); }, "the X axis in red"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, gizmo));
  ASSERT_TRUE(RightmostRed(gizmo, &x, &y)) << "no X axis in red";
  // The X handle's box begins where its red line ends; view to window.
  const int handleX = x + 86 + 10, handleY = y + 86;

  // A drag shows the outline; Esc before the release puts everything back.
  Xdotool(At(handleX, handleY) + " mousedown 1 " + At(handleX + 25, handleY) + " " + At(handleX + 60, handleY));
  const fs::path dragging = folder_ / "dragging.png";
  desktop_->WaitForShot(
      window_, dragging, [&](const fs::path& shot) { return DifferingPixels(gizmo, shot) > 500; }, "the outline");
  Xdotool("key Escape mouseup 1 " + At(593, 413));
  const fs::path escaped = folder_ / "escaped.png";
  desktop_->WaitForShot(
      window_, escaped, [&](const fs::path& shot) { return DifferingPixels(gizmo, shot) == 0; }, "the picture back");
  EXPECT_GT(DifferingPixels(gizmo, dragging), 500) << "the turned outline while dragging";
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, escaped));
  EXPECT_EQ(DifferingPixels(gizmo, escaped), 0) << "Esc leaves the picture as it was";

  // Let go, the text turns and the gizmo shows its new axes.
  Xdotool(At(handleX, handleY) + " mousedown 1 " + At(handleX + 25, handleY) + " " + At(handleX + 60, handleY) +
          " mouseup 1 " + At(593, 413));
  const fs::path turned = folder_ / "turned.png";
  desktop_->WaitForShot(
      window_, turned, [&](const fs::path& shot) { return DifferingPixels(gizmo, shot) > 1000; }, "the text turned");
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, turned));
  EXPECT_GT(DifferingPixels(gizmo, turned), 1000) << "the text turned";
}

}  // namespace
