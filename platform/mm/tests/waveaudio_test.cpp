/*
 * Drives the MCI waveaudio device with command strings against a two-second file that the fixture
 * writes before each test. Send passes the test window along as the target of notifications, Run
 * moves the virtual clock and the wave devices together, and Notifications collects the codes that
 * have arrived. The tests compare status replies, those codes and the bytes kept by the null
 * output.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/wave.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace waveaudio_test {

class WaveAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "WaveAudioTestWindow";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "WaveAudioTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    platform::mm::ResetNullWavePlayed();
    path = std::string(std::getenv("QND_TEST_TMP")) + "/tone.wav";
    samples.resize(16000);
    // The pattern repeats only after 256 samples, so a play that starts at a slightly wrong offset
    // gives different bytes.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<BYTE>(i * 3);
    HMMIO mmio = mmioOpenA(path.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
    platform::mm::WaveFileFormat f{WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, {}};
    ASSERT_TRUE(platform::mm::WriteWaveFile(mmio, f, 16000, samples.data(), 16000));
    mmioClose(mmio, 0);
  }
  void TearDown() override {
    // Devices a test left open are closed while their window and the virtual clock still exist.
    mciSendStringA("close all", nullptr, 0, 0);
    DestroyWindow(window);
    platform::SetClockSource(nullptr);
  }
  // Without an error pointer the command is expected to succeed; with one the code goes to the
  // caller and nothing is checked here.
  std::string Send(const std::string& command, MCIERROR* error = nullptr) {
    char reply[64] = "";
    const MCIERROR e = mciSendStringA(command.c_str(), reply, sizeof reply, window);
    if (error != nullptr) *error = e;
    else EXPECT_EQ(e, 0u) << command;
    return reply;
  }
  void Run(DWORD ms) {
    clock->advance(ms);
    platform::mm::AdvanceWaveDevices();
  }
  // The MM_MCINOTIFY codes waiting for the window.
  std::vector<WPARAM> Notifications() {
    std::vector<WPARAM> codes;
    MSG msg;
    while (PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) codes.push_back(msg.wParam);
    // The messages are removed as they are read, so a second call returns only codes that came
    // later.
    return codes;
  }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100);
  HWND window = 0;
  std::string path;
  std::vector<BYTE> samples;
};

TEST_F(WaveAudioTest, PlaysTheFileAndNotifiesAtItsEnd) {
  Send("open " + path + " type waveaudio alias tone");
  Send("set tone time format milliseconds");
  EXPECT_EQ(Send("status tone length"), "2000");
  Send("play tone notify");
  EXPECT_TRUE(Notifications().empty());
  Run(1000);
  EXPECT_EQ(Send("status tone mode"), "playing");
  EXPECT_EQ(Send("status tone position"), "1000");
  Run(1000);
  // The full 2000 ms have now run: 16000 samples at 8 a millisecond.
  EXPECT_EQ(Notifications(), (std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL}));
  EXPECT_EQ(Send("status tone mode"), "stopped");
  EXPECT_EQ(platform::mm::NullWavePlayed(), samples);
}

TEST_F(WaveAudioTest, RangesPauseStopAndSupersede) {
  Send("open " + path + " alias tone");  // chosen by the extension
  Send("play tone from 500 to 750 notify");
  // The range lasts 250 ms, so 300 ms take it past its end.
  Run(300);
  EXPECT_EQ(Notifications(), (std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL}));
  // 500 ms and 750 ms at 8 bytes a millisecond are offsets 4000 and 6000.
  EXPECT_EQ(platform::mm::NullWavePlayed(), std::vector<BYTE>(samples.begin() + 4000, samples.begin() + 6000));
  Send("play tone from 0 notify");
  Run(100);
  Send("pause tone");
  Run(500);
  EXPECT_EQ(Send("status tone mode"), "paused");
  // The position stays at the 100 ms played before the pause, whatever the clock does meanwhile.
  EXPECT_EQ(Send("status tone position"), "100");
  Send("resume tone");
  Run(100);
  Send("play tone from 1000 notify");  // the first play is superseded
  Send("stop tone");
  // Each play that asked for a notification gets one code, in the order the plays ended.
  EXPECT_EQ(Notifications(), (std::vector<WPARAM>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED}));
  // The clock hasn't moved since the last play began, so the position is still its starting point.
  EXPECT_EQ(Send("status tone position"), "1000");
  EXPECT_EQ(Send("capability tone can record"), "false");
}

TEST_F(WaveAudioTest, BadFilesAndTheRestrictedMode) {
  MCIERROR error = 0;
  Send("open missing.wav alias a", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_FILE_NOT_FOUND));
  const std::string text = std::string(std::getenv("QND_TEST_TMP")) + "/text.wav";
  HMMIO mmio = mmioOpenA(const_cast<LPSTR>(text.c_str()), nullptr, MMIO_CREATE | MMIO_WRITE);
  // The length is that of the text without its terminator. The file exists but has no RIFF header,
  // hence a different error from the missing file.
  mmioWrite(mmio, "not a wave file", 15);
  mmioClose(mmio, 0);
  Send("open " + text + " alias b", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_INVALID_FILE));
  Send("open " + path + " alias tone");
  char reply[16];
  // The restricted entry refuses save and record but still answers status on the same open device.
  EXPECT_EQ(platform::mm::SendStringRestricted("save tone x.wav", reply, sizeof reply, 0),
            static_cast<MCIERROR>(MCIERR_UNSUPPORTED_FUNCTION));
  EXPECT_EQ(platform::mm::SendStringRestricted("record tone", reply, sizeof reply, 0),
            static_cast<MCIERROR>(MCIERR_UNSUPPORTED_FUNCTION));
  EXPECT_EQ(platform::mm::SendStringRestricted("status tone length", reply, sizeof reply, 0), 0u);
  EXPECT_STREQ(reply, "2000");
}

}  // namespace waveaudio_test
