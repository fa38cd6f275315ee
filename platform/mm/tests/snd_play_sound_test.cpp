// sndPlaySound: WAVE images in memory played once, looping or to their end,
// the no-stop rule, damaged images and the default sound, as the null
// waveform output receives them on the virtual clock.
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/mmio.h>
#include <platform/registry.h>
#include <platform/wave.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace snd_play_sound_test {

// A mono 8-bit PCM image at 8000 samples a second whose samples count up.
std::vector<BYTE> Image(DWORD samples, BYTE first = 1) {
  // With a 16-byte format chunk the header is 44 bytes long: the format tag is at 20, the data
  // size at 40 and the samples start at 44. Samples() and the damaged images below rely on these
  // offsets.
  std::vector<BYTE> out;
  auto put = [&](DWORD v, int bytes) {
    // RIFF numbers are little-endian, so the low byte goes first.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own eight bytes: 800 samples give 836 here in an image of 844
  // bytes.
  put(4 + 8 + 16 + 8 + samples, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(WAVE_FORMAT_PCM, 2);
  put(1, 2);
  put(8000, 4);
  put(8000, 4);
  put(1, 2);
  put(8, 2);
  tag("data");
  put(samples, 4);
  // The cast wraps the count at 256, so after 255 comes 0.
  for (DWORD i = 0; i < samples; ++i) out.push_back(static_cast<BYTE>(first + i));
  return out;
}

std::vector<BYTE> Samples(const std::vector<BYTE>& image) { return {image.begin() + 44, image.end()}; }

// With SND_MEMORY the name argument is the address of the image itself. The pointer holds only
// while the vector lives and isn't reallocated.
LPCSTR AsName(const std::vector<BYTE>& image) { return reinterpret_cast<LPCSTR>(image.data()); }

// The tests run on a virtual clock, so a sound gets on only when Run moves it or when a call
// without SND_ASYNC waits for its end.
class SndPlaySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    platform::mm::ResetNullWavePlayed();
    // Clearing the record makes entry 0 the first call of the running test.
    platform::mm::ClearPlaySoundRecord();
  }
  // Stops a sound still looping and removes the key that the damaged-image test sets, so that
  // neither reaches the next test.
  void TearDown() override {
    sndPlaySoundA(nullptr, 0);
    RegDeleteKeyA(HKEY_CURRENT_USER, kDefaultKey);
    platform::SetClockSource(nullptr);
  }
  void Run(DWORD ms) {
    clock->advance(ms);
    platform::mm::AdvanceWaveDevices();
  }
  // With SND_NOSTOP even a null name is refused while a sound plays, so a refusal means playing,
  // and asking doesn't stop the sound.
  static bool Playing() { return !sndPlaySoundA(nullptr, SND_NOSTOP); }
  static constexpr const char* kDefaultKey = "AppEvents\\Schemes\\Apps\\.Default\\SystemDefault\\.Current";
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100);
};

TEST_F(SndPlaySoundTest, MemoryImagePlaysOnceInTheBackground) {
  const std::vector<BYTE> image = Image(800);
  ASSERT_TRUE(sndPlaySoundA(AsName(image), SND_MEMORY | SND_ASYNC | SND_NODEFAULT));
  Run(50);
  EXPECT_TRUE(Playing());
  // 50 ms at 8 samples a millisecond.
  EXPECT_EQ(platform::mm::NullWavePlayed().size(), 400u);
  Run(500);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(platform::mm::NullWavePlayed(), Samples(image));
  const auto calls = platform::mm::RecordedPlaySounds();
  // Playing() goes through sndPlaySoundA as well, so only a minimum is asked for and the first
  // entry is examined.
  ASSERT_GE(calls.size(), 1u);
  EXPECT_EQ(calls[0].memory, image.data());
  EXPECT_EQ(calls[0].sound, "");
  EXPECT_EQ(calls[0].flags, static_cast<DWORD>(SND_MEMORY | SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(calls[0].result);
}

TEST_F(SndPlaySoundTest, LoopRepeatsUntilStopped) {
  const std::vector<BYTE> image = Image(100);
  ASSERT_TRUE(sndPlaySoundA(AsName(image), SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_LOOP));
  Run(40);  // 320 samples: three plays and a fifth of the fourth
  EXPECT_TRUE(Playing());
  std::vector<BYTE> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), image.begin() + 44, image.end());
  // Indexes 44 to 63 are the first 20 samples, which with three full plays make 320.
  expected.insert(expected.end(), image.begin() + 44, image.begin() + 64);
  EXPECT_EQ(platform::mm::NullWavePlayed(), expected);
  EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
  Run(100);
  EXPECT_FALSE(Playing());
  // The 100 ms after the stop must add nothing.
  EXPECT_EQ(platform::mm::NullWavePlayed().size(), expected.size());
}

TEST_F(SndPlaySoundTest, NoStopRefusesWhileASoundPlays) {
  const std::vector<BYTE> first = Image(800, 1);
  const std::vector<BYTE> second = Image(80, 100);
  ASSERT_TRUE(sndPlaySoundA(AsName(first), SND_MEMORY | SND_ASYNC));
  EXPECT_FALSE(sndPlaySoundA(AsName(second), SND_MEMORY | SND_ASYNC | SND_NOSTOP));
  Run(200);
  EXPECT_EQ(platform::mm::NullWavePlayed(), Samples(first));
  // Once the first has ended the second may start; without SND_NOSTOP it
  // cuts short the sound before it.
  EXPECT_TRUE(sndPlaySoundA(AsName(second), SND_MEMORY | SND_ASYNC | SND_NOSTOP));
  // The clock has not moved since the second sound began, so none of its samples reach the output,
  // and the expected bytes are the first image twice.
  EXPECT_TRUE(sndPlaySoundA(AsName(first), SND_MEMORY | SND_ASYNC));
  Run(200);
  std::vector<BYTE> expected = Samples(first);
  // Both iterators have to come from one vector, and each call to Samples returns a new one.
  const std::vector<BYTE> again = Samples(first);
  expected.insert(expected.end(), again.begin(), again.end());
  EXPECT_EQ(platform::mm::NullWavePlayed(), expected);
}

TEST_F(SndPlaySoundTest, WithoutAsyncTheCallReturnsAtTheEnd) {
  const std::vector<BYTE> image = Image(400);
  const DWORD before = timeGetTime();
  ASSERT_TRUE(sndPlaySoundA(AsName(image), SND_MEMORY | SND_NODEFAULT));
  // 400 samples last 50 ms. The test doesn't advance the clock here, so that time has to pass
  // inside the call.
  EXPECT_GE(timeGetTime() - before, 50u);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(platform::mm::NullWavePlayed(), Samples(image));
  // A loop would never return: it is refused.
  EXPECT_FALSE(sndPlaySoundA(AsName(image), SND_MEMORY | SND_NODEFAULT | SND_LOOP));
  EXPECT_FALSE(Playing());
}

TEST_F(SndPlaySoundTest, DamagedImagesFallBackToTheDefaultUnlessTold) {
  // Each image has one fault: the RIFF tag, a data size of 240 over 80 samples, a format tag other
  // than PCM, or no samples at all.
  std::vector<BYTE> notRiff = Image(80);
  notRiff[0] = 'X';
  std::vector<BYTE> shortData = Image(80);
  shortData[40] = 0xF0;  // the data chunk claims more than the image holds
  std::vector<BYTE> notPcm = Image(80);
  notPcm[20] = 2;
  std::vector<BYTE> noSamples = Image(0);
  for (const std::vector<BYTE>* bad : {&notRiff, &shortData, &notPcm, &noSamples}) {
    EXPECT_FALSE(sndPlaySoundA(AsName(*bad), SND_MEMORY | SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(Playing());
  }
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/default.wav";
  const std::vector<BYTE> fallback = Image(80, 50);
  HMMIO mmio = mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_CREATE | MMIO_WRITE);
  ASSERT_NE(mmio, static_cast<HMMIO>(0));
  ASSERT_EQ(mmioWrite(mmio, reinterpret_cast<const char*>(fallback.data()), static_cast<LONG>(fallback.size())),
            static_cast<LONG>(fallback.size()));
  mmioClose(mmio, 0);
  RegSetValueA(HKEY_CURRENT_USER, kDefaultKey, REG_SZ, path.c_str(), 0);
  // Without SND_NODEFAULT the same damaged image counts as success, because the sound named in the
  // registry is played in its place.
  EXPECT_TRUE(sndPlaySoundA(AsName(notRiff), SND_MEMORY | SND_ASYNC));
  Run(100);
  EXPECT_EQ(platform::mm::NullWavePlayed(), Samples(fallback));
}

}  // namespace snd_play_sound_test
