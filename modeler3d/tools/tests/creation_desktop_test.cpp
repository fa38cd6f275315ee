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

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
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
    qndtest::CopyInstall(QND_TORVEX_INSTALL, install_);
    fs::remove(install_ / "3dtorvex.prf");
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  std::string At(int x, int y) const {
    return "mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y);
  }
  // A drag with the left button through a point half way.
  std::string Drag(int x0, int y0, int x1, int y1) const {
    return At(x0, y0) + " mousedown 1 " + At((x0 + x1) / 2, (y0 + y1) / 2) + " " + At(x1, y1) + " mouseup 1";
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
  // The sample opened renders into the view, then shows it still.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "opened.png"));
  // Each step once the view has painted the one before: the star's click
  // counts once its drag has ended.
  const auto step = [&](const std::string& steps) {
    Xdotool(steps);
    ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "step.png"));
  };
  // The Sphere button, a drag over the H; the Star button, a drag over the
  // last o and a click that sets its inner corners.
  step(At(13, 314) + " click 1");
  step(Drag(240, 250, 280, 250));
  step(At(13, 248) + " click 1");
  step(Drag(405, 290, 445, 290));
  step(At(425, 290) + " click 1");
  // Back to the Selection tool, the pointer out of the way.
  Xdotool(At(13, 96) + " click 1 " + At(600, 455));
  const fs::path made = folder_ / "made.png";
  const fs::path golden = fs::path(CREATION_GOLDEN_DIR) / "sphere_and_star.png";
  if (std::getenv("QND_UPDATE_GOLDEN") && desktop_->WaitForStillWindow(window_, made))
    fs::copy_file(made, golden, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(fs::exists(golden)) << "no reviewed picture: run with QND_UPDATE_GOLDEN=1 and review it";
  // PSNR in decibels; "inf" for identical pictures.
  std::string psnr;
  const auto golden_like = [&](const fs::path& taken) {
    psnr = Capture("compare -metric PSNR '" + taken.string() + "' '" + golden.string() + "' null: 2>&1");
    return psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0;
  };
  EXPECT_TRUE(desktop_->WaitForShot(window_, made, golden_like, "sphere_and_star.png")) << "PSNR " << psnr;

  // Saved, the model holds a sphere and a star.
  const fs::path model = install_ / "PROJECTS" / "Sample.MDL";
  const auto stamp = [&] {
    std::error_code error;
    return fs::last_write_time(model, error);
  };
  const auto before = stamp();
  Xdotool("key --window " + window_ + " ctrl+s");
  qndtest::WaitUntil([&] { return stamp() != before; }, 10s);
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(model, 10s));
  const std::string names = Capture("strings -n 4 '" + model.string() + "'");
  EXPECT_NE(names.find("Sphere"), std::string::npos) << names;
  EXPECT_NE(names.find("Star"), std::string::npos) << names;
}

}  // namespace
