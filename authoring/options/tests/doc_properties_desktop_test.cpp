// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: File > Properties, the Summary tab, a
// title typed and OK; Ctrl+S saves it, olefile reads it from the file, and
// after a restart the sheet shows it again.
#include "options/tests/option_dialogs_desktop.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using qndtest_options::Golden;

class DocPropertiesDesktop : public qndtest_options::OptionDialogsDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("doc_properties_desktop");
  }
};

TEST_F(DocPropertiesDesktop, ATitleTypedOnTheSummaryIsSavedAndShownAfterARestart) {
  std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  std::string sheet = OpenSummary(frame);
  ASSERT_FALSE(sheet.empty());
  Step("windowfocus --sync " + sheet + " key alt+t type Board");
  Step("key space type Meeting");
  EXPECT_EQ(GoldenScreen(sheet, "summary_golden", Golden("doc_properties_desktop.png")), "0");
  Close(sheet, "Return", "Properties$");

  const fs::file_time_type before = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before)) << ProgramOutput();
  EXPECT_EQ(SavedTitle(), "Board Meeting\n");

  desktop_.reset();
  frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window after the restart";
  Aside(frame, "again");
  sheet = OpenSummary(frame);
  ASSERT_FALSE(sheet.empty());
  // The title field selected as the tab shows it, as before.
  Step("windowfocus --sync " + sheet + " key alt+t End");
  EXPECT_EQ(GoldenScreen(sheet, "again_golden", Golden("doc_properties_desktop.png")), "0");
  Close(sheet, "Escape", "Properties$");
}

}  // namespace
