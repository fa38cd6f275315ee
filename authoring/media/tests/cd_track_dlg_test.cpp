// The Define CD Track dialog on the real engine, headless, on recording
// drives given to the "cdaudio" device and driven by injected clicks and
// typing: the range a new clip starts with, a start after the end, the
// transport's steps and play, a disc lost while playing, the empty name,
// the clip written and read back, no drive retried every second, a disc
// arriving, a clip that cannot be inserted, and the dialog as reviewed.
#include "media/cd_track_dlg.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/device_change.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/formatted_edit.h"
#include "dialog_input.h"
#include "media_fixture.h"
#include "recording_cd_drive.h"

namespace qndtest_media {
namespace cd_track {

using qndtest_cd::Disc;
using qndtest_cd::kFrames;
using qndtest_cd::MakeDrive;
using qndtest_cd::NoDrive;

// The dialog with a script that runs once it is up.
class ScriptedCd : public bxCDefineCDTrackDlg {
 public:
  using bxCDefineCDTrackDlg::bxCDefineCDTrackDlg;
  // Run by every WM_APP that reaches the window. It may be empty, in which case the message does
  // nothing.
  std::function<void(ScriptedCd&)> body;

 protected:
  // The script is posted rather than called, so it runs from the message loop after the base class
  // has filled the controls and this function has returned. Called here, it would click on a
  // dialog that is still being set up.
  BOOL OnInitDialog() override {
    const BOOL result = bxCDefineCDTrackDlg::OnInitDialog();
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return bxCDefineCDTrackDlg::WindowProc(message, wParam, lParam);
    // The posted message can arrive before the modal loop has shown the dialog. Injected clicks go
    // to a point on the screen, and Run takes a hidden dialog for an ended one, so the window has
    // to be visible before the script starts.
    if (!IsWindowVisible()) ShowWindow(SW_SHOW);
    if (body) body(*this);
    return 0;
  }
};

// The buffer starts zeroed, so a control that is missing or empty gives an empty string. Text
// beyond 299 characters is cut.
std::string Text(HWND dialog, int id) {
  char text[300] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The control's screen rectangle in the dialog's client coordinates, the form ClickAt expects. The
// 2 maps both corners of the RECT as two points.
RECT ClientRectOf(HWND dialog, HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Goes through the injected mouse, not BM_CLICK, so the focus moves as it would for a user. Tests
// use that to make the field they leave take its new value.
void ClickControl(HWND dialog, int id) { ClickAt(dialog, ClientRectOf(dialog, ::GetDlgItem(dialog, id))); }

// A click on the transport toolbar's button of the command.
void ClickTransport(HWND dialog, int command) {
  const HWND bar = ::GetDlgItem(dialog, kCdTransportBar);
  // TB_GETITEMRECT wants the button's index, not its command, so the command is translated first.
  // The rectangle it gives is in the toolbar's own client coordinates, which is why the click
  // below names the bar and not the dialog.
  const LRESULT index = ::SendMessageA(bar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
  RECT r{};
  ::SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  ClickAt(bar, r);
}

// Text typed into a field that the click put the focus in, all of it replaced.
void TypeInto(HWND dialog, int id, const std::string& text) {
  // Injected characters go to the window with the focus, so the click has to come first. The
  // selection of the whole text then lets the first character replace the old contents. An empty
  // text types nothing and leaves the old contents in place, merely selected.
  ClickControl(dialog, id);
  ::SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
  for (char c : text) {
    platform::display::InjectChar(c);
  }
  // Delivers the characters before the caller reads the field or clicks elsewhere.
  Pump();
}

// Read by messages, which reach the control whether or not it is visible, so the track list can be
// read in either mode of the dialog. CB_GETLBTEXT is given no buffer size: an entry has to fit in
// 299 characters.
std::vector<std::string> ListEntries(HWND dialog) {
  std::vector<std::string> entries;
  const HWND list = ::GetDlgItem(dialog, kCdTrackList);
  const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[300] = {};
    ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}

// The drive, the drive factory and the clock source are global and outlive a test. SetUp therefore
// resets the drive's state and TearDown takes the factory and the clock away again, whether or not
// the test had set a clock.
class CdTrackDlgTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // The window class has to exist before a dialog is created, because a dialog template naming
    // an unregistered class cannot be opened.
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    qndtest_cd::Drive() = {};
    // Three tracks of 100, 200 and 50 seconds. The first starts at second 2, so the others start
    // at 102 and 302; the expected numbers in the tests below follow from these.
    qndtest_cd::Drive().contents = Disc({100, 200, 50});
    platform::mm::SetCdDriveFactory(&MakeDrive);
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    platform::SetClockSource(nullptr);
    platform::mm::SetCdDriveFactory(nullptr);
    MediaTest::TearDown();
  }
  // Runs the dialog over the presentation and the clip; its answer.
  // A body that leaves the dialog open fails the test, and it is cancelled.
  INT_PTR Run(qxObject* clip, const std::function<void(ScriptedCd&)>& body, qxObject* presentation = nullptr) {
    // Replaces the dialog of an earlier Run, so a pointer taken from that one must be fetched
    // before the next call. The new dialog is a member so that tests can still ask it for its clip
    // after DoModal has returned.
    dialog = std::make_unique<ScriptedCd>(nullptr);
    dialog->SetPresentation(presentation != nullptr ? presentation : Presentation());
    dialog->SetClip(clip);
    // Wraps the test's body with the check for a dialog left open. A null body is allowed, for a
    // dialog that is expected to end by itself.
    dialog->body = [body](ScriptedCd& d) {
      if (body) body(d);
      Pump();
      // An ended dialog can still exist as a hidden window until DoModal returns, so a valid
      // handle alone does not mean that it is open.
      if (::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd)) {
        ADD_FAILURE() << "the dialog is still open";
        // Without this DoModal would go on waiting for input that no one sends, and the test would
        // hang instead of failing.
        d.EndDialog(IDCANCEL);
      }
    };
    return dialog->DoModal();
  }
  std::unique_ptr<ScriptedCd> dialog;
};

TEST_F(CdTrackDlgTest, ANewClipStartsOnTrackOneAndAStartAfterTheEndMovesTheEnd) {
  std::vector<std::string> entries;
  std::string title, endTrack, endTime, position;
  DWORD firstEnd = 0, movedEnd = 0;
  ASSERT_EQ(Run(nullptr, [&](ScriptedCd& d) {
              const HWND h = d.m_hWnd;
              entries = ListEntries(h);
              title = Text(h, kCdTitle);
              position = Text(h, kCdPositionText);
              firstEnd = d.GetEnd();
              // The end is still 101, in track 1. A start in track 3, at 302 or later, lies beyond
              // it and forces the end to move.
              TypeInto(h, kCdStartTrack, "3");
              ClickControl(h, kCdStartTime);  // the track field loses the focus
              movedEnd = d.GetEnd();
              endTrack = Text(h, kCdEndTrack);
              endTime = Text(h, kCdEndTime);
              ClickControl(h, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(entries, (std::vector<std::string>{"Track 1", "Track 2", "Track 3"}));
  EXPECT_EQ(title, "Unknown CD");
  EXPECT_EQ(position, "1 <00:00>");
  // Track 1 starts at 2 and lasts 100 seconds, so it covers 2 to 101.
  EXPECT_EQ(firstEnd, 101u) << "the last second of track 1";
  // Track 3 starts at 302 seconds and lasts 50: its last second is 351.
  EXPECT_EQ(movedEnd, 351u);
  EXPECT_EQ(endTrack, "3");
  // The time field counts from the start of its track: 351 - 302 = 49.
  EXPECT_EQ(endTime, "49");
  EXPECT_TRUE(Resources(qxTypeSound).empty()) << "Cancel makes nothing";
}

TEST_F(CdTrackDlgTest, OneTrackEndsAtTheDiscsLengthAndSixtyTracksListFifty) {
  struct Case {
    std::vector<DWORD> lengths;
    DWORD end;
    size_t listed;
  };
  // A single track of 240 seconds starting at 2 would have 241 as its last second, but the end is
  // held to the disc's length, 240. With sixty tracks of 10 seconds the first covers 2 to 11, and
  // the list stops at 50 entries.
  const std::vector<Case> cases{{{240}, 240, 1}, {std::vector<DWORD>(60, 10), 11, 50}};
  for (const Case& c : cases) {
    // Set before Run, since the dialog reads the disc as it opens.
    qndtest_cd::Drive().contents = Disc(c.lengths);
    DWORD end = 0;
    size_t listed = 0;
    Run(nullptr, [&](ScriptedCd& d) {
      end = d.GetEnd();
      listed = ListEntries(d.m_hWnd).size();
      d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(end, c.end) << c.lengths.size() << " tracks";
    EXPECT_EQ(listed, c.listed) << c.lengths.size() << " tracks";
  }
}

TEST_F(CdTrackDlgTest, TheTransportStepsAndPlaysFromThePosition) {
  // One press of a transport button from a known second. Back and forward move by 5 and stop at
  // the disc's limits: 3 goes to 0, 349 to 350. Previous depends on how far into the track the
  // position is: from 103, one second into track 2, it goes to track 1 at 2, but from 110 only to
  // the start of track 2 at 102. Next on the last track returns to that track's start, so 320
  // gives 302.
  struct Step {
    DWORD from;
    int command;
    DWORD to;
  };
  // Tracks start at 2, 102 and 302 seconds; the disc is 350 long.
  const std::vector<Step> steps{{3, kCdBack, 0},          {200, kCdForward, 205},   {349, kCdForward, 350},
                                {103, kCdPreviousTrack, 2}, {110, kCdPreviousTrack, 102}, {110, kCdNextTrack, 302},
                                {320, kCdNextTrack, 302}};
  std::vector<DWORD> reached;
  std::pair<DWORD, DWORD> played;
  int playImage = -1;
  Run(nullptr, [&](ScriptedCd& d) {
    const HWND h = d.m_hWnd;
    const HWND slider = ::GetDlgItem(h, kCdSlider);
    // TBM_SETPOS moves the thumb without telling the parent, so WM_HSCROLL is sent by hand as a
    // drag would send it. Every step sets its own starting point and does not depend on the one
    // before.
    for (const Step& s : steps) {
      ::SendMessageA(slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(s.from));
      ::SendMessageA(h, WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, s.from), static_cast<LPARAM>(slider));
      ClickTransport(h, s.command);
      reached.push_back(d.GetPosition());
    }
    ::SendMessageA(slider, TBM_SETPOS, TRUE, 104);
    ::SendMessageA(h, WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, 104), static_cast<LPARAM>(slider));
    ClickTransport(h, kCdPlay);
    // Calling back() on an empty list is undefined. If nothing was played, the pair stays at zeros
    // and the comparison below fails cleanly.
    if (!qndtest_cd::Drive().plays.empty()) played = qndtest_cd::Drive().plays.back();
    TBBUTTON first{};
    ::SendDlgItemMessageA(h, kCdTransportBar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&first));
    playImage = first.iBitmap;
    ClickTransport(h, kCdStop);
    d.EndDialog(IDCANCEL);
  });
  // Stops here if the script did not run to its end, because the loop below indexes both lists
  // together.
  ASSERT_EQ(reached.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(reached[i], steps[i].to) << "step " << i << " from " << steps[i].from;
  // The dialog counts seconds and the drive frames, hence the factor. Second 104 lies in track 2,
  // yet play runs on to the lead-out and does not stop at the end of that track.
  EXPECT_EQ(played, std::make_pair(104 * kFrames, qndtest_cd::Drive().contents.leadOut)) << "from the position to the disc's end";
  EXPECT_EQ(playImage, 6) << "the pause picture while playing";
  EXPECT_FALSE(qndtest_cd::Drive().playing);
}

TEST_F(CdTrackDlgTest, ADiscLostWhilePlayingShowsTheDevicesErrorAndStops) {
  auto clock = std::make_shared<platform::VirtualClock>(10000);
  // Installed before the dialog opens so that its timers run on this clock. Time then moves only
  // by advance, and the Pump after it delivers the timers that have come due.
  platform::SetClockSource(clock);
  std::string title;
  int playImage = -1;
  Run(nullptr, [&](ScriptedCd& d) {
    const HWND h = d.m_hWnd;
    ClickTransport(h, kCdPlay);
    qndtest_cd::Drive().disc = false;
    clock->advance(1000);
    Pump();
    title = Text(h, kCdTitle);
    TBBUTTON first{};
    ::SendDlgItemMessageA(h, kCdTransportBar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&first));
    playImage = first.iBitmap;
    d.EndDialog(IDCANCEL);
  });
  // The expected words come from the system's own table for the error code, so the test does not
  // depend on their wording.
  char expected[256] = {};
  ::mciGetErrorStringA(MCIERR_HARDWARE, expected, sizeof expected);
  EXPECT_EQ(title, expected);
  // Back to the first picture; while playing the button shows picture 6.
  EXPECT_EQ(playImage, 0);
}

TEST_F(CdTrackDlgTest, AnEmptyNameDisablesOkAndOkBeeps) {
  bool okEnabled = true, stillOpen = false;
  std::vector<UINT> beeps;
  ASSERT_EQ(Run(nullptr, [&](ScriptedCd& d) {
              const HWND h = d.m_hWnd;
              ::SetDlgItemTextA(h, kCdClipName, "");
              platform::user::ClearMessageBoxRecord();
              // Sent straight to the dialog because a disabled button takes no click. The handler
              // must therefore refuse an empty name itself and not rely on the button's state.
              d.SendMessage(WM_COMMAND, IDOK, 0);
              Pump();
              beeps = platform::user::RecordedBeeps();
              okEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDOK)) != 0;
              stillOpen = ::IsWindow(h) && ::IsWindowVisible(h);
              ClickControl(h, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_FALSE(beeps.empty());
  EXPECT_FALSE(okEnabled);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(Resources(qxTypeSound).empty());
}

TEST_F(CdTrackDlgTest, OkWritesTheClipInItsStoredFormAndItReadsBack) {
  ASSERT_EQ(Run(nullptr, [&](ScriptedCd& d) {
              const HWND h = d.m_hWnd;
              TypeInto(h, kCdClipName, "Rain");
              // 0:02 to 0:04 of track 2.
              TypeInto(h, kCdStartTrack, "2");
              TypeInto(h, kCdStartTime, "2");
              // The end is typed after the start, because a start in track 2 passes the first end,
              // 101, and moves it. Typed the other way round, the end could be overwritten.
              TypeInto(h, kCdEndTrack, "2");
              TypeInto(h, kCdEndTime, "4");
              ClickControl(h, IDOK);
            }),
            IDOK);
  qxObject* clip = dialog->GetClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(Resources(qxTypeSound), std::vector<qxObject*>{clip});
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  ASSERT_EQ(qxGetObjectName(clip, &name), qxOK);
  EXPECT_STREQ(static_cast<LPCSTR>(name.name), "Rain");
  qxSoundProps sound{};
  ASSERT_EQ(qxGetObjectProperties(clip, &sound), qxOK);
  EXPECT_EQ(sound.kind, 3);
  // The stored form is track, minute and second within the track, while GetStart and GetEnd count
  // seconds on the disc. Track 2 starts at 102, so 0:02 and 0:04 come back below as 104 and 106.
  EXPECT_EQ(static_cast<DWORD>(sound.start), PackCDPosition(2, 0, 2));
  EXPECT_EQ(static_cast<DWORD>(sound.end), PackCDPosition(2, 0, 4));

  DWORD start = 0, end = 0;
  std::string shownName;
  ASSERT_EQ(Run(clip, [&](ScriptedCd& d) {
              start = d.GetStart();
              end = d.GetEnd();
              shownName = Text(d.m_hWnd, kCdClipName);
              ClickControl(d.m_hWnd, IDOK);
            }),
            IDOK);
  EXPECT_EQ(start, 104u);
  EXPECT_EQ(end, 106u);
  EXPECT_EQ(shownName, "Rain");
  EXPECT_EQ(dialog->GetClip(), clip) << "editing keeps the clip";
  // OK on an existing clip must update it, not add a second sound.
  EXPECT_EQ(Resources(qxTypeSound).size(), 1u);
}

TEST_F(CdTrackDlgTest, AClipThatIsNotACdClipEndsTheDialog) {
  qxObject* wave = AddSound("plain.wav", 1);
  ASSERT_NE(wave, nullptr);
  // No script is needed: the dialog gives up by itself, and DoModal answers -1, which is neither
  // IDOK nor IDCANCEL.
  EXPECT_EQ(Run(wave, nullptr), -1);
}

TEST_F(CdTrackDlgTest, AClipThatCannotBeInsertedIsDisposedAndTheDialogStays) {
  // A real object of the wrong type in place of the presentation, so the clip can be made but not
  // inserted. OK is clicked without typing a name, so the name that a new clip starts with has to
  // be enough to get past the empty-name check.
  qxObject* notAPresentation = AddResource(qxTypeMCIScript, "script");
  bool stillOpen = false;
  ASSERT_EQ(Run(nullptr,
                [&](ScriptedCd& d) {
                  ClickControl(d.m_hWnd, IDOK);
                  stillOpen = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
                  ClickControl(d.m_hWnd, IDCANCEL);
                },
                notAPresentation),
            IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Couldn't allocate space, continue editing and try again."});
  EXPECT_TRUE(Resources(qxTypeSound).empty());
}

TEST_F(CdTrackDlgTest, NoDriveIsRetriedEverySecondAndADiscArrivingIsRead) {
  auto clock = std::make_shared<platform::VirtualClock>(10000);
  platform::SetClockSource(clock);
  // Overrides the factory set in SetUp and has to precede Run, so that the dialog finds no drive
  // when it opens.
  platform::mm::SetCdDriveFactory(&NoDrive);
  std::string before, stillNone, found, afterArrival;
  std::vector<std::string> listed;
  Run(nullptr, [&](ScriptedCd& d) {
    const HWND h = d.m_hWnd;
    before = Text(h, kCdTitle);
    clock->advance(1000);
    Pump();
    stillNone = Text(h, kCdTitle);
    // A drive, but its door open.
    qndtest_cd::Drive().disc = false;
    platform::mm::SetCdDriveFactory(&MakeDrive);
    clock->advance(1000);
    Pump();
    found = Text(h, kCdTitle);
    // The disc goes in: the system says so, and the half-second timer reads it.
    qndtest_cd::Drive().disc = true;
    qndtest_cd::Drive().contents = Disc({30, 40});
    d.SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
    Pump();
    clock->advance(500);
    Pump();
    afterArrival = Text(h, kCdTitle);
    listed = ListEntries(h);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(before, "No CD drives are available.");
  EXPECT_EQ(stillNone, "No CD drives are available.");
  EXPECT_EQ(found, "CD drive is open.");
  EXPECT_EQ(afterArrival, "Unknown CD");
  // Two entries show that the disc set just before the arrival was read, not the three-track one
  // from SetUp.
  EXPECT_EQ(listed, (std::vector<std::string>{"Track 1", "Track 2"}));
}

TEST_F(CdTrackDlgTest, TheSingleTrackChoiceMarksAWholeTrack) {
  bool listShown = false, startHidden = false;
  DWORD start = 0, end = 0;
  Run(nullptr, [&](ScriptedCd& d) {
    const HWND h = d.m_hWnd;
    ClickControl(h, kCdModeToggle);
    listShown = ::IsWindowVisible(::GetDlgItem(h, kCdTrackList)) != 0;
    startHidden = ::IsWindowVisible(::GetDlgItem(h, kCdStartTrack)) == 0;
    ::SendDlgItemMessageA(h, kCdTrackList, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so the notice is sent by
    // hand. Entry 1 is track 2, which starts at 102 and lasts 200 seconds: 102 to 301.
    d.SendMessage(WM_COMMAND, MAKELONG(kCdTrackList, CBN_SELCHANGE),
                  static_cast<LPARAM>(::GetDlgItem(h, kCdTrackList)));
    start = d.GetStart();
    end = d.GetEnd();
    d.EndDialog(IDCANCEL);
  });
  EXPECT_TRUE(listShown);
  EXPECT_TRUE(startHidden);
  EXPECT_EQ(start, 102u);
  EXPECT_EQ(end, 301u);
}

TEST_F(CdTrackDlgTest, LooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  std::string difference;
  Run(nullptr, [&](ScriptedCd& d) {
    // Without the edit's blinking caret the picture is the same every time.
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDCANCEL));
    ::RedrawWindow(d.m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qndtest::PumpMessages();
    const std::string snapshot = (folder / "define_cd_track.png").string();
    // A picture that could not be saved gives a text other than "0", so it fails the test and does
    // not pass for a match.
    difference = platform::display::SaveWindowPng(d.m_hWnd, snapshot)
                     ? qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/define_cd_track.png")
                     : "no snapshot";
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(difference, "0");
}

}  // namespace cd_track
}  // namespace qndtest_media
