// The Text Wizard in the 3D program on a virtual X server, driven by
// xdotool alone, as a person takes its road: a new project at 100 % zoom
// (as the headless road types its text), the Text Tools palette's Text
// Wizard button, "3D" typed, a bevel, Gold and Spin Right clicked in their
// galleries, Finish; Save Image then keeps the picture the headless road
// saves (its reviewed golden). Escape on the Bevel page closes the wizard.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "torvex_desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// The centres of the road map's buttons in the wizard's window, by step.
struct RoadButton {
  int step, x, y;
};
constexpr RoadButton kRoadButtons[] = {{0, 35, 86}, {1, 58, 125}, {2, 58, 173}, {3, 58, 221}, {4, 58, 269}, {8, 35, 313}};

// A gallery page's ring of 93 x 70 cells starts here in the wizard's window.
constexpr int kCellsLeft = 202, kCellsTop = 70;
// The Finish button of the button row.
constexpr int kFinishX = 560, kFinishY = 434;

class TextWizardDesktop : public TorvexDesktopTest {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    ASSERT_NO_FATAL_FAILURE(Prepare("text_wizard_desktop"));
    fs::remove(install_ / "IMAGES" / "Wizard.png");
  }

  // A start without a file: New Model left by Escape for the default
  // project, the catalog moved aside, the zoom box given 100, then the Text
  // tool's button and the Text Tools palette's Text Wizard button.
  void OpenWizard() {
    ASSERT_NO_FATAL_FAILURE(Launch({}));
    const std::string ways = desktop_->WaitForShownWindow("^Zeltran 3D TORVEX!$", 600);
    ASSERT_FALSE(ways.empty()) << "no New Model dialog among\n" << desktop_->ShownWindowNames();
    ASSERT_TRUE(desktop_->WaitForPopupsGone());
    Xdotool("windowfocus --sync " + ways + " key Escape");
    ASSERT_TRUE(desktop_->WaitForWindowGone(ways));
    ASSERT_NO_FATAL_FAILURE(TakeMainWindow("^Zeltran 3D TORVEX! - Untitled$", 600));
    // The zoom box, right of the standard toolbar's render buttons; the
    // keys once it has painted its focus.
    desktop_->Step("mousemove --window " + window_ + " 383 50 click 1", folder_ / "zoom_box.png");
    Xdotool("key Home shift+End type --delay 40 100");
    Xdotool("key Return");
    // The palette's buttons lie 24 pixels apart, Text fourth.
    Xdotool("mousemove --window " + window_ + " 13 163 click 1");
    const std::string palette = desktop_->WaitForShownWindow("^Text Tools$", 300);
    ASSERT_FALSE(palette.empty()) << "no Text Tools palette";
    ASSERT_TRUE(desktop_->WaitForStillWindow(palette, folder_ / "palette.png"));
    Xdotool("mousemove --window " + palette + " 41 45 click 1");
    wizard_ = desktop_->WaitForShownWindow("^Text Wizard$", 300);
    ASSERT_FALSE(wizard_.empty()) << "no Text Wizard among\n" << desktop_->ShownWindowNames();
  }
  // The step whose road-map button shows green in a capture of the wizard,
  // -1 when none does.
  static int ShownStep(const fs::path& shot) {
    for (const RoadButton& b : kRoadButtons)
      if (Capture("convert '" + shot.string() + "' -format '%[fx:int(255*p{" + std::to_string(b.x) + "," +
                  std::to_string(b.y) + "}.r)],%[fx:int(255*p{" + std::to_string(b.x) + "," + std::to_string(b.y) +
                  "}.g)]' info:") == "0,255")
        return b.step;
    return -1;
  }
  testing::AssertionResult WaitForStep(int step) const {
    return desktop_->WaitForShot(
        wizard_, folder_ / "wizard.png", [step](const fs::path& shot) { return ShownStep(shot) == step; },
        "step " + std::to_string(step));
  }
  // The wizard's Next by its mnemonic, then the page of the step.
  testing::AssertionResult NextTo(int step) const {
    Xdotool("windowfocus --sync " + wizard_ + " key alt+n");
    return WaitForStep(step);
  }
  // A cell of a gallery page's ring: columns and rows 0-3.
  void ClickCell(int column, int row) const {
    Xdotool("mousemove --window " + wizard_ + " " + std::to_string(kCellsLeft + 93 * column + 46) + " " +
            std::to_string(kCellsTop + 70 * row + 35) + " click 1");
  }
  // Start, Enter Text with "3D" typed (the page has put the keyboard into
  // its text), and Next to the Bevel page.
  void RoadToBevel() {
    ASSERT_TRUE(WaitForStep(0));
    ASSERT_TRUE(NextTo(1));
    ASSERT_TRUE(desktop_->WaitForStillWindow(wizard_, folder_ / "enter_text.png"));
    Xdotool("type --delay 60 3D");
    ASSERT_TRUE(desktop_->WaitForStillWindow(wizard_, folder_ / "typed.png"));
    ASSERT_TRUE(NextTo(2));
  }

  std::string wizard_;
};

TEST_F(TextWizardDesktop, TheWholeRoadSavesThePictureTheHeadlessRoadSaves) {
  ASSERT_NO_FATAL_FAILURE(OpenWizard());
  ASSERT_NO_FATAL_FAILURE(RoadToBevel());
  ClickCell(2, 0);
  ASSERT_TRUE(NextTo(3));
  // Gold: the ring's last cell.
  ClickCell(3, 3);
  ASSERT_TRUE(NextTo(4));
  // Spin Right.
  ClickCell(2, 0);
  ASSERT_TRUE(NextTo(8));
  // Finish takes its click once the result is built and shown.
  const std::string finish = "mousemove --window " + wizard_ + " " + std::to_string(kFinishX) + " " +
                             std::to_string(kFinishY) + " click 1";
  for (int attempt = 0; attempt < 10 && !desktop_->Windows("^Text Wizard$", true).empty(); ++attempt) {
    Xdotool(finish);
    qndtest::WaitUntil([&] { return desktop_->Windows("^Text Wizard$", true).empty(); }, 3s);
  }
  ASSERT_TRUE(desktop_->WaitForWindowGone(wizard_));
  ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));

  // GIF, JPEG, PCX, PNG: three steps down.
  const std::string dialog = OpenSaveImage("Wizard", 3, 320);
  ASSERT_FALSE(dialog.empty()) << "no Save Image dialog";
  Xdotool("windowfocus --sync " + dialog + " key Return");
  const std::string output = desktop_->WaitForWindow("^Wizard\\.png$", 600);
  ASSERT_FALSE(output.empty()) << "no Render Output window";
  ASSERT_TRUE(desktop_->WaitForStillWindow(output, folder_ / "output.png"));
  const fs::path kept = install_ / "IMAGES" / "Wizard.png";
  ASSERT_TRUE(PressSave(output, "space", kept)) << "Save kept no file";
  const fs::path golden = fs::path(QND_TORVEX_GOLDEN_DIR) / "text_wizard_3d.png";
  const std::string psnr = Capture("compare -metric PSNR '" + kept.string() + "' '" + golden.string() + "' null: 2>&1");
  EXPECT_TRUE(psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0) << "PSNR " << psnr;
}

TEST_F(TextWizardDesktop, EscapeOnTheBevelPageClosesTheWizard) {
  ASSERT_NO_FATAL_FAILURE(OpenWizard());
  ASSERT_NO_FATAL_FAILURE(RoadToBevel());
  Xdotool("windowfocus --sync " + wizard_ + " key Escape");
  EXPECT_TRUE(desktop_->WaitForWindowGone(wizard_));
}

}  // namespace
