// The model view's commands in the program on a virtual X server with the
// sdl backend, driven by xdotool: F5 runs the animation preview of a
// project whose word spins (its prompt in the status bar, the word turning)
// until a click in the view stops it with the window as it was before, and
// Ctrl+Y with a typed size resizes the working area as reviewed.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../../output/tests/torvex_desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

// The pixels in which two captures differ (within `part` when one is given,
// ImageMagick's crop geometry).
std::string Difference(const fs::path& a, const fs::path& b, const std::string& part = "") {
  const std::string crop = part.empty() ? "" : "[" + part + "]";
  return Capture("compare -metric AE '" + a.string() + crop + "' '" + b.string() + crop + "' null: 2>&1");
}
// The status bar's text, at the window's bottom left.
const std::string kStatusPart = "380x14+2+446";

// The model view's scene, between the bars and the status bar.
const std::string kScenePart = "540x350+30+88";
// Pixels of the scene that change once the word has turned by a good part
// of a right angle: a third of those the upright word covers.
constexpr long kTurnedPixels = 5000;

class ModelViewDesktop : public TorvexDesktopTest {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    ASSERT_NO_FATAL_FAILURE(Prepare("model_view_desktop"));
  }
  // A point inside the model view, well inside the working area.
  void ClickInView() const { Xdotool("mousemove --window " + window_ + " 330 260 click 1"); }
};

TEST_F(ModelViewDesktop, F5RunsThePreviewOfASpinningWordUntilAClickStopsItWithTheWindowAsBefore) {
  // The sample's word given a whole turn by the spin library.
  const std::string tool = std::string("QND_DISPLAY=headless QND_CONFIG_DIR='") + folder_.string() + "/samples' '" +
                           QND_TORVEX_SAMPLES_TOOL + "' '" + install_.string() + "' --spin '" +
                           (folder_ / "spin").string() + "' >/dev/null 2>&1; echo $?";
  ASSERT_EQ(Capture(tool), "0\n");
  ASSERT_NO_FATAL_FAILURE(StartOnSample(folder_ / "spin" / "Spin.3dt"));
  const fs::path before = folder_ / "before.png";
  Xdotool("mousemove --sync 1000 740");
  ASSERT_TRUE(desktop_->WaitForStillWindow(window_, before));
  Xdotool("windowfocus --sync " + window_ + " key F5");
  // The status bar asks for Esc or a click, and the word turns: two
  // pictures of it while the preview runs, each unlike the still one and
  // unlike each other, the second turned far enough to change a good part
  // of the word's pixels (the ease of the turn's first steps changes only a
  // few).
  const fs::path running = folder_ / "running.png", turned = folder_ / "turned.png";
  EXPECT_TRUE(desktop_->WaitForShot(
      window_, running,
      [&](const fs::path& shot) {
        return Difference(shot, before, kStatusPart) != "0" && Difference(shot, before, kScenePart) != "0";
      },
      "the preview's prompt and a turned word"));
  EXPECT_TRUE(desktop_->WaitForShot(
      window_, turned,
      [&](const fs::path& shot) {
        return Difference(shot, running, kScenePart) != "0" &&
               std::atol(Difference(shot, before, kScenePart).c_str()) > kTurnedPixels;
      },
      "the word turned further"));
  ClickInView();
  Xdotool("mousemove --sync 1000 740");
  const fs::path after = folder_ / "after.png";
  EXPECT_TRUE(desktop_->WaitForShot(
      window_, after, [&](const fs::path& shot) { return Difference(shot, before) == "0"; },
      "the window as before"))
      << Difference(after, before);
}

TEST_F(ModelViewDesktop, CtrlYWithATypedSizeResizesTheWorkingArea) {
  ASSERT_NO_FATAL_FAILURE(StartOnSample());
  Xdotool("windowfocus --sync " + window_ + " key ctrl+y");
  const std::string dialog = desktop_->WaitForWindow("^Working Area$", 100);
  ASSERT_FALSE(dialog.empty()) << "no Working Area dialog";
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png"));
  Xdotool("windowfocus --sync " + dialog + " type 320");
  Xdotool("windowfocus --sync " + dialog + " key Tab");
  Xdotool("windowfocus --sync " + dialog + " type 240");
  Xdotool("windowfocus --sync " + dialog + " key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(dialog));
  Xdotool("mousemove --sync 1000 740");
  const fs::path shot = folder_ / "resized.png";
  const fs::path golden = fs::path(VIEWS_GOLDEN_DIR) / "working_area_320x240.png";
  if (std::getenv("QND_UPDATE_GOLDEN") && desktop_->WaitForStillWindow(window_, shot))
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
  std::string psnr;
  EXPECT_TRUE(desktop_->WaitForShot(
      window_, shot,
      [&](const fs::path& taken) {
        psnr = Capture("compare -metric PSNR '" + taken.string() + "' '" + golden.string() + "' null: 2>&1");
        return psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0;
      },
      "the 320 x 240 working area"))
      << psnr;
}

}  // namespace
