/*
 * Checks a MIDI file built in memory in two ways: its length as worked out from the tempo events,
 * with damaged variants refused, and a full play through MCI command strings. Both tests start
 * from the same tune. The playing test swaps in a virtual clock before it opens the device; after
 * a clock step AdvanceWaveDevices has to run before the notification is looked for, because moving
 * the clock alone plays nothing.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/wave.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mm/midi_file.h"

namespace sequencer_test {

// A one-track file: tempo 600000 us a quarter at 480 ticks a quarter, a
// piano note for two quarters and the end one quarter later: 1800 ms.
std::vector<BYTE> Tune() {
  // Delta times hold seven bits a byte, with the top bit set on all but the last: 0x87 0x40 is 7 *
  // 128 + 64 = 960. The tempo is three bytes, high first: 0x0927C0 = 600000.
  std::vector<BYTE> track = {0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0,  // tempo
                             0x00, 0xC0, 0x00,                          // piano
                             0x00, 0x90, 0x3C, 0x64,                    // note on
                             0x87, 0x40, 0x80, 0x3C, 0x40,              // 960 ticks later: off
                             0x83, 0x60, 0xFF, 0x2F, 0x00};             // 480 later: end
  // The file header takes 14 bytes and the track header 8, so the low byte of the track length is
  // at index 21 and the track's events start at 22. The test below patches by these offsets.
  std::vector<BYTE> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0,
                            static_cast<BYTE>(track.size())};
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

TEST(MidiFile, LengthFollowsTheTempoMap) {
  std::vector<BYTE> tune = Tune();
  DWORD ms = 0;
  ASSERT_TRUE(platform::mm::MidiFileLength(tune.data(), tune.size(), &ms));
  EXPECT_EQ(ms, 1800u);
  // A tempo change halfway: 960 ticks at 0.6 s a quarter, 480 at 0.3 s.
  std::vector<BYTE> faster = tune;
  // The last five bytes are the end event with its delta, so the new tempo (0x0493E0 = 300000)
  // takes effect at tick 960: 2 * 600 + 1 * 300 = 1500 ms.
  faster.insert(faster.end() - 5, {0x00, 0xFF, 0x51, 0x03, 0x04, 0x93, 0xE0});
  // Seven bytes were added, so the stored track length has to grow from 24 to 31.
  faster[21] = static_cast<BYTE>(faster.size() - 22);
  ASSERT_TRUE(platform::mm::MidiFileLength(faster.data(), faster.size(), &ms));
  EXPECT_EQ(ms, 1500u);
  struct Bad {
    const char* what;
    std::vector<BYTE> bytes;
  };
  // This drops the end event and the last byte of the note off, while the header still claims 24
  // bytes.
  std::vector<BYTE> cut(tune.begin(), tune.end() - 6);
  std::vector<BYTE> longTrack = tune;
  longTrack[21] = 200;
  std::vector<BYTE> noStatus = tune;
  noStatus[23] = 0x10;  // data byte before any status
  const Bad bad[] = {{"empty", {}}, {"cut track", cut}, {"track past the file", longTrack}, {"running status", noStatus}};
  for (const Bad& b : bad) EXPECT_FALSE(platform::mm::MidiFileLength(b.bytes.data(), b.bytes.size(), &ms)) << b.what;
}

TEST(Sequencer, PlaysAMidiFileForItsExactLength) {
  const char* font = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // A missing font fails the test only where CI is "true"; elsewhere the test is skipped.
  if (!std::ifstream(font).good()) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "the General MIDI sound font is missing";
    GTEST_SKIP() << "no sound font";
  }
  auto clock = std::make_shared<platform::VirtualClock>(10);
  platform::SetClockSource(clock);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SequencerTestWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "SequencerTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/tune.mid";
  const std::vector<BYTE> tune = Tune();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before MCI opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tune.data()), tune.size());
  platform::mm::ResetNullWavePlayed();
  ASSERT_EQ(mciSendStringA(("open " + path + " alias tune").c_str(), nullptr, 0, window), 0u);
  char reply[32];
  ASSERT_EQ(mciSendStringA("status tune length", reply, sizeof reply, 0), 0u);
  EXPECT_STREQ(reply, "1800");
  ASSERT_EQ(mciSendStringA("capability tune device type", reply, sizeof reply, 0), 0u);
  EXPECT_STREQ(reply, "sequencer");
  ASSERT_EQ(mciSendStringA("play tune notify", nullptr, 0, window), 0u);
  // One millisecond short of the end there must be no notification yet.
  clock->advance(1799);
  platform::mm::AdvanceWaveDevices();
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  clock->advance(1);
  platform::mm::AdvanceWaveDevices();
  ASSERT_TRUE(PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  const std::vector<BYTE> played = platform::mm::NullWavePlayed();
  // 1800 ms at 128 bytes a millisecond: 230400 bytes.
  EXPECT_EQ(played.size(), 1800u * 32 * 4);
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](BYTE b) { return b != 0; }));
  mciSendStringA("close tune", nullptr, 0, 0);
  DestroyWindow(window);
  platform::SetClockSource(nullptr);
}

}  // namespace sequencer_test
