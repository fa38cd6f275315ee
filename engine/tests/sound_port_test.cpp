/*
 * Drives sounds through their ports, from opening to closing, on a virtual clock, and compares the
 * bytes that reach the null wave device and the messages that reach a window. Time moves when a
 * test calls Run, which advances the clock and the devices and then dispatches the waiting
 * messages. NotifyProc logs each device message and passes it to g_object, so a test that relies
 * on notifications must point g_object at its sound before playing. SoundResourceTest reuses this
 * fixture for sounds that sndCreatePort makes from resources.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/memory.h>
#include <platform/mm.h>
#include <platform/user.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <qndul50/memory.h>

#include "model/model.h"
#include "services/services.h"
#include "sndport/playback_service.h"
#include "sndport/sndport.h"
#include "sndport/sound_errors.h"

namespace sound_port_test {

// Messages in order of arrival; SetUp empties it, so a test can compare the whole sequence.
std::vector<std::string> g_log;
// The sound that receives device messages. While it is null they are only logged, so it must be
// cleared or replaced before the sound it points at goes away.
sndObject* g_object = nullptr;

// The notify window hands the device's messages to the sound, as the show's windows do.
LRESULT CALLBACK NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= MM_WOM_OPEN && message <= MM_WIM_DATA) {
    static const char* names[] = {"open", "close", "done", "in-open", "in-close", "data"};
    // The six wave messages have consecutive numbers, so the distance from MM_WOM_OPEN picks the
    // name: MM_WOM_DONE is 2 further on and gives "done". Logging comes before sndNotify, so
    // anything logged during that call stands later in the list.
    g_log.push_back(names[message - MM_WOM_OPEN]);
    if (g_object != nullptr) sndNotify(g_object, hwnd, message, wParam, lParam);
    return 0;
  }
  if (message == MM_MCINOTIFY) {
    // The number is the MCI notify code; 1 means the command finished successfully.
    g_log.push_back("mci " + std::to_string(wParam));
    if (g_object != nullptr) sndNotify(g_object, hwnd, message, wParam, lParam);
    return 0;
  }
  if (message == WM_COMMAND) {
    g_log.push_back("command " + std::to_string(wParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Refuses to grow a block past a size.
class LimitedMemory : public engine::SoundMemory {
 public:
  explicit LimitedMemory(SIZE_T limit) : limit_(limit) {}
  // A refusal returns 0 without touching the block. The limit itself is still allowed: with 20000,
  // growing to 20000 bytes goes through and to 24000 does not.
  HGLOBAL grow(HGLOBAL block, SIZE_T bytes) override {
    return bytes > limit_ ? 0 : engine::SoundMemory::grow(block, bytes);
  }

 private:
  SIZE_T limit_;
};

// A PCM WAVE file of 8-bit mono samples 0, 1, 2, ... at 8000 Hz.
std::vector<BYTE> WriteWave(const std::string& path, DWORD samples) {
  std::vector<BYTE> data(samples);
  // The bytes run 1, 8, 15 and on, modulo 256. Since 7 is odd, the pattern repeats only after 256
  // samples, so a lost or swapped block shows in the comparison.
  for (DWORD i = 0; i < samples; ++i) data[i] = static_cast<BYTE>(i * 7 + 1);
  HMMIO mmio = mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_CREATE | MMIO_WRITE);
  sndFormatBlock f{kWaveFormatPcm, 1, 8000, 8000, 1, 8, {}};
  // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value.
  EXPECT_EQ(sndWriteWaveFile(mmio, f, static_cast<LONG>(samples), data.data(), samples), 0);
  mmioClose(mmio, 0);
  return data;
}

class SoundPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The virtual clock goes in before the driver is initialised or a sound opened, so device time
    // never mixes with real time.
    platform::SetClockSource(clock);
    sndEnableErrorBoxes(FALSE);
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "SoundPortTestWindow";
    // The result is not checked: the class stays registered after the first test, so later calls
    // fail and the existing class is used.
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "SoundPortTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    sndWaveDriver().init(0);
    owner = sndNewTemplate(0);
    g_log.clear();
    platform::mm::ResetNullWavePlayed();
  }
  void TearDown() override {
    // Cleared first, so that messages arriving during the teardown are logged but no longer handed
    // to a sound.
    g_object = nullptr;
    engine::InstallSoundMemory(nullptr);
    sndFreeTemplate(owner);
    DestroyWindow(window);
    platform::SetClockSource(nullptr);
  }
  // Fills in everything the port needs before opening it. The object is returned even when the
  // open fails, since that only records a test failure.
  sndObject* Open(const std::string& path, DWORD flags = 0, LONG block = 0) {
    sndObject* o = sndNewSound(owner);
    std::strncpy(o->fileName, path.c_str(), sizeof o->fileName - 1);
    o->notify = window;
    // Playback that ends or is stopped shows up in the log as "command 41", the first of these
    // two.
    o->commandIds = {41, 42};
    o->flags = flags;
    o->streamBufferSize = block;
    if (flags & kSndReadThroughSource) o->callback = sndDataSource;
    // Set before the open, so that messages sent during it already reach this sound.
    g_object = o;
    EXPECT_TRUE(sndOpenPort(1, o));
    return o;
  }
  // The port is closed first, because releasing a sound that is still open drops only its data and
  // keeps the object.
  void Close(sndObject* o) {
    EXPECT_TRUE(sndClosePort(o));
    sndReleaseSound(o);
  }
  // The order matters: the devices look at the new time, and the messages they post are then
  // dispatched in the same call. One call makes one device advance, so a streamed sound needs
  // steps shorter than its blocks to be refilled in time.
  void Run(DWORD ms) {
    clock->advance(ms);
    platform::mm::AdvanceWaveDevices();
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  std::string Path(const char* name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(5000);
  HWND window = 0;
  sndTemplate* owner = nullptr;
};

TEST_F(SoundPortTest, KindZeroFailsWithoutADriverCall) {
  // Static, because the lambda must convert to a plain function pointer and so cannot capture.
  static int opens = 0;
  static sndPortDriver counting{};
  counting.open = [](LONG, sndObject*) -> BOOL {
    ++opens;
    return TRUE;
  };
  // The port table is shared by all tests, so a copy is kept and put back below. The checks in
  // between are EXPECTs, which carry on after a failure and still reach the restore.
  sndPortTable saved = sndPorts();
  sndPorts()[5] = &counting;
  sndObject* o = sndNewSound(owner);
  o->format.deviceKind = 0;
  EXPECT_FALSE(sndOpenPort(0, o));
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(o->port, 0);
  // An unknown kind must fail as kind 0 does, and playing or closing a sound that never opened
  // must return FALSE.
  o->format.deviceKind = 999;
  EXPECT_FALSE(sndOpenPort(0, o));
  EXPECT_FALSE(sndPlay(o, -1, -1));
  EXPECT_FALSE(sndClosePort(o));
  sndPorts() = saved;
  sndReleaseSound(o);
}

// Releasing a sound with an open port frees its wave data but must leave the object usable,
// because sndClosePort still needs it. The second release comes after the close.
TEST_F(SoundPortTest, ReleasingAnOpenObjectKeepsIt) {
  const std::vector<BYTE> data = WriteWave(Path("keep.wav"), 400);
  sndObject* o = Open(Path("keep.wav"));
  EXPECT_EQ(o->port, 2);
  EXPECT_EQ(o->release, 2);
  sndReleaseSound(o);  // still open: only its data goes
  EXPECT_EQ(o->wave, 0u);
  EXPECT_EQ(o->port, 2);
  EXPECT_TRUE(sndClosePort(o));
  sndReleaseSound(o);
}

TEST_F(SoundPortTest, MemorySoundPlaysToTheEndInOrder) {
  const std::vector<BYTE> data = WriteWave(Path("memory.wav"), 800);
  sndObject* o = Open(Path("memory.wav"));
  LONG length = 0, position = 0;
  // Each out pointer may be null when its value is not wanted. Length and position are in
  // milliseconds: 800 samples at 8000 Hz last 100.
  ASSERT_TRUE(sndPortCall(o, &length, &position, nullptr, nullptr));
  EXPECT_EQ(length, 100);
  ASSERT_TRUE(sndPlay(o, 0, -1));
  Run(50);
  sndPortCall(o, nullptr, &position, nullptr, nullptr);
  EXPECT_EQ(position, 50);
  Run(50);
  // The whole sound is one buffer, so there is a single "done" before the device closes and the
  // command arrives.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "done", "close", "command 41"}));
  EXPECT_EQ(platform::mm::NullWavePlayed(), data);
  Close(o);
}

TEST_F(SoundPortTest, StreamedSoundPlaysInTwoAlternatingBlocks) {
  const std::vector<BYTE> data = WriteWave(Path("stream.wav"), 10000);
  sndObject* o = Open(Path("stream.wav"), kSndReadThroughSource, 3000);
  EXPECT_EQ(o->wave, 0u);  // longer than half a second: streamed
  ASSERT_TRUE(sndPlay(o, -1, -1));
  // A block of 3000 bytes lasts 375 ms, so steps of 100 ms let each finished block be refilled
  // while the other still plays. The 2000 ms in total cover the 1250 ms of sound.
  for (int i = 0; i < 20; ++i) Run(100);
  // 10000 bytes in blocks of 3000 make three full blocks and one of 1000, hence four "done"
  // entries.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "done", "done", "done", "done", "close", "command 41"}));
  EXPECT_EQ(platform::mm::NullWavePlayed(), data);
  Close(o);
}

// At 600 ms the sound is over the half second that leads to streaming, but its 4800 bytes fit in
// one block of 8000, so the device can repeat that block by itself.
TEST_F(SoundPortTest, ShortLoopingSoundLoopsInTheDevice) {
  const std::vector<BYTE> data = WriteWave(Path("loop.wav"), 4800);
  sndObject* o = Open(Path("loop.wav"), kSndReadThroughSource, 8000);
  o->loop = TRUE;
  ASSERT_TRUE(sndPlay(o, -1, -1));
  Run(1500);  // 12000 bytes: two and a half rounds
  // No "done" appears between rounds, since the device repeats the buffer without handing it back.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open"}));
  std::vector<BYTE> expected = data;
  expected.insert(expected.end(), data.begin(), data.end());
  expected.insert(expected.end(), data.begin(), data.begin() + 2400);
  EXPECT_EQ(platform::mm::NullWavePlayed(), expected);
  EXPECT_TRUE(sndStop(o));
  EXPECT_EQ(g_log.back(), "command 41");
  Close(o);
}

TEST_F(SoundPortTest, StopThenPlayResumesWhereItStopped) {
  const std::vector<BYTE> data = WriteWave(Path("resume.wav"), 8000);
  sndObject* o = Open(Path("resume.wav"));
  ASSERT_TRUE(sndPlay(o, 0, -1));
  Run(300);
  ASSERT_TRUE(sndStop(o));
  LONG position = 0;
  sndPortCall(o, nullptr, &position, nullptr, nullptr);
  EXPECT_EQ(position, 300);
  // Forgets the first 300 ms, so the comparison below covers only what plays after the resume.
  platform::mm::ResetNullWavePlayed();
  // A start of -1 continues from the current position, while 0 above begins at the start. 300 ms
  // at 8000 bytes per second puts the resume at byte 2400.
  ASSERT_TRUE(sndPlay(o, -1, -1));
  Run(1000);
  EXPECT_EQ(platform::mm::NullWavePlayed(), std::vector<BYTE>(data.begin() + 2400, data.end()));
  Close(o);
}

TEST_F(SoundPortTest, RecordingAppendsInputAndStopsWhenTheBlockCannotGrow) {
  std::vector<BYTE> script(30000);
  // The period of 251 does not divide the block size of 4000, so a block that is lost, repeated or
  // out of order changes the bytes.
  for (size_t i = 0; i < script.size(); ++i) script[i] = static_cast<BYTE>(i % 251);
  platform::mm::ScriptNullWaveInput(script);
  // Room for exactly five blocks of 4000 bytes; the sixth would need 24000.
  LimitedMemory limited(20000);
  engine::InstallSoundMemory(&limited);
  sndObject* o = sndNewSound(owner);
  o->format = {0, 8000, 8000, kSndWaveform, 1, 1, 8};
  o->flags = kSndNewSound;
  o->notify = window;
  o->commandIds = {41, 42};
  o->streamBufferSize = 4000;
  g_object = o;
  ASSERT_TRUE(sndOpenPort(1, o));
  ASSERT_TRUE(sndCanRecord(o));
  ASSERT_TRUE(sndRecord(o, -1, -1));
  // 4000 ms at 8000 bytes per second is 32000 bytes, well past the sixth block, and the script of
  // 30000 bytes does not run out before the refusal.
  for (int i = 0; i < 40; ++i) Run(100);
  // Five blocks fit under the limit; the sixth is refused and the recording ends.
  EXPECT_NE(o->waveArea.state & kWaveRecordFailed, 0u);
  // The refused block leaves the length at the last one that fitted, and the samples recorded up
  // to there are kept.
  EXPECT_EQ(o->format.length, 20000u);
  EXPECT_EQ(g_log.back(), "command 41");
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(o->wave));
  EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 20000), std::vector<BYTE>(script.begin(), script.begin() + 20000));
  GlobalUnlock(o->wave);
  Close(o);
}

TEST_F(SoundPortTest, MciSoundPlaysThroughTheDeviceOfItsExtension) {
  const std::vector<BYTE> data = WriteWave(Path("mci.wav"), 4000);
  sndObject* o = sndNewSound(owner);
  std::strcpy(o->fileName, Path("mci.wav").c_str());
  o->format.deviceKind = kSndMciFile;
  o->notify = window;
  o->commandIds = {41, 42};
  g_object = o;
  ASSERT_TRUE(sndOpenPort(1, o));
  EXPECT_EQ(o->port, 6);
  // An MCI port counts in milliseconds, so 4000 samples at 8000 Hz give a length of 500 with 1000
  // units per second.
  EXPECT_EQ(o->format.length, 500u);
  EXPECT_EQ(o->format.unitsPerSecond, 1000u);
  // A second sound on the same file must open beside the first, which would fail if both used one
  // alias.
  sndObject* other = sndNewSound(owner);
  std::strcpy(other->fileName, Path("mci.wav").c_str());
  other->format.deviceKind = kSndMciFile;
  ASSERT_TRUE(sndOpenPort(1, other));
  EXPECT_NE(other->mciArea.device, o->mciArea.device);  // each has its own alias
  // Starting at 100 ms skips 800 bytes. After 200 ms the position is 300, and the next 200 ms
  // reach the end at 500.
  ASSERT_TRUE(sndPlay(o, 100, -1));
  Run(200);
  LONG position = 0;
  sndPortCall(o, nullptr, &position, nullptr, nullptr);
  EXPECT_EQ(position, 300);
  Run(200);
  EXPECT_EQ(g_log, (std::vector<std::string>{"mci 1", "command 41"}));
  EXPECT_EQ(platform::mm::NullWavePlayed(), std::vector<BYTE>(data.begin() + 800, data.end()));
  sndCapsRecord caps{};
  ASSERT_TRUE(sndCaps(o, &caps));
  EXPECT_TRUE(caps.canPlay);
  EXPECT_FALSE(caps.canRecord);
  EXPECT_FALSE(sndRecord(o, -1, -1));
  Close(o);
  // The first sound has just been released, so the pointer is cleared before closing the second
  // can bring more messages.
  g_object = nullptr;
  Close(other);
}

TEST_F(SoundPortTest, PortsWithoutADeviceFailThroughTheirErrorPaths) {
  char before[8];
  // Counts the open MCI devices beforehand; the same count at the end shows that no failed open
  // left one behind.
  mciSendStringA("sysinfo all quantity open", before, sizeof before, 0);
  for (WORD kind : {kSndCdAudio, kSndStreamed, kSndMidi}) {
    sndObject* o = sndNewSound(owner);
    std::strcpy(o->fileName, Path("missing.mid").c_str());
    o->format.deviceKind = kind;
    EXPECT_FALSE(sndOpenPort(1, o)) << kind;
    // Port 0 means not open, so these sounds can be released without a close.
    EXPECT_EQ(o->port, 0) << kind;
    sndReleaseSound(o);
  }
  // A MIDI file that exists still needs the sequencer.
  std::ofstream(Path("tune.mid")) << "MThd";
  sndObject* o = sndNewSound(owner);
  std::strcpy(o->fileName, Path("tune.mid").c_str());
  o->format.deviceKind = kSndMidi;
  EXPECT_FALSE(sndOpenPort(1, o));
  EXPECT_TRUE(o->mciArea.openFailed);
  sndReleaseSound(o);
  char reply[8];
  EXPECT_EQ(mciSendStringA("sysinfo all quantity open", reply, sizeof reply, 0), 0u);
  EXPECT_STREQ(reply, before);  // nothing was left open
}

TEST_F(SoundPortTest, MidiSoundPlaysThroughTheSequencer) {
  if (!std::ifstream("/usr/share/sounds/sf2/TimGM6mb.sf2").good()) {
    // A missing sound font skips the test on a developer's machine but fails it where CI is
    // "true", so the gap cannot go unnoticed there.
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "the General MIDI sound font is missing";
    GTEST_SKIP() << "no sound font";
  }
  // One quarter note at 480 ticks and the default tempo: 500 ms.
  const std::vector<BYTE> tune = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 13,
                                  0x00, 0x90, 0x40, 0x70, 0x83, 0x60, 0x80, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  // The header gives 0x01E0 = 480 ticks per quarter. The note-off delay 0x83 0x60 is 3 * 128 + 96
  // = 480 ticks, one quarter, and the three events fill the 13 bytes that the track header states.
  std::ofstream(Path("note.mid"), std::ios::binary).write(reinterpret_cast<const char*>(tune.data()), tune.size());
  sndObject* o = sndNewSound(owner);
  std::strcpy(o->fileName, Path("note.mid").c_str());
  o->format.deviceKind = kSndMidi;
  o->notify = window;
  o->commandIds = {41, 42};
  g_object = o;
  ASSERT_TRUE(sndOpenPort(1, o));
  EXPECT_EQ(o->port, 3);
  EXPECT_EQ(o->format.length, 500u);
  ASSERT_TRUE(sndPlay(o, -1, -1));
  Run(500);
  EXPECT_EQ(g_log, (std::vector<std::string>{"mci 1", "command 41"}));
  // The MIDI output's volume is the sound's while it is open.
  midiOutSetVolume(0, 0x80008000);
  sndSetVolume(o, 0x1000, 0x2000);
  DWORD volume = 0;
  midiOutGetVolume(0, &volume);
  // The left volume is in the low word and the right in the high word.
  EXPECT_EQ(volume, 0x20001000u);
  Close(o);
  // The close must bring back the volume found at the open, not the 0x80008000 set in between.
  midiOutGetVolume(0, &volume);
  EXPECT_EQ(volume, 0xFFFFFFFFu);  // as it was at the open
  // The keep-alive holds an MCI device open under its own alias, and sndShowRunning follows it:
  // TRUE while it is open, FALSE once it is closed.
  sndMidiKeepAliveOpen();
  EXPECT_NE(mciGetDeviceIDA("__QNDSNDMIDI"), 0u);
  EXPECT_TRUE(sndShowRunning());
  sndMidiKeepAliveClose();
  EXPECT_EQ(mciGetDeviceIDA("__QNDSNDMIDI"), 0u);
  EXPECT_FALSE(sndShowRunning());
}

TEST_F(SoundPortTest, StoredScriptsRunRestricted) {
  WriteWave(Path("script.wav"), 800);
  // Opened by a direct MCI call, since only what the playback service lets through is under test.
  ASSERT_EQ(mciSendStringA(("open " + Path("script.wav") + " alias scripted").c_str(), nullptr, 0, 0), 0u);
  engine::PlaybackService playback;
  char reply[16];
  EXPECT_EQ(playback.mciSendString("status scripted length", reply, sizeof reply, 0), 0);
  EXPECT_STREQ(reply, "100");
  // Commands that write, record or delete are refused with an error code, while the status query
  // above passes and answers 100 ms for 800 samples.
  for (const char* refused : {"save scripted out.wav", "record scripted", "delete scripted", "capture scripted"}) {
    EXPECT_EQ(playback.mciSendString(refused, reply, sizeof reply, 0), MCIERR_UNSUPPORTED_FUNCTION) << refused;
  }
  mciSendStringA("close scripted", nullptr, 0, 0);
}

// The presentation that owns the resources was read from one file.
class PresentationFile : public engine::FilesService {
 public:
  explicit PresentationFile(std::string path) : path_(std::move(path)) {}
  // Gives the same file and stream for any presentation passed in.
  BOOL spPresentationSource(qxPresentation*, std::string* file, std::string* stream) override {
    *file = path_;
    *stream = "Contents";
    return TRUE;
  }

 private:
  std::string path_;
};

// Adds resources and an owning presentation to the port fixture. Resources made through Resource()
// are freed in TearDown, before the presentation they refer to.
class SoundResourceTest : public SoundPortTest {
 protected:
  void TearDown() override {
    engine::InstallFiles(nullptr);
    for (qxSound* s : made) {
      // The link was set by hand and the resource was never entered in the presentation's lists,
      // so it is undone before the free.
      s->head.presentation = nullptr;
      objFreeResource(&s->head);
    }
    objFreePresentation(presentation);
    SoundPortTest::TearDown();
  }
  // The cast relies on the resource head being the first member of qxSound. An empty file name
  // makes a resource without a source file, as the streamed and CD cases need.
  qxSound* Resource(const std::string& file) {
    auto* s = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
    std::snprintf(s->sourceFile, sizeof s->sourceFile, "%s", file.c_str());
    std::snprintf(s->name, sizeof s->name, "Chime");
    s->head.presentation = presentation;
    made.push_back(s);
    return s;
  }
  // Null until sndCreatePort has given the resource its sound.
  static sndObject* ObjectOf(qxSound* s) { return static_cast<sndObject*>(s->port); }
  std::vector<qxSound*> made;
  qxPresentation* presentation = objNewPresentation();  // the owner; the resources stay out of its lists
};

TEST_F(SoundResourceTest, AWaveResourceGetsItsFormatAndCueTimes) {
  if (sndEngineTemplate() == nullptr) GTEST_SKIP() << "the engine's sound module did not start";
  WriteWave(Path("cues.wav"), 16000);
  qxSound* s = Resource(Path("cues.wav"));
  // Two cues (in samples at 8000 per second) and the terminator.
  auto* cues = static_cast<qxMediaMarker*>(bxNewPtrN(3 * sizeof(qxMediaMarker)));
  cues[0].positions[0] = 4000, cues[0].positions[1] = 8000;
  cues[1].positions[0] = 12000, cues[1].positions[1] = 16000;
  // A marker with every byte 0xFF ends the list.
  std::memset(&cues[2], 0xFF, sizeof cues[2]);
  s->markers = cues;
  ASSERT_EQ(sndCreatePort(s, kSndWaveform), 0);
  sndObject* o = ObjectOf(s);
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->name, "Chime");
  EXPECT_STREQ(o->fileName, Path("cues.wav").c_str());
  EXPECT_EQ(o->flags & (kSndValid | kSndReadThroughSource), kSndValid | kSndReadThroughSource);
  EXPECT_EQ(o->callback, &sndDataSource);
  EXPECT_EQ(o->port, 0);  // opened once for its format, then closed
  EXPECT_EQ(o->format.unitsPerSecond, 8000u);
  EXPECT_EQ(o->format.length, 16000u);
  // Positions become times through the rate found at the open: 4000 samples * 1000 / 8000 = 500
  // ms.
  EXPECT_EQ(cues[0].milliseconds[0], 500);
  EXPECT_EQ(cues[0].milliseconds[1], 1000);
  EXPECT_EQ(cues[1].milliseconds[0], 1500);
  EXPECT_EQ(cues[1].milliseconds[1], 2000);
  EXPECT_STREQ(sndSourceFileName(s, FALSE), Path("cues.wav").c_str());
  // Each object reads through the data source with a number of its own.
  qxSound* second = Resource(Path("cues.wav"));
  ASSERT_EQ(sndCreatePort(second, kSndWaveform), 0);
  // Both sounds share the callback, so the number is what tells their reads apart.
  EXPECT_NE(ObjectOf(second)->callbackUser, o->callbackUser);
}

// The playback service asks the sound's own port: 16000 samples at 8000 Hz last 2000 ms.
TEST_F(SoundResourceTest, ThePlaybackServiceAsksThePortForLengthAndFormat) {
  if (sndEngineTemplate() == nullptr) GTEST_SKIP() << "the engine's sound module did not start";
  WriteWave(Path("length.wav"), 16000);
  qxSound* s = Resource(Path("length.wav"));
  engine::PlaybackService& playback = engine::playback();
  LONG format[3] = {};
  // Before sndCreatePort the resource has no sound, so the length is 0 and the format call returns
  // FALSE.
  EXPECT_EQ(playback.sndPortLength(s), 0);
  EXPECT_FALSE(playback.sndWaveFormat(s, format));
  ASSERT_EQ(sndCreatePort(s, kSndWaveform), 0);
  EXPECT_EQ(playback.sndPortLength(s), 2000);
  // Asking for the length must not leave the port open.
  EXPECT_EQ(ObjectOf(s)->port, 0);
  ASSERT_TRUE(playback.sndWaveFormat(s, format));
  EXPECT_EQ(format[0], 1);
  EXPECT_EQ(format[1], 8);
  EXPECT_EQ(format[2], 8000);
}

TEST_F(SoundResourceTest, ASoundInThePresentationsOwnFileReadsAtItsDataPosition) {
  if (sndEngineTemplate() == nullptr) GTEST_SKIP() << "the engine's sound module did not start";
  // The presentation file holds 100 bytes of its own, then the wave file.
  WriteWave(Path("inner.wav"), 800);
  std::ifstream in(Path("inner.wav"), std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  std::string wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // used. A read that ignored the position would meet 'x' where "RIFF" belongs.
  std::ofstream(Path("show.qsd"), std::ios::binary) << std::string(100, 'x') << wave;
  PresentationFile files(Path("show.qsd"));
  engine::InstallFiles(&files);
  qxSound* s = Resource(Path("show.qsd"));
  // The resource names the same file as the presentation, so this position tells the reader where
  // the wave begins.
  s->dataPosition = 100;
  ASSERT_EQ(sndCreatePort(s, kSndWaveform), 0);
  EXPECT_EQ(ObjectOf(s)->dataOffset, 100);
  EXPECT_EQ(ObjectOf(s)->streamName, "Contents");
  EXPECT_EQ(ObjectOf(s)->format.length, 800u);
  // Kept in the presentation's own file: no source file of its own.
  EXPECT_EQ(sndSourceFileName(s, FALSE), nullptr);
  EXPECT_EQ(s->noSourceFile, 1);
}

TEST_F(SoundResourceTest, StreamedAndCdSounds) {
  if (sndEngineTemplate() == nullptr) GTEST_SKIP() << "the engine's sound module did not start";
  qxSound* streamed = Resource("");
  const char address[] = "http://127.0.0.1/radio.ra";
  // Allocated with bxNewPtrN because the resource takes the pointer over; sndSourceFileName may
  // drop it, as seen below.
  streamed->streamAddress = static_cast<CHAR*>(bxNewPtrN(sizeof address));
  std::memcpy(streamed->streamAddress, address, sizeof address);
  ASSERT_EQ(sndCreatePort(streamed, kSndStreamed), 0);
  EXPECT_STREQ(ObjectOf(streamed)->fileName, address);
  EXPECT_STREQ(sndSourceFileName(streamed, TRUE), address);
  EXPECT_EQ(sndSourceFileName(streamed, FALSE), nullptr);
  // Only the text is emptied here; the call that follows must also set the pointer to null.
  streamed->streamAddress[0] = 0;  // an empty address is dropped
  EXPECT_EQ(sndSourceFileName(streamed, TRUE), nullptr);
  EXPECT_EQ(streamed->streamAddress, nullptr);

  qxSound* cd = Resource("");
  cd->trackStart = 0x0102;
  cd->trackEnd = 0x0305;
  for (int i = 0; i < 28; ++i) cd->cdTrack[i] = static_cast<BYTE>(i + 1);
  ASSERT_EQ(sndCreatePort(cd, kSndCdAudio), 0);
  EXPECT_EQ(ObjectOf(cd)->mciArea.cdStart, 0x0102u);
  EXPECT_EQ(ObjectOf(cd)->mciArea.cdEnd, 0x0305u);
  // The bytes run from 1 to 28, so a last byte of 28 shows that the disc block was copied to its
  // end.
  EXPECT_EQ(ObjectOf(cd)->mciArea.disc[27], 28);
  EXPECT_EQ(ObjectOf(cd)->fileName, std::string("SOUND.WAV"));  // no file for a CD track
  EXPECT_EQ(sndSourceFileName(cd, FALSE), nullptr);
  EXPECT_EQ(cd->noSourceFile, 1);
}

}  // namespace sound_port_test
