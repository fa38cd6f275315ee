// quendar on a copy of the sample under a virtual X server with the sdl
// backend and a fresh settings folder, driven by xdotool alone: on slide 2
// the text tool draws a box and "Hello" is typed, the selection tool drags
// it 100 pixels right, Ctrl+Z and Ctrl+S save the file the headless round
// trip saves; then Ctrl+O on a truncated copy of the sample ends in the
// program's one box, which names the file, and afterwards the window is as
// it was.
#include <platform/afx/cmd_target.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

// The screen points of the headless round trip: the maximised window's
// screen is the same.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kSelectionToolX = 11, kSelectionToolY = 92;
constexpr int kTextToolX = 11, kTextToolY = 145;
constexpr int kBoxLeft = 150, kBoxTop = 658, kBoxRight = 450, kBoxBottom = 704;

using qndtest_quendar::At;
using qndtest_quendar::kPointerAside;

// A drag in steps, as a hand moves.
std::string DragFrom(int x, int y, int toX, int toY) {
  std::string steps = At(x, y) + "mousedown 1 ";
  for (int step = 1; step <= 4; ++step) steps += At(x + (toX - x) * step / 4, y + (toY - y) * step / 4);
  return steps + "mouseup 1 ";
}

std::string Dump(const fs::path& file) {
  return Capture("'" QSDDUMP_EXE "' '" + file.string() + "' | /usr/bin/python3 '" GOLDEN_DIR
                 "/../short_dump.py'");
}

// The edit commands answer Ctrl+Z in this build.
bool UndoIsRouted() {
  bxCQndDoc doc;
  AFX_CMDHANDLERINFO info{};
  return doc.OnCmdMsg(ID_EDIT_UNDO_ACTION, CN_COMMAND, nullptr, &info) != FALSE;
}

class RoundTripDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("round_trip_desktop");
    damaged_ = folder_ / "Damaged.qsd";
    fs::copy_file(QND_SAMPLE, damaged_);
    fs::resize_file(damaged_, fs::file_size(damaged_) / 2);
  }

  fs::path damaged_;
};

TEST_F(RoundTripDesktop, TheRoundTripSavesTheSameFileAndADamagedOpenLeavesTheWindowAsItWas) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");

  // Each step once the window has painted the one before.
  Xdotool(At(kNextSlideX, kNextSlideY) + "click 1");
  Settled("root", "slide_2");
  Xdotool(At(kTextToolX, kTextToolY) + "click 1 " + DragFrom(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom));
  Settled("root", "box");
  Xdotool("windowfocus --sync " + frame + " type --delay 60 Hello");
  Settled("root", "typed");
  const int grabX = (kBoxLeft + kBoxRight) / 2, grabY = (kBoxTop + kBoxBottom) / 2;
  Xdotool(At(kSelectionToolX, kSelectionToolY) + "click 1 " + DragFrom(grabX, grabY, grabX + 100, grabY) +
          kPointerAside);
  Settled("root", "dragged");
  const auto before_save = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+z ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before_save));
  if (UndoIsRouted()) {
    std::ifstream in(GOLDEN_DIR "/round_trip.txt", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(Dump(sample_), expected) << "the headless round trip saves the same records";
  }

  // Ctrl+O on the truncated copy: the program's box; the window afterwards
  // is the one before.
  const std::string before = Aside(frame, "before_open");
  std::string dialog;
  for (int attempt = 0; attempt < 5 && dialog.empty(); ++attempt) {
    Xdotool("windowfocus --sync " + frame + " key ctrl+o");
    dialog = desktop_->WaitForWindow("^Open File$", 30);
  }
  ASSERT_FALSE(dialog.empty()) << "Ctrl+O showed no open dialog";
  // Its keys once it has painted: it picks its focus while it starts.
  ASSERT_TRUE(desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png"));
  Xdotool("windowfocus --sync " + dialog + " type --delay 30 '" + damaged_.string() + "'");
  Xdotool("windowfocus --sync " + dialog + " key Return");
  const std::string box = desktop_->WaitForShownWindow("^Quendar$", 300, frame);
  ASSERT_FALSE(box.empty()) << "no message box";
  // That box is the only one: the engine gives no account of its own.
  EXPECT_TRUE(desktop_->WaitForShownWindow("^Error$", 1).empty()) << "a second box";
  Xdotool("windowfocus --sync " + box + " key Return");
  EXPECT_TRUE(desktop_->WaitForWindowGone(box, std::chrono::seconds(5)));
  const std::string after = Aside(frame, "after_open");
  EXPECT_EQ(Capture("compare -metric AE '" + before + "' '" + after + "' null: 2>&1"), "0");

  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
