// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the Speaker Notes pane shown from the
// View menu takes typed notes for the title slide; slide 3 and back keeps
// them (the pane against a reviewed golden picture); Ctrl+S saves them into
// the file (its notes page as qsddump shows it, against a reviewed golden).
#include <fstream>
#include <iterator>
#include <string>

#include "quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

using qndtest_quendar::At;
using qndtest_quendar::kPointerAside;

// The next- and previous-slide buttons at the foot of the vertical scroll
// bar of the maximised window.
constexpr int kSlideButtonsX = 1014, kNextSlideY = 735, kPreviousSlideY = 721;

class NotesDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert", "python3");
    MakeFolder("notes_desktop");
  }
  // The notes pages of the file as qsddump shows them.
  std::string NotesInFile() const {
    return Capture("'" QSDDUMP_EXE "' '" + sample_.string() + "' | /usr/bin/python3 '" GOLDEN_DIR
                   "/../notes_pages.py'");
  }
};

TEST_F(NotesDesktop, TypedNotesStayAcrossSlidesAndAreSaved) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");

  // View > Speaker Notes; a busy machine may open the menu after the key
  // meant for it, so the menu is closed and asked for again.
  std::string pane;
  for (int attempt = 0; attempt < 5 && pane.empty(); ++attempt) {
    Xdotool("windowfocus --sync " + frame + " key Escape alt+v");
    if (desktop_->WaitForPopup(std::chrono::seconds(3)).empty()) continue;
    Xdotool("key n");
    pane = desktop_->WaitForShownWindow("^Notes$", 30);
  }
  ASSERT_FALSE(pane.empty()) << "no Notes pane";
  Settled("root", "pane");
  const auto [px, py, pw, ph] = desktop_->Geometry(pane);
  // A click in the pane makes the title slide's notes page and starts typing there.
  Step(At(px + pw / 2, py + ph / 2) + "click 1");
  Xdotool("type --delay 60 'Greet the room'");
  Settled("root", "typed");

  // Slide 3, then slide 1 again, each click once the one before has shown
  // its slide.
  Step(At(kSlideButtonsX, kNextSlideY) + "click 1");
  Step("click 1");
  Step(At(kSlideButtonsX, kPreviousSlideY) + "click 1");
  Xdotool(std::string("click 1 ") + kPointerAside);
  EXPECT_EQ(GoldenScreen(pane, "back", GOLDEN_DIR "/notes_kept.png"), "0");

  const auto before_save = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  EXPECT_TRUE(WaitForSave(sample_, before_save));
  std::ifstream in(GOLDEN_DIR "/../notes_saved.txt", std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(NotesInFile(), expected);
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
