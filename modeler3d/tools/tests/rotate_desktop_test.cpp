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
#include <thread>

namespace {

namespace fs = std::filesystem;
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
    fs::create_directories(install_);
    fs::copy(QND_TORVEX_INSTALL, install_, fs::copy_options::recursive);
    fs::remove(install_ / "3dtorvex.prf");
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  void Shoot(const fs::path& shot) const { desktop_->Shoot(window_, shot); }
  // The pointer to a point of the main window.
  std::string At(int x, int y) const {
    return "mousemove --window " + window_ + " --sync " + std::to_string(x) + " " + std::to_string(y);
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
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));

  // The text selected with the Selection tool, then the Rotate tool chosen.
  Xdotool(At(293, 238) + " sleep 0.3 click 1 sleep 1");
  Xdotool(At(13, 139) + " sleep 0.3 click 1 sleep 1");
  Xdotool(At(593, 413) + " sleep 1");
  const fs::path gizmo = folder_ / "gizmo.png";
  Shoot(gizmo);
  int x = 0, y = 0;
  ASSERT_TRUE(RightmostRed(gizmo, &x, &y)) << "no X axis in red";
  // The X handle's box begins where its red line ends; view to window.
  const int handleX = x + 86 + 10, handleY = y + 86;

  // A drag shows the outline; Esc before the release puts everything back.
  Xdotool(At(handleX, handleY) + " sleep 0.3 mousedown 1 sleep 0.3 " + At(handleX + 25, handleY) + " sleep 0.3 " +
          At(handleX + 60, handleY) + " sleep 0.8");
  const fs::path dragging = folder_ / "dragging.png";
  Shoot(dragging);
  Xdotool("key Escape sleep 0.5 mouseup 1 sleep 0.3 " + At(593, 413) + " sleep 1");
  const fs::path escaped = folder_ / "escaped.png";
  Shoot(escaped);
  EXPECT_GT(DifferingPixels(gizmo, dragging), 500) << "the turned outline while dragging";
  EXPECT_EQ(DifferingPixels(gizmo, escaped), 0) << "Esc leaves the picture as it was";

  // Let go, the text turns and the gizmo shows its new axes.
  Xdotool(At(handleX, handleY) + " sleep 0.3 mousedown 1 sleep 0.3 " + At(handleX + 25, handleY) + " sleep 0.3 " +
          At(handleX + 60, handleY) + " sleep 0.5 mouseup 1 sleep 0.3 " + At(593, 413) + " sleep 1.5");
  const fs::path turned = folder_ / "turned.png";
  Shoot(turned);
  EXPECT_GT(DifferingPixels(gizmo, turned), 1000) << "the text turned";
}

}  // namespace
