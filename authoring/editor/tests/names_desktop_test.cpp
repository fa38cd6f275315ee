// quendar under a virtual X server with the sdl backend, driven by xdotool
// alone, on a presentation whose name holds letters beyond ASCII: started as
// `quendar Grüße.qsd` it opens the file; File Save As with the name typed
// "Übersicht für Köln.qsd" writes the file under that very UTF-8 name with
// every record, slides among them, of the one opened first; started again
// on the new name, the program shows what it showed the first time.
#include <algorithm>
#include <string>
#include <vector>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;
using qndtest_quendar::At;

// The File menu of the maximised window and two of its rows.
constexpr int kFileMenuX = 15, kFileMenuY = 27;
constexpr int kSaveAsY = 134;
const char* const kSavedName = "\xc3\x9c" "bersicht f\xc3\xbcr K\xc3\xb6ln.qsd";

class NamesDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("names_desktop");
    const fs::path named = folder_ / "Gr\xc3\xbc\xc3\x9f" "e.qsd";
    fs::rename(sample_, named);
    sample_ = named;
  }
  // Opens the File menu and, once it shows, picks the row at `y`.
  void FileMenuRow(const std::string& frame, int y) {
    Xdotool("windowfocus --sync " + frame + " " + At(kFileMenuX, kFileMenuY) + "click 1");
    ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no File menu";
    Settled("root", "menu");
    Xdotool(At(40, y) + "click 1");
  }
};

TEST_F(NamesDesktop, ANameBeyondAsciiOpensSavesAsAnotherAndOpensAgain) {
  const std::string original = Dump(sample_);
  ASSERT_NE(original.find("SLSL"), std::string::npos) << "the sample's dump lists its slides";
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  const std::string opened = Aside(frame, "opened");
  EXPECT_EQ(ProgramOutput(), "") << "the start said something";

  ASSERT_NO_FATAL_FAILURE(FileMenuRow(frame, kSaveAsY));
  const std::string dialog = desktop_->WaitForShownWindow("^Save As$", 100, frame);
  ASSERT_FALSE(dialog.empty()) << "no Save As dialog";
  // Its keys once it has painted: it picks its focus while it starts.
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png"));
  // The name field starts with the document's name selected: typing
  // replaces it. The capital umlaut goes as its own key with Shift held.
  // A key outside the keyboard's map reaches the program through a mapping
  // xdotool holds for the key's delay only.
  Xdotool("windowfocus --sync " + dialog + " key --delay 200 shift+Udiaeresis type --delay 60 "
          "'bersicht f\xc3\xbcr K\xc3\xb6ln.qsd'");
  Xdotool("windowfocus --sync " + dialog + " key Return");
  const fs::path saved = folder_ / kSavedName;
  // The save is over once the file's size holds between two looks.
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(saved, std::chrono::seconds(10)))
      << "the name on disk is the UTF-8 name typed: " << Capture("ls '" + folder_.string() + "'");
  EXPECT_EQ(Dump(saved), original) << "the saved presentation holds what the opened one did";

  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();

  sample_ = saved;
  const std::string again = Launch();
  ASSERT_FALSE(again.empty()) << "no main window the second time";
  const std::string reopened = Aside(again, "reopened");
  EXPECT_EQ(Capture("compare -metric AE '" + opened + "' '" + reopened + "' null: 2>&1"), "0");
  Xdotool("windowfocus --sync " + again + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
  // Nothing went astray on the way: no mis-converted name beside them.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().extension() == ".qsd") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Gr\xc3\xbc\xc3\x9f" "e.qsd", kSavedName}));
}

}  // namespace
