// PlaySound: aliases resolved through the settings, files played through
// the waveform output, the default-sound fallback, stopping and the record
// tests read.
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/mmio.h>
#include <platform/registry.h>
#include <platform/wave.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace play_sound_test {

// Gives each test a one-second wave file, an empty call record and a virtual clock. No test here
// advances that clock, so a sound that has started keeps playing until it is stopped.
class PlaySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    path = std::string(std::getenv("QND_TEST_TMP")) + "/menu.wav";
    // 0x80 is the midpoint of unsigned 8-bit samples, so the file is silent; 8000 mono samples at
    // 8000 Hz last one second.
    std::vector<BYTE> samples(8000, 0x80);
    HMMIO mmio = mmioOpenA(path.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
    platform::mm::WaveFileFormat f{WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, {}};
    ASSERT_TRUE(platform::mm::WriteWaveFile(mmio, f, 8000, samples.data(), 8000));
    mmioClose(mmio, 0);
    platform::mm::ClearPlaySoundRecord();
  }
  void TearDown() override {
    // Any sound is stopped while its clock is still installed. The aliases are settings outside
    // the fixture and would otherwise change what later tests hear.
    PlaySoundA(nullptr, 0, 0);
    SetAlias("MenuCommand", nullptr);
    SetAlias("SystemDefault", nullptr);
    platform::SetClockSource(nullptr);
  }
  // A null file removes the alias. Otherwise the file name becomes the key's default value, which
  // is where the scheme keeps an event's sound; the size of 0 is ignored for a string.
  static void SetAlias(const std::string& alias, const char* file) {
    const std::string key = "AppEvents\\Schemes\\Apps\\.Default\\" + alias + "\\.Current";
    if (!file) {
      RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
      return;
    }
    RegSetValueA(HKEY_CURRENT_USER, key.c_str(), REG_SZ, file, 0);
  }
  // A null name with SND_NOSTOP is refused while a sound still plays.
  static bool DevicePlaying() { return !PlaySoundA(nullptr, 0, SND_NOSTOP); }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100);
  std::string path;
};

TEST_F(PlaySoundTest, AnUnsetAliasPlaysNothingWithoutTheDefault) {
  EXPECT_FALSE(PlaySoundA("MenuCommand", 0, SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(DevicePlaying());
  // DevicePlaying has itself called PlaySoundA by now, yet one entry is expected: a call with a
  // null name leaves no record.
  const auto calls = platform::mm::RecordedPlaySounds();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sound, "MenuCommand");
  EXPECT_EQ(calls[0].flags, static_cast<DWORD>(SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(calls[0].result);
}

TEST_F(PlaySoundTest, AliasPlaysTheFileTheSettingsName) {
  SetAlias("MenuCommand", path.c_str());
  EXPECT_TRUE(PlaySoundA("MenuCommand", 0, SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(DevicePlaying());
  // A second sound with SND_NOSTOP waits its turn; a null name stops.
  EXPECT_FALSE(PlaySoundA(path.c_str(), 0, SND_FILENAME | SND_ASYNC | SND_NOSTOP));
  EXPECT_TRUE(PlaySoundA(nullptr, 0, 0));
  EXPECT_FALSE(DevicePlaying());
}

// The same missing file has three outcomes: refused while no default is set, refused with
// SND_NODEFAULT although one is set, and replaced by the default without that flag.
TEST_F(PlaySoundTest, MissingSoundsFallBackToTheDefaultUnlessTold) {
  const std::string missing = path + ".gone";
  EXPECT_FALSE(PlaySoundA(missing.c_str(), 0, SND_FILENAME | SND_ASYNC));
  SetAlias("SystemDefault", path.c_str());
  EXPECT_FALSE(PlaySoundA(missing.c_str(), 0, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(PlaySoundA(missing.c_str(), 0, SND_FILENAME | SND_ASYNC));
  EXPECT_TRUE(DevicePlaying());
  EXPECT_TRUE(PlaySoundA(nullptr, 0, SND_PURGE));
}

// The first name holds a quote that would end a quoted file name in an MCI command and add words
// to it; the second has backslashes that would lead to a different settings key. SND_NODEFAULT
// keeps the default sound from turning a refusal into success.
TEST_F(PlaySoundTest, NamesThatWouldChangeTheCommandAreRefused) {
  EXPECT_FALSE(PlaySoundA("a\" type sequencer alias x", 0, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(PlaySoundA("..\\..\\Other", 0, SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(DevicePlaying());
}

}  // namespace play_sound_test
