// quendar on a virtual X server with the sdl backend, driven by xdotool
// alone: Ctrl+O brings the open dialog over the sample, a click on the
// toolbar's Preview button and one on the sample's file show its first
// slide in the preview pane (the dialog against a reviewed golden picture),
// Escape closes the dialog and Alt+F4 the program.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// Where the dialog's controls are, from its top left corner (its caption
// included): the toolbar's Preview button and the first file of the list.
constexpr int kPreviewButtonX = 476;
constexpr int kPreviewButtonY = 36;
constexpr int kFirstFileX = 40;
constexpr int kFirstFileY = 62;

class OpenDialogDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / "open_dialog_desktop";
    fs::remove_all(root_);
    fs::create_directories(root_ / "talks");
    sample_ = root_ / "talks" / "Sample.qsd";
    fs::copy_file(QND_SAMPLE, sample_);
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  void Click(int x, int y) const {
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 sleep 0.1 mouseup 1");
    SettledScreen("clicked");
  }
  fs::path SettledScreen(const std::string& name) const {
    return desktop_->SettledScreen(root_ / (name + ".png"));
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path root_;
  fs::path sample_;
};

TEST_F(OpenDialogDesktop, CtrlOShowsTheSamplesFirstSlideInThePreviewPane) {
  ASSERT_TRUE(desktop_->Start({.program = QUENDAR_EXE,
                               .arguments = {"C:" + sample_.string()},
                               .environment = {{"QND_CONFIG_DIR", (root_ / "config").string()},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}},
                               .folder = root_ / "talks",
                               .errors = root_ / "program.txt"}));
  const std::string frame = desktop_->WaitForWindow("^Quendar", 300);
  ASSERT_FALSE(frame.empty()) << "no main window";
  SettledScreen("started");

  std::string dialog;
  for (int attempt = 0; attempt < 5 && dialog.empty(); ++attempt) {
    Xdotool("windowfocus --sync " + frame + " key ctrl+o");
    dialog = desktop_->WaitForWindow("^Open File$", 30);
  }
  ASSERT_FALSE(dialog.empty()) << "Ctrl+O showed no open dialog";
  SettledScreen("dialog");
  const auto [x, y, width, height] = desktop_->Geometry(dialog);
  Click(x + kPreviewButtonX, y + kPreviewButtonY);
  Click(x + kFirstFileX, y + kFirstFileY);
  // The preview comes after its delay: the dialog is captured until it
  // shows the golden picture.
  const fs::path shot = root_ / "open_dialog.png";
  const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                           std::to_string(y);
  std::string difference;
  desktop_->WaitForShot(
      "root", root_ / "preview.png",
      [&](const fs::path& screen) {
        Capture("convert '" + screen.string() + "' -crop " + crop + " +repage '" + shot.string() + "'");
        difference = qndtest::GoldenDifference(shot.string(), GOLDEN_DIR "/open_dialog_desktop.png");
        return difference == "0";
      },
      "open_dialog_desktop.png", 10s);
  EXPECT_EQ(difference, "0");

  Xdotool("windowfocus --sync " + dialog + " key Escape");
  qndtest::WaitUntil([&] { return desktop_->Windows("^Open File$").empty(); }, 5s);
  EXPECT_TRUE(desktop_->Windows("^Open File$").empty()) << "Escape closed the dialog";
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0);
}

}  // namespace
