// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: Ctrl+M opens the Timeline over the
// first slide's items; the picture's entry end dragged a second to the
// right snaps to the ruler; a marker is added through Add Marker and the
// Slide Marker dialog; Undo and Redo take the drag back and bring it
// again; the captures match reviewed goldens and the file Ctrl+S writes
// holds the new timing and the marker (qsddump's tree against a golden);
// F9 on that file, the program's own code headless on the virtual clock,
// plays the new timing (the show at the marker time against a golden); an
// entry effect chosen in the Object Transition dialog plays over the
// item's entry.
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/tests/app_fixture.h"
#include "doc_views.h"
#include "editor/slide_edit_view.h"
#include "shell/standin_views.h"
#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

using qndtest_quendar::At;
using qndtest_quendar::kPointerAside;

// On the 1024 x 768 screen: the next-slide button; in the Timeline window
// (its default place), the Add Marker button, the picture's row (the third,
// lower half), the bars' start (0 s) and 5 s on the marker strip.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kAddMarkerX = 94, kToolbarY = 121;
constexpr int kBarStartX = 84, kPictureRowY = 308;
constexpr int kFiveSecondsX = 189, kMarkerStripY = 231;

// F9 on `file` in the program's own code, headless on the virtual clock:
// the show goes on to the second slide with the Right key and, `ms` into
// it, the show window is saved as `out`. False when the show never ran.
struct ShowWatch {
  bxCQndApp* app = nullptr;
  platform::VirtualClock* clock = nullptr;
  std::string out;
  LONG ms = 0;
  LONG onSecond = -1;  // virtual time on the second slide, -1 before it
  bool saved = false;
  bool done = false;
  int ticks = 0;
};
ShowWatch* g_show = nullptr;

void CALLBACK OnShowTick(HWND, UINT, UINT_PTR, DWORD) {
  ShowWatch& w = *g_show;
  ++w.ticks;
  const HWND main = w.app->m_pMainWnd->m_hWnd;
  const HWND show = ::FindWindowA("spScreenSlideWnd", nullptr);
  if (!w.done && show != 0 && w.onSecond < 0) {
    platform::display::InjectKey(VK_RIGHT, true);
    platform::display::InjectKey(VK_RIGHT, false);
    w.onSecond = 0;
  } else if (!w.done && show != 0) {
    w.onSecond += 20;
    if (w.onSecond >= w.ms) {
      w.saved = platform::display::SaveWindowPng(show, w.out);
      w.done = true;
      platform::display::InjectKey(VK_ESCAPE, true);
      platform::display::InjectKey(VK_ESCAPE, false);
    }
  }
  w.clock->advance(20);
  if ((w.done && qndRunningShow().presentation == nullptr) || w.ticks == 20000) ::PostMessageA(main, WM_CLOSE, 0, 0);
}

bool SnapshotOfTheShow(const std::string& file, LONG ms, const std::string& out) {
  auto clock = std::make_shared<platform::VirtualClock>(100000);
  platform::SetClockSource(clock);
  bxUseSlideEditViews();
  bxCMachineRegSettings machine;
  machine.WriteString("General", "InstallPath", "C:\\");
  machine.DeleteSection("Directories");
  auto app = std::make_unique<qndtest_app::RecordingApp>();
  static constexpr int kAnchor = 0;
  char line[] = "";
  AfxWinInit(platform::ModuleForAddress(&kAnchor), 0, line, SW_SHOWNORMAL);
  app->m_lpCmdLine = line;
  bool ran = false;
  if (app->InitInstance() && app->OpenDocumentFile(file.c_str()) != nullptr) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
    if (const qndCommandView active = qndGetDocViews().ActiveChild(); active.view != nullptr) ::SetFocus(active.view->m_hWnd);
    ShowWatch watch{app.get(), clock.get(), out, ms};
    g_show = &watch;
    const UINT_PTR timer = ::SetTimer(0, 0, 10, &OnShowTick);
    platform::display::InjectKey(VK_F9, true);
    platform::display::InjectKey(VK_F9, false);
    app->Run();
    ::KillTimer(0, timer);
    g_show = nullptr;
    ran = watch.saved;
  } else {
    app->ExitInstance();
  }
  app.reset();
  for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
  qndSetDocViews(nullptr);
  platform::SetClockSource(nullptr);
  return ran;
}

class TimelineDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("timeline_desktop");
  }
  // The window once it has settled, against the golden picture.
  std::string Matches(const std::string& window, const std::string& name, const char* golden) const {
    Settled(window, name + "_settled");
    return GoldenScreen(window, name, Golden(golden));
  }
  // The program on the sample, Ctrl+M, then slide 2 (its title, bullets and
  // picture) by its button.
  void OpenTimelineOnSlideTwo(std::string* frame, std::string* timeline) {
    *frame = Launch();
    ASSERT_FALSE(frame->empty()) << "no main window";
    Xdotool("windowfocus --sync " + *frame + " key ctrl+m");
    *timeline = desktop_->WaitForShownWindow("^Timeline", 300);
    ASSERT_FALSE(timeline->empty()) << desktop_->ShownWindowNames();
    Xdotool(At(kNextSlideX, kNextSlideY) + "click 1 " + kPointerAside);
  }
};

TEST_F(TimelineDesktop, CtrlMOpensTheTimelineWhoseDragsAndMarkersUndoAndSave) {
  std::string frame, timeline;
  ASSERT_NO_FATAL_FAILURE(OpenTimelineOnSlideTwo(&frame, &timeline));
  EXPECT_EQ(Matches(timeline, "slide_2", "timeline_slide_2.png"), "0");

  // The picture's entry end (the lower handle at its bar's start) dragged
  // a second to the right with Alt: snapped to the ruler's ticks.
  Xdotool(At(kBarStartX, kPictureRowY) + "mousedown 1 keydown alt " + At(kBarStartX + 11, kPictureRowY) +
          At(kBarStartX + 22, kPictureRowY) + "mouseup 1 keyup alt " + kPointerAside);
  EXPECT_EQ(Matches(timeline, "dragged", "timeline_dragged.png"), "0");

  // Add Marker, a click on the ruler at 5 s; the Slide Marker dialog takes it.
  Xdotool(At(kAddMarkerX, kToolbarY) + "click 1 " + At(kFiveSecondsX, kMarkerStripY) + "click 1");
  const std::string marker = desktop_->WaitForShownWindow("^Slide Marker", 300);
  ASSERT_FALSE(marker.empty()) << desktop_->ShownWindowNames();
  EXPECT_EQ(Matches(marker, "marker_dialog", "timeline_marker_dialog.png"), "0");
  Xdotool("windowfocus --sync " + marker + " key Return " + kPointerAside);
  EXPECT_EQ(Matches(timeline, "marked", "timeline_marked.png"), "0");

  // Undo takes the drag back, Redo brings it again.
  Xdotool("windowfocus --sync " + frame + " key ctrl+z " + kPointerAside);
  EXPECT_EQ(Matches(timeline, "undone", "timeline_undone.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key ctrl+y " + kPointerAside);
  EXPECT_EQ(Matches(timeline, "redone", "timeline_marked.png"), "0");

  const auto before_save = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  EXPECT_TRUE(WaitForSave(sample_, before_save));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput() << "on the screen:\n" << desktop_->ShownWindowNames();

  const std::string dump = Dump(sample_);
  const std::string golden = Golden("timeline_saved.txt");
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
  std::ifstream in(golden, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(dump, expected);
  // The picture's entry end at a second of the 15 s slide, and the marker.
  EXPECT_NE(dump.find("SHTI 2133"), std::string::npos);
  EXPECT_NE(dump.find("STPN \"Marker1\""), std::string::npos);

  // F9 plays the saved timing: the second slide at the marker's 4.9 s, the
  // picture in after its one-second entry.
  const std::string shot = (folder_ / "show_at_marker.png").string();
  ASSERT_TRUE(SnapshotOfTheShow(sample_.string(), 4900, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, Golden("timeline_show_at_marker.png")), "0");
}


// An entry effect given through the Object Transition dialog plays over the
// item's entry on the timeline: on the saved file F9 shows the picture's
// blinds opening with the show's time and the picture whole once its entry
// has ended.
TEST_F(TimelineDesktop, F9PlaysAnEntryEffectOverTheItemsEntry) {
  std::string frame, timeline;
  ASSERT_NO_FATAL_FAILURE(OpenTimelineOnSlideTwo(&frame, &timeline));
  Settled(timeline, "slide_2");
  Xdotool(At(kBarStartX + 66, kPictureRowY) + "click --repeat 2 1 ");
  const std::string dialog = desktop_->WaitForShownWindow("^Object Transition$", 300);
  ASSERT_FALSE(dialog.empty()) << desktop_->ShownWindowNames();
  Xdotool("windowfocus --sync " + dialog + " key alt+t Down Return " + kPointerAside);
  ASSERT_TRUE(desktop_->WaitForWindowGone(dialog));
  const auto before_save = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  EXPECT_TRUE(WaitForSave(sample_, before_save));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
  // "Blinds: Horizontal" at the dialog's middle speed: the entry ends at a
  // quarter of the 15 s slide, 3.75 s.
  const std::string dump = Dump(sample_);
  EXPECT_NE(dump.find("SHDT 4"), std::string::npos) << dump;
  EXPECT_NE(dump.find("SHTI 8000"), std::string::npos) << dump;

  // The 240 x 180 picture is all that differs from the slide with the
  // picture in: the share of it still missing falls as the entry runs.
  const std::string whole = (folder_ / "show_whole.png").string();
  ASSERT_TRUE(SnapshotOfTheShow(sample_.string(), 4000, whole));
  EXPECT_EQ(qndtest::GoldenDifference(whole, Golden("timeline_show_at_marker.png")), "0");
  constexpr double kPicture = 240.0 * 180.0;
  const auto missing = [&](LONG ms) {
    const std::string shot = (folder_ / ("show_" + std::to_string(ms) + ".png")).string();
    EXPECT_TRUE(SnapshotOfTheShow(sample_.string(), ms, shot));
    return std::atof(qndtest::CommandOutput("compare -metric AE '" + shot + "' '" + whole + "' null:").c_str()) /
           kPicture;
  };
  const double early = missing(1500), late = missing(3000);
  EXPECT_GT(early, 0.45);
  EXPECT_LT(early, 0.75);
  EXPECT_GT(late, 0.1);
  EXPECT_LT(late, 0.35);
}

}  // namespace
