// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: File > Properties, the Summary tab, a
// title typed and OK; Ctrl+S saves it, olefile reads it from the file, and
// after a restart the sheet shows it again.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class DocPropertiesDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("doc_properties_desktop");
  }
  // File > Properties over the main window, on its Summary tab.
  std::string OpenSummary(const std::string& frame) {
    Xdotool("windowfocus --sync " + frame + " key alt+f r Return");
    const std::string sheet = desktop_->WaitForShownWindow("^Sample.qsd Properties$", 300, frame);
    EXPECT_FALSE(sheet.empty()) << "File > Properties showed no sheet; shown:\n" << desktop_->ShownWindowNames();
    if (!sheet.empty()) Step("windowfocus --sync " + sheet + " key ctrl+Tab");
    return sheet;
  }
  void Close(const std::string& sheet, const char* key) {
    Xdotool("windowfocus --sync " + sheet + " key " + key);
    EXPECT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("Properties$", true).empty(); },
                                   std::chrono::seconds(30)));
  }
  std::string SavedTitle() const {
    return qndtest::CommandOutput(
        "/usr/bin/python3 -c 'import olefile,sys; "
        "print(olefile.OleFileIO(sys.argv[1]).getproperties(\"\\x05SummaryInformation\")[2].decode())' '" +
        sample_.string() + "'");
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
  Close(sheet, "Return");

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
  Close(sheet, "Escape");
}

}  // namespace
