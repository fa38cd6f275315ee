// The Stretch tool in the 3D program on a virtual X server, driven by
// xdotool: the sample's text selected, the palette's Stretch button, a drag
// of the X handle 100 pixels right shows the stretched outline, and the
// release leaves the text half as wide again from its left side, as
// reviewed.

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
constexpr const char* kStretchView = "476x355+86+86";

std::string WindowsPath(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// The X axis' line ends at its handle box: its farthest-right pure red pixel.
bool XAxisEnd(const fs::path& shot, int* x, int* y) {
  std::istringstream text(Capture("convert '" + shot.string() + "' -crop " + kStretchView +
                                  " -depth 8 txt:- | grep -i '#FF0000 ' | sed 's/^\\([0-9]*\\),\\([0-9]*\\):.*/\\1 \\2/'"));
  bool found = false;
  for (int px, py; text >> px >> py;) {
    if (!found || px > *x) *x = px, *y = py;
    found = true;
  }
  return found;
}

class StretchDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "stretch_desktop";
    fs::remove_all(folder_);
    install_ = folder_ / "install";
    qndtest::CopyInstall(QND_TORVEX_INSTALL, install_);
    fs::remove(install_ / "3dtorvex.prf");
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  std::string At(int x, int y) const {
    return "mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y);
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_, install_;
  std::string window_;
};

TEST_F(StretchDesktop, TheXHandleDraggedRightStretchesTheTextFromItsLeftSide) {
  qndtest::ProgramStart start{
      .program = (install_ / "3dtorvex").string(),
      .arguments = {WindowsPath(install_ / "PROJECTS" / "Sample.3dt")},
      .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                      {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
      .folder = install_};
  ASSERT_TRUE(desktop_->Start(start));
  window_ = desktop_->WaitForWindow("^Zeltran 3D TORVEX! - Sample.3dt$", 300);
  ASSERT_FALSE(window_.empty()) << "no main window";
  const std::string catalog = desktop_->WaitForShownWindow("^Object Catalog$", 200);
  ASSERT_FALSE(catalog.empty()) << "the first run floats the catalog";
  Xdotool("windowmove --sync " + catalog + " 20 560");
  // The sample opened renders into the view, then shows it still.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "opened.png"));

  // The text selected, then the Stretch tool chosen: its gizmo shows.
  Xdotool(At(293, 238) + " click 1 " + At(13, 115) + " click 1 " + At(593, 413));
  const fs::path gizmo = folder_ / "gizmo.png";
  int x = 0, y = 0;
  ASSERT_TRUE(desktop_->WaitForShot(
      window_, gizmo, [&](const fs::path& taken) { return XAxisEnd(taken, &x, &y); }, "the X axis in red"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, gizmo));
  ASSERT_TRUE(XAxisEnd(gizmo, &x, &y)) << "no X axis in red";
  const int handleX = x + 86 + 10, handleY = y + 86;

  Xdotool(At(handleX, handleY) + " mousedown 1 " + At(handleX + 50, handleY) + " " + At(handleX + 100, handleY));
  const fs::path dragging = folder_ / "dragging.png";
  // The stretched outline over the text while the button is held.
  const auto changed = [&](const fs::path& taken) {
    return std::atoi(Capture("convert '" + taken.string() + "' -crop " + kStretchView +
                             " +repage miff:- | compare -metric AE - '" + gizmo.string() + "[" + kStretchView +
                             "]' null: 2>&1")
                         .c_str());
  };
  desktop_->WaitForShot(window_, dragging, [&](const fs::path& taken) { return changed(taken) > 500; }, "the outline");
  EXPECT_GT(changed(dragging), 500) << "the outline while dragging";
  Xdotool("mouseup 1 " + At(593, 413));
  // A golden written again is taken of the stretched text once the view is still.
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "still.png"));
  }

  const fs::path shot = folder_ / "stretched.png";
  const fs::path view = folder_ / "stretched_view.png";
  const fs::path golden = fs::path(QND_TOOLS_GOLDEN_DIR) / "stretch_hello.png";
  std::string psnr;
  const auto golden_like = [&](const fs::path& taken) {
    Capture("convert '" + taken.string() + "' -crop " + kStretchView + " +repage '" + view.string() + "'");
    if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(view, golden, fs::copy_options::overwrite_existing);
    psnr = Capture("compare -metric PSNR '" + view.string() + "' '" + golden.string() + "' null: 2>&1");
    return psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0;
  };
  EXPECT_TRUE(desktop_->WaitForShot(window_, shot, golden_like, "stretch_hello.png")) << psnr;
}

}  // namespace
