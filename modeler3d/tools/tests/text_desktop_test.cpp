// The Text tool in the 3D program on a virtual X server, driven by xdotool:
// the tool palette's text button, a click in the model view, "Hello" typed
// (its last letter mistyped and taken back with Backspace) and Esc make five
// glyph objects, which the view shows as reviewed.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// The view's part of a capture of the main window.
constexpr const char* kTypedView = "476x355+86+86";

class TextDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "text_desktop";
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

TEST_F(TextDesktop, HelloTypedWithABackspaceAfterAClickMakesFiveGlyphsAsReviewed) {
  qndtest::ProgramStart start{
      .program = (install_ / "3dtorvex").string(),
      .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                      {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
      .folder = install_};
  ASSERT_TRUE(desktop_->Start(start));
  // The New Model dialog of a start without a file: Escape, the default project.
  const std::string ways = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
  ASSERT_FALSE(ways.empty()) << "no New Model dialog";
  Xdotool("windowfocus --sync " + ways + " key Escape");
  ASSERT_TRUE(desktop_->WaitForWindowGone(ways));
  window_ = desktop_->WaitForWindow("^Zeltran 3D TORVEX! - Untitled$", 300);
  ASSERT_FALSE(window_.empty()) << "no main window";
  const std::string catalog = desktop_->WaitForShownWindow("^Object Catalog$", 200);
  ASSERT_FALSE(catalog.empty()) << "the first run floats the catalog";
  Xdotool("windowmove --sync " + catalog + " 20 560");
  // The splash goes at its three-second tick.
  ASSERT_TRUE(desktop_->WaitForPopupsGone());
  ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));

  // The text button, then a click in the view's left half and the keys.
  Xdotool(At(13, 163) + " click 1");
  const std::string palette = desktop_->WaitForShownWindow("^Text Tools$", 50);
  EXPECT_FALSE(palette.empty()) << "the text launcher's palette";
  if (!palette.empty()) Xdotool("windowmove --sync " + palette + " 700 100");
  Xdotool(At(160, 300) + " click 1");
  // A mistyped last letter taken back: the shaded view shows the word as if
  // typed straight.
  Xdotool("type --delay 60 Hellp");
  Xdotool("key BackSpace");
  Xdotool("type --delay 60 o");
  Xdotool("key Escape " + At(593, 413));

  const fs::path shot = folder_ / "hello.png";
  const fs::path view = folder_ / "hello_view.png";
  const fs::path golden = fs::path(QND_TOOLS_GOLDEN_DIR) / "text_hello.png";
  std::string psnr;
  const auto golden_like = [&](const fs::path& taken) {
    Capture("convert '" + taken.string() + "' -crop " + kTypedView + " +repage '" + view.string() + "'");
    if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(view, golden, fs::copy_options::overwrite_existing);
    psnr = Capture("compare -metric PSNR '" + view.string() + "' '" + golden.string() + "' null: 2>&1");
    return psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0;
  };
  EXPECT_TRUE(desktop_->WaitForShot(window_, shot, golden_like, "text_hello.png")) << psnr;
}

}  // namespace
