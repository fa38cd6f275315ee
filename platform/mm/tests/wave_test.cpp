/*
 * Exercises the waveform calls on a virtual clock, with the null output keeping the played bytes
 * and a script feeding the input. Each test opens a device that reports to a window; LogProc turns
 * those messages into strings in g_events, and the tests compare the strings and their order. Time
 * moves only through Run, which advances the clock, lets the devices catch up and then dispatches
 * messages. A completion is therefore missing from g_events until messages have been pumped.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/user.h>
#include <platform/wave.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by the window procedure and the tests; SetUp empties it once the window exists.
std::vector<std::string> g_events;

// Open and close are logged by name, finished blocks with the number in dwUser. That number is
// read when the message is dispatched, so the WAVEHDR has to be alive until Pump has run.
LRESULT CALLBACK LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case MM_WOM_OPEN: g_events.push_back("open"); return 0;
    case MM_WOM_CLOSE: g_events.push_back("close"); return 0;
    case MM_WIM_OPEN: g_events.push_back("in-open"); return 0;
    case MM_WIM_CLOSE: g_events.push_back("in-close"); return 0;
    case MM_WOM_DONE:
    case MM_WIM_DATA:
      g_events.push_back((message == MM_WOM_DONE ? "done " : "data ") +
                         std::to_string(reinterpret_cast<WAVEHDR*>(lParam)->dwUser));
      return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    WNDCLASSA wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = "WaveTestWindow";
    // The result is not checked: SetUp runs before each test and registers the same class name
    // again.
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "WaveTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    g_events.clear();
    platform::mm::ResetNullWavePlayed();
  }
  void TearDown() override {
    DestroyWindow(window);
    platform::SetClockSource(nullptr);
  }
  // Moves the clock on and handles what became due.
  void Run(DWORD ms) {
    // The order matters: the devices read the moved clock, and the messages they post are there
    // for Pump to dispatch.
    clock->advance(ms);
    platform::mm::AdvanceWaveDevices();
    Pump();
  }
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Derives the two dependent fields the device checks: 11025 Hz, 2 channels and 16 bits give a
  // block of 4 bytes and 44100 bytes a second.
  static WAVEFORMATEX Format(DWORD rate = 8000, WORD channels = 1, WORD bits = 8) {
    const WORD align = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
  }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
  HWND window = 0;
};

// The header points into the vector and copies nothing, so the vector must not be resized or
// destroyed while the block is queued.
WAVEHDR Header(std::vector<char>& bytes, DWORD user) {
  WAVEHDR h{};
  h.lpData = bytes.data();
  h.dwBufferLength = static_cast<DWORD>(bytes.size());
  h.dwUser = user;
  return h;
}

}  // namespace

TEST_F(WaveTest, BlocksPlayAtTheFormatsRateInOrder) {
  const WAVEFORMATEX f = Format();
  HWAVEOUT out = 0;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &f, window, 0, CALLBACK_WINDOW), 0u);
  // At 8000 bytes a second these last 100 ms and 50 ms.
  std::vector<char> a(800, 'a'), b(400, 'b');
  WAVEHDR ha = Header(a, 1), hb = Header(b, 2);
  ASSERT_EQ(waveOutPrepareHeader(out, &ha, sizeof ha), 0u);
  ASSERT_EQ(waveOutPrepareHeader(out, &hb, sizeof hb), 0u);
  ASSERT_EQ(waveOutWrite(out, &ha, sizeof ha), 0u);
  ASSERT_EQ(waveOutWrite(out, &hb, sizeof hb), 0u);
  Pump();
  EXPECT_EQ(g_events, (std::vector<std::string>{"open"}));
  // 99 ms play 792 of the 800 bytes, so the first block isn't reported yet.
  Run(99);
  EXPECT_EQ(g_events.size(), 1u);
  Run(1);  // 100 ms = 800 bytes
  EXPECT_EQ(g_events.back(), "done 1");
  MMTIME t{TIME_MS, {0}};
  waveOutGetPosition(out, &t, sizeof t);
  EXPECT_EQ(t.u.ms, 100u);
  Run(50);
  EXPECT_EQ(g_events.back(), "done 2");
  EXPECT_NE(hb.dwFlags & WHDR_DONE, 0u);
  EXPECT_EQ(waveOutClose(out), 0u);
  Pump();
  EXPECT_EQ(g_events, (std::vector<std::string>{"open", "done 1", "done 2", "close"}));
  std::vector<BYTE> expected(800, 'a');
  expected.insert(expected.end(), 400, 'b');
  EXPECT_EQ(platform::mm::NullWavePlayed(), expected);
}

TEST_F(WaveTest, LoopingBlockPlaysItsLoopsAndResetReturnsIt) {
  const WAVEFORMATEX f = Format();
  HWAVEOUT out = 0;
  ASSERT_EQ(waveOutOpen(&out, 0, &f, window, 0, CALLBACK_WINDOW), 0u);
  std::vector<char> a(80, 'x');
  WAVEHDR h = Header(a, 7);
  // Both flags on one block make that block repeat by itself.
  h.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
  // 32767 plays of 10 ms last over five minutes, so the block is still queued after the second
  // that the test runs.
  h.dwLoops = 0x7FFF;
  waveOutPrepareHeader(out, &h, sizeof h);
  waveOutWrite(out, &h, sizeof h);
  Run(1000);  // 100 loops
  EXPECT_EQ(g_events, (std::vector<std::string>{"open"}));
  EXPECT_EQ(platform::mm::NullWavePlayed().size(), 8000u);
  EXPECT_EQ(waveOutClose(out), static_cast<MMRESULT>(WAVERR_STILLPLAYING));
  waveOutReset(out);
  Pump();
  EXPECT_EQ(g_events.back(), "done 7");
  // Reset has taken the block off the queue; a queued header would be refused here.
  EXPECT_EQ(waveOutUnprepareHeader(out, &h, sizeof h), 0u);
  EXPECT_EQ(waveOutClose(out), 0u);
}

TEST_F(WaveTest, PauseHoldsThePosition) {
  const WAVEFORMATEX f = Format(11025, 2, 16);
  HWAVEOUT out = 0;
  ASSERT_EQ(waveOutOpen(&out, 0, &f, window, 0, CALLBACK_WINDOW), 0u);
  // 44100 bytes are one second in this format.
  std::vector<char> a(44100, 0);
  WAVEHDR h = Header(a, 1);
  waveOutPrepareHeader(out, &h, sizeof h);
  waveOutWrite(out, &h, sizeof h);
  Run(200);
  waveOutPause(out);
  Run(500);
  MMTIME t{TIME_BYTES, {0}};
  waveOutGetPosition(out, &t, sizeof t);
  // 200 ms at 44100 bytes a second; the 500 ms spent paused add nothing.
  EXPECT_EQ(t.u.cb, 8820u);
  waveOutRestart(out);
  // The remaining 35280 bytes take exactly 800 ms.
  Run(800);
  EXPECT_EQ(g_events.back(), "done 1");
  waveOutClose(out);
}

TEST_F(WaveTest, FormatsOutsideTheDeviceAreRefused) {
  WAVEFORMATEX f = Format();
  HWAVEOUT out = 0;
  // A query opens nothing, so it needs no place for a handle.
  EXPECT_EQ(waveOutOpen(nullptr, 0, &f, 0, 0, WAVE_FORMAT_QUERY), 0u);
  f.nBlockAlign = 3;
  EXPECT_EQ(waveOutOpen(&out, 0, &f, 0, 0, 0), static_cast<MMRESULT>(WAVERR_BADFORMAT));
  f = Format();
  f.wFormatTag = 2;
  EXPECT_EQ(waveOutOpen(&out, 0, &f, 0, 0, 0), static_cast<MMRESULT>(WAVERR_BADFORMAT));
  // The format still has the wrong tag here: the device number is checked before it.
  EXPECT_EQ(waveOutOpen(&out, 99, &f, 0, 0, 0), static_cast<MMRESULT>(MMSYSERR_BADDEVICEID));
  // The handle is checked first, so the null header is not what gets reported.
  EXPECT_EQ(waveOutWrite(0x1234, nullptr, 0), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
}

TEST_F(WaveTest, InputRecordsTheScriptThenSilence) {
  platform::mm::ScriptNullWaveInput({1, 2, 3, 4, 5});
  const WAVEFORMATEX f = Format();
  HWAVEIN in = 0;
  ASSERT_EQ(waveInOpen(&in, 0, &f, window, 0, CALLBACK_WINDOW), 0u);
  std::vector<char> a(4), b(4);
  WAVEHDR ha = Header(a, 1), hb = Header(b, 2);
  waveInPrepareHeader(in, &ha, sizeof ha);
  waveInPrepareHeader(in, &hb, sizeof hb);
  waveInAddBuffer(in, &ha, sizeof ha);
  waveInAddBuffer(in, &hb, sizeof hb);
  waveInStart(in);
  Run(1);  // 8 bytes
  EXPECT_EQ(g_events, (std::vector<std::string>{"in-open", "data 1", "data 2"}));
  EXPECT_EQ(std::vector<char>(a.begin(), a.end()), (std::vector<char>{1, 2, 3, 4}));
  // The script runs out after its fifth byte; the rest is 0x80, the midpoint of unsigned 8-bit
  // samples.
  EXPECT_EQ(std::vector<char>(b.begin(), b.end()), (std::vector<char>{5, '\x80', '\x80', '\x80'}));
  waveInAddBuffer(in, &ha, sizeof ha);
  waveInReset(in);
  Pump();
  EXPECT_EQ(g_events.back(), "data 1");
  // Adding the buffer again sets its count from 4 back to 0, and no time passes before the reset.
  EXPECT_EQ(ha.dwBytesRecorded, 0u);
  EXPECT_EQ(waveInClose(in), 0u);
  Pump();
  EXPECT_EQ(g_events.back(), "in-close");
}

TEST_F(WaveTest, InputCapsReportTheFormatsSetAndNoDeviceWhenThereIsNone) {
  WAVEINCAPS caps{};
  ASSERT_EQ(waveInGetDevCaps(WAVE_MAPPER, &caps, sizeof caps), 0u);
  EXPECT_EQ(caps.dwFormats, 0xFFFu) << "every standard format by default";
  EXPECT_STREQ(caps.szPname, "Wave Input");

  platform::mm::SetWaveInputCaps(true, WAVE_FORMAT_1M08 | WAVE_FORMAT_4S16);
  ASSERT_EQ(waveInGetDevCaps(0, &caps, sizeof caps), 0u);
  EXPECT_EQ(caps.dwFormats, static_cast<DWORD>(WAVE_FORMAT_1M08 | WAVE_FORMAT_4S16));
  EXPECT_EQ(waveInGetDevCaps(99, &caps, sizeof caps), static_cast<MMRESULT>(MMSYSERR_BADDEVICEID));
  // One byte too few for the structure is refused.
  EXPECT_EQ(waveInGetDevCaps(WAVE_MAPPER, &caps, sizeof caps - 1), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
  EXPECT_EQ(waveInGetDevCaps(WAVE_MAPPER, nullptr, sizeof caps), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));

  platform::mm::SetWaveInputCaps(false, 0);
  EXPECT_EQ(waveInGetDevCaps(WAVE_MAPPER, &caps, sizeof caps), static_cast<MMRESULT>(MMSYSERR_NODRIVER));
  EXPECT_EQ(waveInGetNumDevs(), 0u);
  // These settings belong to the whole process, so the defaults are put back for later tests.
  platform::mm::SetWaveInputCaps(true, 0xFFF);
  EXPECT_GT(waveInGetNumDevs(), 0u);
}
