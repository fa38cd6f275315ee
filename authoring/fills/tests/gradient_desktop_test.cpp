// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: on the shapes slide the ellipse's
// Tunepad Gradient page opens Custom..., a stop is added on the strip and
// the gradient saved to the library as "Dusk"; started again, the program
// lists "Dusk" in the dialog's library.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <string>

namespace {

using qndtest_quendar::At;

// Where things show on the 1024 x 768 screen: the next-slide button, the
// ellipse of the shapes slide, the Gradient button of the Tunepad's Fill tab
// and its Custom... button; in the Custom Gradient dialog the strip's thumb
// band, the colour button, the red cell of its flyout and Save.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kEllipseX = 470, kEllipseY = 330;
constexpr int kGradientButtonX = 889, kGradientButtonY = 172;
constexpr int kCustomX = 985, kCustomY = 270;
constexpr int kBandX = 880, kBandY = 289;
constexpr int kColorButtonX = 958, kColorButtonY = 258;
constexpr int kRedCellX = 981, kRedCellY = 318;
constexpr int kSaveX = 626, kSaveY = 384;

std::string GradientGolden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class GradientDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("gradient_desktop");
  }
  // The ellipse of the shapes slide selected and the Tunepad open.
  std::string OpenTunepad(const std::string& frame) {
    Step(At(kNextSlideX, kNextSlideY) + "click 1");
    Step("click 1");
    Step(At(kEllipseX, kEllipseY) + "click 1");
    // A Tunepad open when the program ended opens with it again.
    if (desktop_->Windows("^Tunepad$", true).empty()) Xdotool("windowfocus --sync " + frame + " key ctrl+q");
    return desktop_->WaitForShownWindow("^Tunepad$", 300);
  }
  // The Gradient page, then its Custom... button: the dialog's window.
  std::string OpenCustomGradient() {
    Step(At(kGradientButtonX, kGradientButtonY) + "click 1");
    Xdotool(At(kCustomX, kCustomY) + "click 1");
    const std::string dialog = desktop_->WaitForShownWindow("^Custom Gradient$", 100);
    if (!dialog.empty()) desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png");
    return dialog;
  }
};

TEST_F(GradientDesktop, AStopAddedAndColouredIsSavedAsDuskAndListedAfterARestart) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  ASSERT_FALSE(OpenTunepad(frame).empty()) << "Ctrl+Q opened no Tunepad";
  std::string dialog = OpenCustomGradient();
  ASSERT_FALSE(dialog.empty()) << "Custom... showed no dialog";
  // A stop clicked onto the strip's band, coloured red from the button's flyout.
  Step(At(kBandX, kBandY) + "click 1");
  Step(At(kColorButtonX, kColorButtonY) + "click 1");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no colour flyout";
  Step(At(kRedCellX, kRedCellY) + "click 1");
  Step(At(kSaveX, kSaveY) + "click 1");
  const std::string prompter = desktop_->WaitForShownWindow("^Save Gradient$", 100);
  ASSERT_FALSE(prompter.empty()) << "Save showed no prompter";
  ASSERT_TRUE(desktop_->WaitForStillWindow(prompter, folder_ / "prompter.png"));
  Xdotool("windowfocus --sync " + prompter + " type --delay 60 Dusk");
  Xdotool("key Return");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Save Gradient$", true).empty(); },
                                 std::chrono::seconds(30)));
  EXPECT_EQ(GoldenScreen(dialog, "saved", GradientGolden("gradient_desktop_saved.png")), "0");
  Xdotool("windowfocus --sync " + dialog + " key Escape");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Custom Gradient$", true).empty(); },
                                 std::chrono::seconds(30)));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  ASSERT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();

  // Started again on the same settings: the library lists "Dusk".
  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window the second time";
  ASSERT_FALSE(OpenTunepad(frame).empty());
  dialog = OpenCustomGradient();
  ASSERT_FALSE(dialog.empty());
  EXPECT_EQ(GoldenScreen(dialog, "listed", GradientGolden("gradient_desktop_listed.png")), "0");
}

}  // namespace
