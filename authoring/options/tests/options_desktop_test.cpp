// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: Tools > Options, the Print tab,
// "Gradients" ticked and OK; the sheet shows it when opened again, and
// after the program is quit and started again.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <string>

namespace {

std::string OptionsGolden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class OptionsDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("options_desktop");
  }
  // Tools > Options (the menu's last entry) over the main window, on its
  // Print tab.
  std::string OpenPrintTab(const std::string& frame) {
    Xdotool("windowfocus --sync " + frame + " key alt+t Up Return");
    const std::string sheet = desktop_->WaitForShownWindow("^Options$", 300, frame);
    EXPECT_FALSE(sheet.empty()) << "Tools > Options showed no sheet; shown:\n" << desktop_->ShownWindowNames();
    if (!sheet.empty()) Step("windowfocus --sync " + sheet + " key ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab");
    return sheet;
  }
  void Close(const std::string& sheet, const char* key) {
    Xdotool("windowfocus --sync " + sheet + " key " + key);
    EXPECT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Options$", true).empty(); },
                                   std::chrono::seconds(30)));
  }
};

TEST_F(OptionsDesktop, AGradientsTickOnThePrintTabIsKeptAfterARestart) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  std::string sheet = OpenPrintTab(frame);
  ASSERT_FALSE(sheet.empty());
  Step("windowfocus --sync " + sheet + " key alt+g");
  Close(sheet, "Return");

  sheet = OpenPrintTab(frame);
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(GoldenScreen(sheet, "print_golden", OptionsGolden("options_desktop_print.png")), "0");
  Close(sheet, "Escape");
  // The show options written mark the presentation changed: it is not saved.
  Step("windowfocus --sync " + frame + " key alt+F4");
  Step("key n");
  ASSERT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();

  desktop_.reset();
  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window after the restart";
  Aside(frame, "again");
  sheet = OpenPrintTab(frame);
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(GoldenScreen(sheet, "again_golden", OptionsGolden("options_desktop_print.png")), "0");
  Close(sheet, "Escape");
}

}  // namespace
