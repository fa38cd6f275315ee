// The "cdaudio" device over a scripted drive: tracks and lengths in
// milliseconds, play ranges as the drive receives them, modes, a drive
// without a disc and no drive at all, the door, and the windows told when
// a disc comes or goes.
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/user/device_change.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mm/cd_drive.h"

namespace cdaudio_test {

// Commands go in as MCI strings and are checked from both ends, by their replies and by what
// reached the drive. ScriptedDrive holds nothing itself: it reads and writes the shared g_script,
// so a test can take the disc away, move the position or end a play between two commands. The
// fixture resets the script and installs the drive factory before a test, then closes the alias cd
// and takes the factory out, so tests open their device under that alias. The drive counts in
// frames, 75 to the second, and the first track starts at frame 150.
struct Script {
  bool disc = true;
  platform::mm::CdDisc contents;
  std::vector<std::pair<DWORD, DWORD>> plays;
  bool playing = false;
  // Nothing moves this by itself: a play sets it to its start, and tests put it elsewhere to
  // pretend that time has passed.
  DWORD at = 0;
  std::vector<bool> doors;  // true for each opening
};
// Global because the factory takes no arguments and the drive it makes goes to the device, out of
// the test's reach.
Script g_script;

class ScriptedDrive : public platform::mm::CdDrive {
 public:
  // Without a disc the caller's contents are left as they were.
  bool readDisc(platform::mm::CdDisc& disc) override {
    if (g_script.disc) disc = g_script.contents;
    return g_script.disc;
  }
  bool play(DWORD from, DWORD to) override {
    g_script.plays.emplace_back(from, to);
    g_script.playing = true;
    g_script.at = from;
    return true;
  }
  bool stop() override {
    g_script.playing = false;
    return true;
  }
  // The position is given whether or not the disc is turning.
  bool playing(DWORD& at) override {
    at = g_script.at;
    return g_script.playing;
  }
  bool setDoor(bool open) override {
    g_script.doors.push_back(open);
    // The disc leaves with the opening door, and closing does not bring it back.
    if (open) g_script.disc = false;
    return true;
  }
};

std::unique_ptr<platform::mm::CdDrive> MakeDrive() { return std::make_unique<ScriptedDrive>(); }
std::unique_ptr<platform::mm::CdDrive> NoDrive() { return nullptr; }

class CdAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also empties the recorded plays and doors. The starts below are frames 150, 4650 and 13650
    // and the end is frame 22650, so the tracks last 60, 120 and 120 seconds.
    g_script = {};
    // Tracks at 0:02, 1:02 and 3:02 of the disc; it ends at 5:02.
    g_script.contents = {{150, 150 + 75 * 60, 150 + 75 * 180}, 150 + 75 * 300};
    platform::mm::SetCdDriveFactory(&MakeDrive);
  }
  void TearDown() override {
    // Closed while the factory is still in place. In a test that has already closed the device
    // this fails, and the error is ignored.
    mciSendStringA("close cd", nullptr, 0, 0);
    platform::mm::SetCdDriveFactory(nullptr);
  }
  // Returns the reply and gives the error only to callers that pass a place for it; the others see
  // a failure as a reply that does not match.
  static std::string Ask(const std::string& command, MCIERROR* error = nullptr) {
    char reply[64] = "";
    const MCIERROR e = mciSendStringA(command.c_str(), reply, sizeof reply, 0);
    if (error) *error = e;
    return reply;
  }
};

TEST_F(CdAudioTest, TheIdentityFollowsTheTableOfContents) {
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  const std::string first = Ask("info cd identity");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(Ask("info cd identity"), first) << "the same disc, the same number";
  // One second more at the end of the disc, with the same track starts, is enough for another
  // identity.
  g_script.contents.leadOut += 75;
  EXPECT_NE(Ask("info cd identity"), first) << "another disc";
  // The device stays open, so the identity has to depend on the disc that is in the drive now, not
  // on one read at the opening.
  g_script.disc = false;
  MCIERROR error = 0;
  Ask("info cd identity", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_HARDWARE));
}

TEST_F(CdAudioTest, TracksAndLengthsInMilliseconds) {
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(mciSendStringA("set cd time format milliseconds", nullptr, 0, 0), 0u);
  struct Case {
    const char* item;
    const char* reply;
  };
  // Positions count from the start of the disc and lengths do not: track 2 at frame 4650 is 62
  // seconds in, while the length is 22650 - 150 = 22500 frames, or 300 seconds.
  for (const Case& t : {Case{"number of tracks", "3"}, Case{"length", "300000"}, Case{"position track 1", "2000"},
                        Case{"position track 2", "62000"}, Case{"length track 2", "120000"},
                        Case{"length track 3", "120000"}, Case{"mode", "stopped"}, Case{"ready", "true"}}) {
    EXPECT_EQ(Ask(std::string("status cd ") + t.item), t.reply) << t.item;
  }
  MCIERROR e = 0;
  Ask("status cd position track 4", &e);
  EXPECT_EQ(e, static_cast<MCIERROR>(MCIERR_OUTOFRANGE));
  EXPECT_EQ(mciSendStringA("set cd time format smpte 30", nullptr, 0, 0), static_cast<MCIERROR>(MCIERR_UNSUPPORTED_FUNCTION));
}

// Positions by track, minute, second and frame or by minute, second and
// frame of the disc; lengths in minutes, seconds and frames.
TEST_F(CdAudioTest, TracksMinutesSecondsAndFrames) {
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  ASSERT_EQ(mciSendStringA("set cd time format tmsf", nullptr, 0, 0), 0u);
  struct Case {
    const char* item;
    const char* reply;
  };
  // In tmsf a position is counted from the start of its track, so track 2 starts at 02:00:00:00,
  // while lengths have no track field.
  for (const Case& t : {Case{"time format", "tmsf"}, Case{"length", "05:00:00"}, Case{"position track 2", "02:00:00:00"},
                        Case{"length track 2", "02:00:00"}, Case{"position", "01:00:00:00"}}) {
    EXPECT_EQ(Ask(std::string("status cd ") + t.item), t.reply) << t.item;
  }
  // From track 2 to the start of track 3; then 1:30 and 10 frames into track 1 up to 2:00 of track 2.
  EXPECT_EQ(mciSendStringA("play cd from 2 to 3", nullptr, 0, 0), 0u);
  // The start is 150 + 90 * 75 + 10 = 6910. The end is 4650 + 120 * 75 = 13650, which is also
  // where track 3 starts.
  EXPECT_EQ(mciSendStringA("play cd from 1:1:30:10 to 2:2:0:0", nullptr, 0, 0), 0u);
  // Frame 5405 is 755 frames into track 2: 10 seconds and 5 frames.
  g_script.at = 150 + 75 * 70 + 5;
  EXPECT_EQ(Ask("status cd position"), "02:00:10:05");
  EXPECT_EQ(mciSendStringA("play cd from 4 to 5", nullptr, 0, 0), static_cast<MCIERROR>(MCIERR_OUTOFRANGE));
  ASSERT_EQ(mciSendStringA("set cd time format msf", nullptr, 0, 0), 0u);
  // In msf the count runs from the start of the disc: 13650 / 75 = 182 seconds, or 3:02.
  EXPECT_EQ(Ask("status cd position track 3"), "03:02:00");
  EXPECT_EQ(mciSendStringA("play cd from 0:4:0 to 0:5:0", nullptr, 0, 0), 0u);
  // Three ranges for four plays: the one from track 4 was refused before it reached the drive. In
  // the last, 4 and 5 seconds of the disc are frames 300 and 375.
  const std::vector<std::pair<DWORD, DWORD>> expected = {
      {4650, 13650}, {150 + 75 * 90 + 10, 150 + 75 * 180}, {300, 375}};
  EXPECT_EQ(g_script.plays, expected);
}

// A play with notify tells its window when the drive has played the range,
// or that it was cut short by a stop; a pause keeps it waiting.
TEST_F(CdAudioTest, NotifiesWhenTheDriveHasPlayedTheRange) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "CdNotifyWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "CdNotifyWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // Empties the whole queue and keeps the notify codes, so each call returns only what came since
  // the one before.
  auto heard = [&] {
    std::vector<WPARAM> codes;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == MM_MCINOTIFY) codes.push_back(msg.wParam);
      else DispatchMessageA(&msg);
    }
    return codes;
  };
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, window), 0u);
  ASSERT_EQ(mciSendStringA("play cd from 2000 to 3000 notify", nullptr, 0, window), 0u);
  EXPECT_EQ(heard(), std::vector<WPARAM>{});
  ASSERT_EQ(mciSendStringA("pause cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(Ask("status cd mode"), "paused");
  EXPECT_EQ(heard(), std::vector<WPARAM>{});
  ASSERT_EQ(mciSendStringA("resume cd", nullptr, 0, 0), 0u);
  // Only the script changes here. The device learns of it by asking the drive, and the mode below
  // is the first command that gives it the occasion.
  g_script.playing = false;  // the drive is done
  EXPECT_EQ(Ask("status cd mode"), "stopped");
  EXPECT_EQ(heard(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
  // A second play, this time ended by the stop command, which gives the other code.
  ASSERT_EQ(mciSendStringA("play cd from 2000 to 3000 notify", nullptr, 0, window), 0u);
  ASSERT_EQ(mciSendStringA("stop cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(heard(), std::vector<WPARAM>{MCI_NOTIFY_ABORTED});
  // 2000 and 3000 ms are frames 150 and 225. The middle entry is the resume: the scripted position
  // never moved, so it starts at 150 again.
  const std::vector<std::pair<DWORD, DWORD>> expected = {{150, 225}, {150, 225}, {150, 225}};
  EXPECT_EQ(g_script.plays, expected);  // resumed from where the drive was, to the same end
  DestroyWindow(window);
}

TEST_F(CdAudioTest, PlayRangesReachTheDriveInFrames) {
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  // 62000 ms * 75 / 1000 = 4650, the start of track 2, and 182000 ms gives 13650, the start of
  // track 3.
  EXPECT_EQ(mciSendStringA("play cd from 62000 to 182000", nullptr, 0, 0), 0u);
  EXPECT_EQ(Ask("status cd mode"), "playing");
  // Frame 7650 is 102 seconds from the start of the disc and lies between 4650 and 13650, hence
  // track 2.
  g_script.at = 150 + 75 * 100;
  EXPECT_EQ(Ask("status cd position"), "102000");
  EXPECT_EQ(Ask("status cd current track"), "2");
  EXPECT_EQ(mciSendStringA("stop cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(Ask("status cd mode"), "stopped");
  // Playing on from where it stopped, to the end of the disc; an end past it is held there.
  EXPECT_EQ(mciSendStringA("play cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(mciSendStringA("play cd from 290000 to 999999", nullptr, 0, 0), 0u);
  const std::vector<std::pair<DWORD, DWORD>> expected = {
      {4650, 13650}, {150 + 75 * 100, 150 + 75 * 300}, {21750, 150 + 75 * 300}};  // 290000 ms from the start of the disc
  EXPECT_EQ(g_script.plays, expected);
  // In turn: frame 75, before the first track at 150; frame 30000, past the end at 22650; and an
  // end that lies before its start.
  for (const char* bad : {"play cd from 1000", "play cd from 400000", "play cd from 100000 to 50000"}) {
    EXPECT_EQ(mciSendStringA(bad, nullptr, 0, 0), static_cast<MCIERROR>(MCIERR_OUTOFRANGE)) << bad;
  }
  // None of the refused ranges was passed on to the drive.
  EXPECT_EQ(g_script.plays.size(), 3u);
}

TEST_F(CdAudioTest, NoDiscIsNotReadyAndNoDriveDoesNotOpen) {
  g_script.disc = false;
  // The device opens on an empty drive; only the commands that need a disc fail.
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(Ask("status cd mode"), "not ready");
  EXPECT_EQ(Ask("status cd media present"), "false");
  MCIERROR e = 0;
  Ask("status cd number of tracks", &e);
  EXPECT_NE(e, 0u);
  EXPECT_NE(mciSendStringA("play cd", nullptr, 0, 0), 0u);
  // Frees the alias and lets go of the first drive, so the next open has to ask the new factory.
  mciSendStringA("close cd", nullptr, 0, 0);
  platform::mm::SetCdDriveFactory(&NoDrive);
  EXPECT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), static_cast<MCIERROR>(MCIERR_HARDWARE));
}

TEST_F(CdAudioTest, TheDoorOpensAndCloses) {
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  ASSERT_EQ(mciSendStringA("play cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(mciSendStringA("set cd door open wait", nullptr, 0, 0), 0u);
  EXPECT_FALSE(g_script.playing) << "opening the door stops the disc";
  EXPECT_EQ(Ask("status cd mode"), "open");
  EXPECT_EQ(mciSendStringA("set cd door closed", nullptr, 0, 0), 0u);
  // Not "stopped", because the script lost its disc when the door opened.
  EXPECT_EQ(Ask("status cd mode"), "not ready");
  EXPECT_EQ(g_script.doors, (std::vector<bool>{true, false}));
  EXPECT_EQ(mciSendStringA("set cd door ajar", nullptr, 0, 0), static_cast<MCIERROR>(MCIERR_UNSUPPORTED_FUNCTION));
}

// The drive is looked at every second while the device is open; a disc
// that comes, goes or is swapped is told to every top-level window.
TEST_F(CdAudioTest, WindowsHearOfADiscThatComesOrGoes) {
  // Installed before the device opens, so its once-a-second look runs on a clock the test moves by
  // hand.
  auto clock = std::make_shared<platform::VirtualClock>(5000);
  platform::SetClockSource(clock);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "CdChangeWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "CdChangeWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // Moves the clock by one look, then empties the queue. Other windows may get the broadcast too,
  // so only messages to this window count.
  auto heardAfterASecond = [&] {
    clock->advance(1000);
    std::vector<WPARAM> events;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_DEVICECHANGE && msg.hwnd == window) events.push_back(msg.wParam);
      else DispatchMessageA(&msg);
    }
    return events;
  };
  // The empty drive is the state at the opening, against which the first look finds no change.
  g_script.disc = false;
  ASSERT_EQ(mciSendStringA("open cdaudio alias cd", nullptr, 0, 0), 0u);
  EXPECT_EQ(heardAfterASecond(), std::vector<WPARAM>{}) << "nothing changed";
  g_script.disc = true;
  EXPECT_EQ(heardAfterASecond(), std::vector<WPARAM>{DBT_DEVICEARRIVAL});
  EXPECT_EQ(heardAfterASecond(), std::vector<WPARAM>{});
  // A swap between two looks is told as a single arrival, with no removal before it.
  g_script.contents.leadOut += 75;
  EXPECT_EQ(heardAfterASecond(), std::vector<WPARAM>{DBT_DEVICEARRIVAL}) << "another disc";
  g_script.disc = false;
  EXPECT_EQ(heardAfterASecond(), std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE});
  mciSendStringA("close cd", nullptr, 0, 0);
  g_script.disc = true;
  EXPECT_EQ(heardAfterASecond(), std::vector<WPARAM>{}) << "a closed device watches no more";
  DestroyWindow(window);
  // Later tests must not run on this clock, which stands still unless advanced.
  platform::SetClockSource(nullptr);
}

}  // namespace cdaudio_test
