// Sounds and videos of animation frames on the virtual clock: waveform data
// judged by what the null waveform output received (against FFmpeg's own
// decoding of a file it made), external files through the waveaudio
// device, MIDI through a recording MCI device, CD through the cdaudio
// device over a scripted drive, videos
// through a recording movie dispatcher, and the focus after a launch.
#include "animplayer/kp_frames.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_operations.h"
#include "animplayer/kp_media.h"
#include "animplayer/tests/kp_movie_fixture.h"
#include "library/media_binding.h"
#include "movies/vid_player.h"
#include "show/show_services.h"
#include "mm/cd_drive.h"
#include "tests/scripted_cd_drive.h"

#include <platform/clock.h>
#include <platform/files.h>
#include <platform/mm.h>
#include <platform/mmio.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <platform/wave.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kp_sound_test {

// A mono 8-bit PCM image at 8000 samples a second whose samples count up from `first`.
std::vector<uint8_t> WaveImage(uint32_t samples, uint8_t first = 1) {
  std::vector<uint8_t> out;
  // Appends the low `bytes` bytes of v, lowest first, as RIFF needs: put(8000, 4) gives 0x40,
  // 0x1F, 0, 0.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Exactly four characters go in; the terminating zero of the literal stays out.
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  put(36 + samples, 4);
  tag("WAVE");
  tag("fmt ");
  // The format chunk's 16 bytes: PCM, one channel, 8000 samples and 8000 bytes a second, 1 byte a
  // block, 8 bits a sample. One byte a sample makes 8 samples a millisecond, the rate behind the
  // durations in the tests.
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(8000, 4);
  put(8000, 4);
  put(1, 2);
  put(8, 2);
  tag("data");
  put(samples, 4);
  // Counting up makes a lost, repeated or shifted sample visible. The cast wraps after 255, so
  // longer images repeat the pattern every 256 samples.
  for (uint32_t i = 0; i < samples; ++i) out.push_back(static_cast<uint8_t>(first + i));
  return out;
}

// What the output should receive for an image from WaveImage: the bytes behind its 44-byte header
// (12 + 24 + 8), `times` times over for a looping sound. Files with a different header layout
// cannot be judged this way.
std::vector<BYTE> SamplesOf(const std::vector<uint8_t>& image, int times = 1) {
  std::vector<BYTE> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), image.begin() + 44, image.end());
  return out;
}

// QND_TEST_TMP must be set, because a std::string cannot be made from the null that getenv returns
// otherwise.
std::string TempPath(const char* name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

// An MCI device that logs every command and the bytes of the file it opened.
struct DeviceLog {
  std::vector<std::string> lines;
  std::vector<uint8_t> opened;
};
// Global because the device is created through a plain function and belongs to whoever opened it,
// out of the test's reach. The fixture's SetUp empties it.
DeviceLog g_log;

// Answers 0, meaning success, to the open and to every command, and leaves the reply text empty.
// Nothing is played; the log is the only effect.
class LoggingDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string& element, const std::vector<std::string>&) override {
    g_log.lines.push_back("open " + element);
    // mmioOpenA takes a writable name, hence the copy.
    std::string name = element;
    // The file is read while the device opens it, because a temporary file is gone again once the
    // sound is closed. An open without an element name reads nothing.
    if (HMMIO mmio = name.empty() ? 0 : mmioOpenA(name.data(), nullptr, MMIO_READ)) {
      char buffer[256];
      // Appends block by block until mmioRead returns 0 at the end or -1 on an error, so files
      // longer than the buffer are logged whole.
      for (LONG n; (n = mmioRead(mmio, buffer, sizeof buffer)) > 0;) g_log.opened.insert(g_log.opened.end(), buffer, buffer + n);
      mmioClose(mmio, 0);
    }
    return 0;
  }
  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string&) override {
    std::string line = verb;
    for (const std::string& w : words) line += " " + w;
    g_log.lines.push_back(line);
    return 0;
  }
};

std::unique_ptr<platform::mm::Device> MakeLoggingDevice() { return std::make_unique<LoggingDevice>(); }

// Gives each test a fresh six-frame context on a virtual clock. Sound time passes only when a test
// advances the clock, so lengths can be checked to the sample.
class KpFrameSound : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    platform::mm::ResetNullWavePlayed();
    platform::mm::ClearPlaySoundRecord();
    g_log = {};
    kptest::Reset(c, 6);
  }
  void TearDown() override {
    kp::CloseMedia(c);
    // Memory sounds play straight from the bytes held by the resources in `c`. They must stop
    // here, before the fixture's members are destroyed.
    sndPlaySoundA(nullptr, 0);
    platform::SetClockSource(nullptr);
  }
  kp::SoundResource& AddSound(const char* name, LONG kind) {
    kp::SoundResource& s = c.sounds.entries.emplace_back();
    s.name = name;
    s.kind = kind;
    return s;
  }
  void AddSoundEvent(int frame, uint16_t kind, const char* sound, bool repeat = false) {
    kp::SoundEvent e;
    e.kind = kind;
    e.sound = sound;
    e.repeat = repeat;
    kptest::AddEvent(c, frame, kp::kSoundKind, e);
  }
  // Plays forward to `frame`, starting each frame's media as drawing does.
  void PlayTo(int frame) {
    // Only frames stepped onto get their media started: the frame playback already stands on is
    // left alone, and a call for that frame does nothing. The loop also ends when StepForward can
    // go no further.
    c.playing = true;
    while (c.frame < frame && kp::StepForward(c)) kp::FrameMedia(c);
  }
  void Run(DWORD ms) {
    clock->advance(ms);
    // The wave devices are advanced after the clock has moved, so that they take up the time just
    // added: 25 ms of a WaveImage sound make 200 samples.
    platform::mm::AdvanceWaveDevices();
  }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100);
  kp::Context c;
};

TEST_F(KpFrameSound, WaveformDataLoopsUntilAStopAllEvent) {
  kp::SoundResource& s = AddSound("Tick", 1);
  s.data = WaveImage(100);
  AddSoundEvent(2, 1, "Tick", true);
  AddSoundEvent(4, 0, "");
  kp::Rewind(c);
  PlayTo(2);
  const auto calls = platform::mm::RecordedPlaySounds();
  ASSERT_EQ(calls.size(), 1u);
  // SND_LOOP comes from the event's repeat flag, and SND_ASYNC lets frame playback go on while the
  // sound plays.
  EXPECT_EQ(calls[0].flags, static_cast<DWORD>(SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_LOOP));
  // The player hands over the resource's own bytes, not a copy, so a resource must not be changed
  // or freed while it plays.
  EXPECT_EQ(calls[0].memory, s.data.data());
  Run(25);  // 200 samples: the sound twice
  EXPECT_EQ(platform::mm::NullWavePlayed(), SamplesOf(s.data, 2));
  EXPECT_TRUE(kp::SoundPlaying(c));
  // Frame 3 has no sound event of its own, and a frame without one leaves a running sound alone.
  PlayTo(3);
  EXPECT_TRUE(kp::SoundPlaying(c));
  PlayTo(4);  // a sound event of kind 0 without a sound stops every sound
  EXPECT_FALSE(kp::SoundPlaying(c));
  Run(100);
  // Another 100 ms would have added 800 samples if the loop were still running.
  EXPECT_EQ(platform::mm::NullWavePlayed().size(), 200u);
}

TEST_F(KpFrameSound, SoundsNeedTheSwitchAndAWholeImage) {
  kp::SoundResource& s = AddSound("Tick", 1);
  s.data = WaveImage(80);
  kp::SoundResource& cut = AddSound("Cut", 1);
  cut.data = WaveImage(80);
  // What is left is the 44-byte header and 16 of the 80 samples, while the header still promises
  // all 80.
  cut.data.resize(60);  // the image says it is longer than the data
  c.soundOn = false;
  kp::StartSound(c, s, false);
  c.soundOn = true;
  kp::StartSound(c, cut, false);
  // Both attempts are turned down before the system is asked to play: one by the switch, the other
  // by the cut image.
  EXPECT_TRUE(platform::mm::RecordedPlaySounds().empty());
  kp::StartSound(c, s, false);
  // 80 samples last 10 ms, so after 20 ms the sound has ended by itself.
  Run(20);
  EXPECT_EQ(platform::mm::NullWavePlayed(), SamplesOf(s.data));
  EXPECT_FALSE(kp::SoundPlaying(c));
}

// A cel may carry a sound of its own, which is tied to reaching the cel and not to drawing it.
TEST_F(KpFrameSound, CelSoundPlaysOnceWhenItsCelIsReached) {
  kp::SoundResource& s = AddSound("Step", 1);
  s.data = WaveImage(40);
  kp::Cel quiet = kptest::PictureCel(4, 4, 0, [](int, int) { return 0xFF0000u; });
  kp::Cel loud = quiet;
  kp::SoundEvent sound;
  sound.sound = "Step";
  loud.sound.assign(1, sound);
  kp::ActorResource* actor = kptest::AddActor(c, "Walker", {quiet, loud});
  // One path point a frame: cel 1, then 2, then 1 again, so the cel with the sound shows at frame
  // 2 only.
  kptest::AddPlacement(c, actor, 1, {{1, 5, 5, 1}, {2, 6, 5, 1}, {1, 7, 5, 1}});
  kp::Rewind(c);
  PlayTo(2);
  kp::FrameMedia(c);  // drawn again at the same frame: not again
  EXPECT_EQ(platform::mm::RecordedPlaySounds().size(), 1u);
  Run(10);
  EXPECT_EQ(platform::mm::NullWavePlayed(), SamplesOf(s.data));
  // The quiet cel at frame 3 must not start the sound again, so the count stays at 1.
  PlayTo(3);
  EXPECT_EQ(platform::mm::RecordedPlaySounds().size(), 1u);
}

TEST_F(KpFrameSound, ExternalWaveformFilePlaysThroughTheWaveaudioDevice) {
  const std::string path = TempPath("kp_external.wav");
  const std::vector<uint8_t> image = WaveImage(160, 7);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  kp::SoundResource& s = AddSound("Outside", 1);
  // With a file name and no data the sound takes the MCI route, which is why no PlaySound call is
  // recorded below.
  s.file = path;
  char before[MAX_PATH] = "", after[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof before, before);
  kp::StartSound(c, s, true);
  GetCurrentDirectoryA(sizeof after, after);
  // Opening an outside file must leave the process's current directory as it was.
  EXPECT_STREQ(before, after);
  EXPECT_TRUE(platform::mm::RecordedPlaySounds().empty());
  EXPECT_TRUE(kp::SoundPlaying(c));
  // The file holds 160 samples, 20 ms: still playing after 10 ms, over after 40 even though repeat
  // was asked for.
  Run(10);
  EXPECT_TRUE(kp::SoundPlaying(c));
  Run(30);  // repeat does not apply to a file
  EXPECT_FALSE(kp::SoundPlaying(c));
  EXPECT_EQ(platform::mm::NullWavePlayed(), SamplesOf(image));
  // Stopping the waveform sound closes the element.
  kp::StartSound(c, s, false);
  kp::StopAllSounds(c);
  // mciGetDeviceIDA gives 0 for an alias that is not open. Stopping closes only the element; the
  // driver alias stays open until CloseMedia.
  EXPECT_EQ(mciGetDeviceIDA(kp::Media(c).waveElement.alias.c_str()), 0u);
  EXPECT_NE(mciGetDeviceIDA(kp::Media(c).waveDriver.alias.c_str()), 0u);
  kp::CloseMedia(c);
  EXPECT_EQ(mciGetDeviceIDA(kp::Media(c).waveDriver.alias.c_str()), 0u);
}

// A file that cannot be opened comes back empty, so callers have to check the size or the
// contents.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// FFmpeg makes the file and says what its samples are: in memory and as a
// file, the output receives exactly those.
TEST_F(KpFrameSound, FfmpegWaveFilePlaysAsFfmpegDecodesIt) {
  const std::string wav = TempPath("kp_ffmpeg.wav"), raw = TempPath("kp_ffmpeg.raw");
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=0.2 -ar 22050 -ac 2 -c:a pcm_s16le '" +
                         wav + "'").c_str()), 0);
  ASSERT_EQ(std::system(("ffmpeg -v error -y -i '" + wav + "' -f s16le -c:a pcm_s16le '" + raw + "'").c_str()), 0);
  const std::vector<uint8_t> expected = ReadAll(raw);
  // 0.2 s at 22050 samples a second, each 4 bytes (two channels of 16 bits), makes 17640 bytes.
  ASSERT_EQ(expected.size(), 22050u * 4 / 5);
  for (bool inMemory : {true, false}) {
    // The output record keeps growing, so the second run would otherwise be compared together with
    // the first.
    platform::mm::ResetNullWavePlayed();
    kp::SoundResource s;
    s.kind = 1;
    if (inMemory) s.data = ReadAll(wav);
    else s.file = wav;
    kp::StartSound(c, s, false);
    // Longer than the 200 ms of sound. In the memory run the bytes belong to `s`, which dies at
    // the end of this pass, so playback must be over by then.
    Run(300);
    EXPECT_FALSE(kp::SoundPlaying(c));
    const std::vector<BYTE> played = platform::mm::NullWavePlayed();
    // The vectors are compared inside EXPECT_TRUE so that a mismatch prints only the mode and the
    // size, not thousands of bytes.
    EXPECT_TRUE(played == std::vector<BYTE>(expected.begin(), expected.end())) << inMemory << " " << played.size();
  }
}

TEST_F(KpFrameSound, MidiDataGoesThroughATemporaryFileToTheSequencer) {
  // Puts the logging device behind the "mid" extension, so opening the temporary file by its name
  // reaches it.
  platform::mm::RegisterDeviceType("sequencer", &MakeLoggingDevice, {"mid"});
  // A null key removes the whole section, so the "true" read back below can only have been written
  // by playing the tune.
  WritePrivateProfileStringA("mciseq.drv", nullptr, nullptr, "system.ini");
  kp::SoundResource& s = AddSound("Tune", 2);
  s.data = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  AddSoundEvent(2, 2, "Tune");
  AddSoundEvent(3, 2, "");
  kp::Rewind(c);
  PlayTo(2);
  ASSERT_EQ(g_log.lines.size(), 3u);
  // A copy, not a reference: closing the sequencer clears the stored name, and the path is still
  // needed to check that the file is gone.
  const std::string temp = kp::Media(c).midiTempFile;
  EXPECT_EQ(g_log.lines[0], "open " + temp);
  EXPECT_EQ(temp.substr(temp.size() - 4), ".mid");
  // The device read the file as it was opened, so this proves the data was completely written
  // before the open.
  EXPECT_EQ(g_log.opened, s.data);
  EXPECT_EQ(g_log.lines[1], "status ready");
  EXPECT_EQ(g_log.lines[2], "play");
  char value[16] = "";
  GetPrivateProfileStringA("mciseq.drv", "disablewarning", "", value, sizeof value, "system.ini");
  EXPECT_STREQ(value, "true");
  // A MIDI event without a sound closes the sequencer and its file goes.
  PlayTo(3);
  // Closing has to come before the file is deleted, as the device may hold it open until then.
  EXPECT_EQ(g_log.lines.back(), "close");
  EXPECT_EQ(GetFileAttributesA(temp.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(kp::Media(c).midiTempFile.empty());
  platform::mm::UnregisterDeviceType("sequencer");
}

using engine_test::FiveTracks;
using engine_test::ScriptedCdDrive;
using engine_test::Second;
// The script shared with ScriptedCdDrive: tests set the disc and how the drive behaves, and read
// back what it was asked to do. Assigning {} clears the records and the disc alike, so the disc is
// set afterwards.
engine_test::CdScript& g_cd = engine_test::Cd();
std::unique_ptr<platform::mm::CdDrive> NoCdDrive() { return nullptr; }

// Each case gives a track range and the exact span the drive should be told to play; an empty list
// means the range is refused and nothing starts.
TEST_F(KpFrameSound, CdPlaysFromTheFirstTrackToTheLastWithinTheDisc) {
  struct Case {
    platform::mm::CdDisc disc;
    uint16_t first, last;
    uint32_t end;  // milliseconds after the last track's start
    std::vector<std::pair<DWORD, DWORD>> plays;
  };
  const Case cases[] = {
      {FiveTracks(), 2, 3, 1000, {{Second(64), Second(183)}}},
      // S(5) + 9 s is past the disc's length of 300 s: held to it.
      {FiveTracks(), 2, 5, 9000, {{Second(64), Second(300)}}},
      {{{Second(2)}, Second(302)}, 1, 1, 1000, {}},  // one track: nothing plays
      {FiveTracks(), 2, 6, 1000, {}},               // fewer tracks than asked for
  };
  platform::mm::SetCdDriveFactory(&ScriptedCdDrive);
  for (const Case& t : cases) {
    // A new context for each case, since one keeps its CD device, and even a failed open, from one
    // sound to the next.
    kp::Context cd;
    kptest::Reset(cd, 2);
    g_cd = {};
    g_cd.disc = t.disc;
    kp::SoundResource s;
    s.kind = 3;
    s.startTrack = t.first;
    s.endTrack = t.last;
    s.startPosition = 2000;
    s.endPosition = t.end;
    kp::StartSound(cd, s, false);
    EXPECT_EQ(g_cd.plays, t.plays) << t.first << "-" << t.last;
    kp::CloseMedia(cd);
    EXPECT_FALSE(g_cd.playing);  // closing the instance stops the CD
  }
  platform::mm::SetCdDriveFactory(nullptr);
}

TEST_F(KpFrameSound, CdThatWillNotOpenOrStop) {
  kp::SoundResource s;
  s.kind = 3;
  s.startTrack = 1;
  s.endTrack = 2;
  // No drive: the failure is kept and the open not tried again.
  platform::mm::SetCdDriveFactory(&NoCdDrive);
  kp::StartSound(c, s, false);
  // A working drive is in place before the second attempt, so an open count of 0 shows that no
  // retry was made and not merely that it failed again.
  platform::mm::SetCdDriveFactory(&ScriptedCdDrive);
  g_cd = {};
  g_cd.disc = FiveTracks();
  kp::StartSound(c, s, false);
  EXPECT_EQ(g_cd.opened, 0);
  // A CD that keeps playing after its stop leaves only closing every device.
  kp::Context other;
  // A second context is needed because `c` remembers its failed open and would not touch the
  // drive.
  kptest::Reset(other, 2);
  // From here the drive goes on playing whatever it is told.
  g_cd.stops = false;
  kp::StartSound(other, s, false);
  ASSERT_TRUE(kp::Media(other).cd.open);
  ASSERT_EQ(g_cd.plays.size(), 1u);
  kp::StopAllSounds(other);
  EXPECT_FALSE(kp::Media(other).cd.open);
  // The alias must be gone from MCI itself, not just marked closed in the player's own state.
  EXPECT_EQ(mciGetDeviceIDA(kp::Media(other).cd.alias.c_str()), 0u);
  platform::mm::SetCdDriveFactory(nullptr);
}

TEST_F(KpFrameSound, PauseWhileASoundPlaysEndsWithTheSound) {
  kp::SoundResource& s = AddSound("Long", 1);
  s.data = WaveImage(2400);  // 300 ms
  kp::TempoEvent tempo;
  // At 100 frames a second a frame lasts 10 ms, so a wait of 300 ms can only come from the pause.
  tempo.framesPerSecond = 100;
  kptest::AddEvent(c, 1, kp::kTempoKind, tempo);
  AddSoundEvent(2, 1, "Long");
  kp::PlayEvent pause;
  pause.kind = 'p';
  pause.whileSound = true;
  kptest::AddEvent(c, 2, kp::kPauseKind, pause);
  kp::Rewind(c);
  std::vector<std::pair<DWORD, int>> drawn;
  // The callback holds `drawn` by reference and is removed after the loop, before the list goes
  // out of scope, because closing the context in TearDown could still notify.
  c.notify = [&](LONG code, LONG_PTR frame) {
    if (code == kp::kNotifyFrameDrawn) drawn.emplace_back(GetTickCount(), static_cast<int>(frame));
    return 0;
  };
  ASSERT_TRUE(kp::Play(c, 1, 2));  // frames 1 to 3
  // Steps 1 ms at a time. The limit of 1000 steps ends the test even if the pause never does.
  for (int i = 0; i < 1000 && c.playing; ++i) {
    kp::PlayStep(c);
    clock->advance(1);
  }
  c.notify = nullptr;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].second, 2);
  const DWORD waited = drawn[2].first - drawn[1].first;
  EXPECT_GE(waited, 300u);
  // The sound's 300 ms plus at most one 10 ms frame.
  EXPECT_LE(waited, 310u);
  EXPECT_EQ(platform::mm::NullWavePlayed(), SamplesOf(s.data));
}

// Goes through the instance handle as a host program does, not through the fixture's context.
TEST_F(KpFrameSound, TurningSoundOffStopsEverySound) {
  HGLOBAL instance = kpCreate(0);
  ASSERT_NE(instance, static_cast<HGLOBAL>(0));
  kp::SoundResource s;
  s.kind = 1;
  s.data = WaveImage(800);
  // kpPlaySound and kpSoundPlaying take no handle and act on the instance entered, so they have to
  // stay between enter and leave.
  ASSERT_TRUE(kpEnterInstance(instance));
  kpPlaySound(&s, TRUE);
  EXPECT_TRUE(kpSoundPlaying());
  kpLeaveInstance(instance);
  kpInfoRecord info{};
  // The record is read first and written back whole, so only the sound switch changes.
  ASSERT_TRUE(kpGetInfo(instance, &info, kpInfoRecordSize));
  info.soundOn = 0;
  kpSetInfo(instance, &info, kpInfoRecordSize);
  // With SND_NOSTOP the call fails while a sound is playing. The looping sound would still be
  // running, so success means it was stopped.
  EXPECT_TRUE(sndPlaySoundA(nullptr, SND_NOSTOP));  // nothing plays
  kpClose(instance);
}

// Grants every launch and records its arguments without starting a process.
class Spawner : public engine::ShowServices {
 public:
  BOOL shwAskLaunchPermission(shwShowRecord*, const CHAR*) override { return TRUE; }
  BOOL shwStartProgram(const std::vector<std::string>& argv, const std::string&) override {
    started.push_back(argv);
    return TRUE;
  }
  std::vector<std::vector<std::string>> started;
};

TEST_F(KpFrameSound, LaunchLeavesTheFocusWithThePlayerOnlyForInactiveShowCodes) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "KpSoundFocus";
  RegisterClassA(&wc);
  c.window = CreateWindowExA(0, "KpSoundFocus", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  Spawner spawner;
  engine::InstallShowServices(&spawner);
  c.sourcePath = "/shows/movie.kpt";
  // The Win32 show codes SW_SHOWMINNOACTIVE (7) and SW_SHOWNOACTIVATE (4) leave the new window
  // inactive; SW_SHOWNORMAL (1) activates it.
  for (uint16_t code : {7, 4, 1}) {
    kp::LaunchEvent launch;
    launch.commandLine = "viewer a.txt";
    launch.showCode = code;
    // The launch events pile up on frame 2 from pass to pass. The total of 3 starts below shows
    // that each pass launches one program, not all those added so far.
    kptest::AddEvent(c, 2, kp::kLaunchKind, launch);
    kp::Rewind(c);
    // With the focus cleared first, finding it on the player's window means the launch put it
    // there.
    SetFocus(0);
    PlayTo(2);
    EXPECT_EQ(GetFocus(), code == 1 ? static_cast<HWND>(0) : c.window) << code;
  }
  EXPECT_EQ(spawner.started.size(), 3u);
  // The spawner is local, so it must be taken out before it is destroyed.
  engine::InstallShowServices(nullptr);
  DestroyWindow(c.window);
}

// A movie dispatcher that logs operations with their arguments.
struct VideoCall {
  LONG operation;
  std::vector<LONG> args;
  const void* player;
};
// Global because the dispatcher is a plain function without a context of its own.
std::vector<VideoCall> g_video;
LONG g_playResult = 1;

// Stands in for the movie player: notes each operation, keeps the opened flag up to date and
// answers mode queries from it.
LONG RecordVideo(LONG operation, void* instance) {
  auto* p = static_cast<vidPlayer*>(instance);
  if (!p) return 0;
  // The arguments are copied before they are cleared on the next line, so every record shows only
  // what was set for that one operation.
  g_video.push_back({operation, std::vector<LONG>(p->args, p->args + 6), p});
  std::fill(std::begin(p->args), std::end(p->args), 0);
  switch (operation) {
    case kVidOpen: p->opened = 1; return 1;
    case kVidClose: p->opened = 0; return 1;
    // Tests set this to 0 to make a play fail.
    case kVidPlay: return g_playResult;
    case kVidMode: return p->opened ? kVidModePlaying : kVidModeNotReady;
    default: return 1;
  }
}

class RecordingMovies : public engine::MediaModules {
 public:
  FARPROC vidMovieDispatch() override { return platform::AsFarProc(&RecordVideo); }
};

class KpFrameVideo : public KpFrameSound {
 protected:
  void SetUp() override {
    KpFrameSound::SetUp();
    engRegisterBinder(TRUE);
    engine::InstallMediaModules(&modules);
    // Drops a dispatcher kept from earlier, so that the next video looks it up again and finds
    // RecordVideo. TearDown does the same in the other direction.
    kp::ReleaseVideoCalls();
    g_video.clear();
    g_playResult = 1;
    // Not a real window: the handle is only passed on, and the tests look for it among the
    // recorded arguments.
    c.window = static_cast<HWND>(0x1234);
    c.stageRect = {10, 20, 110, 120};
  }
  void TearDown() override {
    // Open videos are closed while the recording dispatcher is still installed; only then are the
    // calls and the modules released.
    kp::CloseMedia(c);
    kp::ReleaseVideoCalls();
    engine::InstallMediaModules(nullptr);
    KpFrameSound::TearDown();
  }
  // Returns the event so that a test can change its fields after it has been added.
  kp::PlayerEvent* AddVideo(int frame, bool close = false) {
    kp::VideoEvent v;
    v.device = 2;
    v.file = "clip.avi";
    v.window = {5, 6, 45, 36};
    v.keyColour = 0xFF00FF;
    v.keyFlag = true;
    v.userFlag = true;
    v.closeVideos = close;
    return kptest::AddEvent(c, frame, kp::kVideoKind, v);
  }
  std::vector<LONG> Operations() const {
    std::vector<LONG> out;
    for (const VideoCall& call : g_video) out.push_back(call.operation);
    return out;
  }
  RecordingMovies modules;
};

TEST_F(KpFrameVideo, OpenedPlacedOnTheStageAndPlayedThenCloseEventCloses) {
  AddVideo(2);
  AddVideo(4, true);
  kp::Rewind(c);
  PlayTo(2);
  ASSERT_EQ(Operations(), (std::vector<LONG>{kVidOpen, kVidPlace, kVidPlay}));
  EXPECT_EQ(g_video[0].args, (std::vector<LONG>{0, 0, 1, 0, 0, 0}));
  // The event's window is relative to the stage, whose corner is at (10, 20): left 10 + 5, top 20
  // + 6, right 10 + 45, bottom 20 + 36.
  EXPECT_EQ(g_video[1].args, (std::vector<LONG>{0x1234, 15, 26, 55, 56, 0}));
  EXPECT_EQ(g_video[2].args, (std::vector<LONG>(6, 0)));
  // The recorded pointer is the live player, so it may be read only while the video is open.
  const auto* player = static_cast<const vidPlayer*>(g_video[0].player);
  EXPECT_EQ(player->deviceKind, 2);
  EXPECT_STREQ(player->file, "clip.avi");
  EXPECT_EQ(player->keyColor, 0xFF00FFu);
  EXPECT_EQ(player->shown, 1);
  EXPECT_TRUE(kp::VideoPlaying(c));
  g_video.clear();
  PlayTo(3);  // in force, but it acts at its own frame only
  EXPECT_TRUE(g_video.empty());
  c.playing = false;
  ASSERT_TRUE(kp::GotoFrame(c, 1));
  PlayTo(2);  // reached again while open: played again
  // An open video is only told to play; it is neither opened nor placed a second time.
  EXPECT_EQ(Operations(), (std::vector<LONG>{kVidPlay}));
  g_video.clear();
  PlayTo(4);
  // The event at frame 4 names a file as well, but its close flag means that nothing is opened.
  EXPECT_EQ(Operations(), (std::vector<LONG>{kVidClose}));
  EXPECT_FALSE(kp::VideoPlaying(c));
}

TEST_F(KpFrameVideo, AFailedPlayClosesAndStoppingClosesEveryVideo) {
  kp::PlayerEvent* e = AddVideo(2);
  kp::Rewind(c);
  g_playResult = 0;
  PlayTo(2);
  // A play that fails is followed by a close, so no opened but idle video is left behind.
  EXPECT_EQ(Operations(), (std::vector<LONG>{kVidOpen, kVidPlace, kVidPlay, kVidClose}));
  EXPECT_FALSE(kp::VideoPlaying(c));
  g_playResult = 1;
  g_video.clear();
  kp::FrameMedia(c);  // not opened: opened again
  EXPECT_EQ(Operations(), (std::vector<LONG>{kVidOpen, kVidPlace, kVidPlay}));
  // Without its user flag the video never counts as playing.
  std::get<kp::VideoEvent>(e->body).userFlag = false;
  EXPECT_FALSE(kp::VideoPlaying(c));
  g_video.clear();
  kp::Stop(c);
  // Stopping closes the video although VideoPlaying has just said no: the flag affects only that
  // answer, not whether the video is open.
  EXPECT_EQ(Operations(), (std::vector<LONG>{kVidClose}));
  // So does a frame that cannot be reached.
  c.playing = true;
  // Opens the video once more at the current frame, so the failing jump below has something to
  // close.
  kp::FrameMedia(c);
  c.playing = false;
  g_video.clear();
  // The movie has six frames. The jump is refused, yet the video is closed all the same.
  EXPECT_FALSE(kp::GotoFrame(c, 99));
  EXPECT_EQ(Operations(), (std::vector<LONG>{kVidClose}));
}

}  // namespace kp_sound_test
