// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: Tools > Options, the Print tab,
// "Gradients" ticked and OK, shown again, the program closed without a
// question about saving and the tick there after a restart; and the
// option dialogs together: Options sets a grid of a quarter inch shown in
// millimetres, Toolbars hides the Text bar, Document Properties gets a
// title; saved, and after a restart all are as set and olefile reads the
// title from the file.
#include "options/tests/option_dialogs_desktop.h"

#include <filesystem>
#include <string>

namespace {

using qndtest_options::Golden;

// The tabs after General.
constexpr int kDisplayTab = 1;
constexpr int kPrintTab = 5;

class OptionsDesktop : public qndtest_options::OptionDialogsDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("options_desktop");
  }
};

TEST_F(OptionsDesktop, AGradientsTickOnThePrintTabIsKeptAfterARestart) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  std::string sheet = OpenOptions(frame, kPrintTab);
  ASSERT_FALSE(sheet.empty());
  Step("windowfocus --sync " + sheet + " key alt+g");
  Close(sheet, "Return", "^Options$");

  sheet = OpenOptions(frame, kPrintTab);
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(GoldenScreen(sheet, "print_golden", Golden("options_desktop_print.png")), "0");
  Close(sheet, "Escape", "^Options$");
  // The print preferences are the program's: the presentation is left as
  // it was opened, and closing asks nothing.
  Step("windowfocus --sync " + frame + " key alt+F4");
  ASSERT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();

  desktop_.reset();
  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window after the restart";
  Aside(frame, "again");
  sheet = OpenOptions(frame, kPrintTab);
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(GoldenScreen(sheet, "again_golden", Golden("options_desktop_print.png")), "0");
  Close(sheet, "Escape", "^Options$");
}

TEST_F(OptionsDesktop, TheGridTheHiddenTextBarAndTheTitleAreAsSetAfterARestart) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");

  // Display: the grid shown, millimetres, both spacings 6.35 mm (a quarter
  // inch); OK takes them (a refused spacing would keep the sheet open).
  std::string sheet = OpenOptions(frame, kDisplayTab);
  ASSERT_FALSE(sheet.empty());
  Step("windowfocus --sync " + sheet + " key alt+g alt+m Down");
  // "S&how Slide Content Icons" shares the letter of "&Horizontal:".
  Step("key alt+h alt+h type 6.35");
  Step("key alt+v type 6.35");
  EXPECT_EQ(GoldenScreen(sheet, "display_golden", Golden("options_desktop_typed.png")), "0");
  Close(sheet, "Return", "^Options$");

  // Toolbars: the third row, Text, unticked.
  const std::string toolbars = Open(frame, "alt+v b", "^Toolbars$");
  ASSERT_FALSE(toolbars.empty());
  Step("windowfocus --sync " + toolbars + " key alt+t Home Down Down space");
  Close(toolbars, "Return", "^Toolbars$");

  // Document Properties: a title on the Summary tab.
  sheet = OpenSummary(frame);
  ASSERT_FALSE(sheet.empty());
  Step("windowfocus --sync " + sheet + " key alt+t type Board");
  Step("key space type Meeting");
  Close(sheet, "Return", "Properties$");

  const std::filesystem::file_time_type before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before)) << ProgramOutput();
  EXPECT_EQ(SavedTitle(), "Board Meeting\n");
  Step("windowfocus --sync " + frame + " key alt+F4");
  ASSERT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();

  // Started again: no Text bar, the grid over the slide, the Display tab as
  // it was left, the title on the Summary.
  desktop_.reset();
  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window after the restart";
  Aside(frame, "again");
  EXPECT_EQ(GoldenScreen(frame, "again_golden", Golden("options_desktop_restarted.png")), "0");
  sheet = OpenOptions(frame, kDisplayTab);
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(GoldenScreen(sheet, "display_again_golden", Golden("options_desktop_display.png")), "0");
  Close(sheet, "Escape", "^Options$");
  sheet = OpenSummary(frame);
  ASSERT_FALSE(sheet.empty());
  Step("windowfocus --sync " + sheet + " key alt+t End");
  EXPECT_EQ(GoldenScreen(sheet, "summary_golden", Golden("doc_properties_desktop.png")), "0");
  Close(sheet, "Escape", "Properties$");
}

}  // namespace
