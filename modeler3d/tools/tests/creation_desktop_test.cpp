// The shape tools in the 3D program on a virtual X server, driven by
// xdotool: over the sample's text the palette's Sphere button and a drag
// make a sphere, the Star button, a drag and a click make a star; the
// window matches its reviewed picture and the saved model holds both.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

std::string Windows(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

class CreationDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "creation_desktop";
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
  std::string At(int x, int y) const {
    return "mousemove --window " + window_ + " --sync " + std::to_string(x) + " " + std::to_string(y);
  }
  // A drag with the left button through a point half way.
  std::string Drag(int x0, int y0, int x1, int y1) const {
    return At(x0, y0) + " sleep 0.3 mousedown 1 sleep 0.3 " + At((x0 + x1) / 2, (y0 + y1) / 2) + " sleep 0.3 " +
           At(x1, y1) + " sleep 0.3 mouseup 1 sleep 0.5";
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_, install_;
  std::string window_;
};

TEST_F(CreationDesktop, ASphereAndAStarAreDraggedIntoTheScene) {
  qndtest::ProgramStart start{
      .program = (install_ / "3dtorvex").string(),
      .arguments = {Windows(install_ / "PROJECTS" / "Sample.3dt")},
      .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                      {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
      .folder = install_};
  ASSERT_TRUE(desktop_->Start(start));
  window_ = desktop_->WaitForWindow("^Zeltran 3D TORVEX!", 300);
  ASSERT_FALSE(window_.empty()) << "no main window";
  const std::string catalog = desktop_->WaitForWindow("^Object Catalog$", 200);
  if (!catalog.empty()) Xdotool("windowmove --sync " + catalog + " 20 560");
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  // The Sphere button, a drag over the H; the Star button, a drag over the
  // last o and a click that sets its inner corners.
  Xdotool(At(13, 314) + " sleep 0.3 click 1 sleep 0.5");
  Xdotool(Drag(240, 250, 280, 250));
  Xdotool(At(13, 248) + " sleep 0.3 click 1 sleep 0.5");
  Xdotool(Drag(405, 290, 445, 290));
  Xdotool(At(425, 290) + " sleep 0.3 click 1 sleep 0.5");
  // Back to the Selection tool, the pointer out of the way.
  Xdotool(At(13, 96) + " sleep 0.3 click 1 sleep 0.5 " + At(600, 455) + " sleep 1.5");
  const fs::path made = folder_ / "made.png";
  Shoot(made);
  const fs::path golden = fs::path(CREATION_GOLDEN_DIR) / "sphere_and_star.png";
  if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(made, golden, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(fs::exists(golden)) << "no reviewed picture: run with QND_UPDATE_GOLDEN=1 and review it";
  // PSNR in decibels; "inf" for identical pictures.
  const std::string psnr = Capture("compare -metric PSNR '" + made.string() + "' '" + golden.string() + "' null: 2>&1");
  EXPECT_TRUE(psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0) << "PSNR " << psnr;

  // Saved, the model holds a sphere and a star.
  Xdotool("key --window " + window_ + " ctrl+s sleep 2");
  const std::string names = Capture("strings -n 4 '" + (install_ / "PROJECTS" / "Sample.MDL").string() + "'");
  EXPECT_NE(names.find("Sphere"), std::string::npos) << names;
  EXPECT_NE(names.find("Star"), std::string::npos) << names;
}

}  // namespace
