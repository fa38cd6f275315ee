// CD tracks and streamed sound on slides: a CD sound plays its stored range
// on a drive of the test's own through the "cdaudio" device, and a streamed
// sound plays a WAVE or MP3 file, or an http address served on 127.0.0.1,
// to the null device; what it played is judged against sox's and ffmpeg's
// own decoding. A server that answers nothing fails the open in time.
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <platform/user/message_box.h>
#include <platform/wave.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "show/show_record.h"
#include "show/slide_sounds.h"
#include "show/voices.h"
#include "sndport/sndport.h"
#include "tests/scripted_cd_drive.h"
#include "tests/voice_window.h"

namespace cd_stream_sound_test {

// A reference to the helpers' own pointer, not a copy, so setting it in SetUp changes what the
// helpers see.
shwShowRecord*& g_show = engine_test::NotifiedShow();

using engine_test::ScriptedCdDrive;
using engine_test::Second;
// The script of the test drive: which disc is in, whether it is playing, and the ranges it was
// asked to play.
engine_test::CdScript& g_cd = engine_test::Cd();

// A server on 127.0.0.1 in a python process: the files of a folder, a WAVE
// stream without end, or a listener that takes connections and never answers.
class PythonServer {
 public:
  // Writes the script into the folder and starts it. Each mode binds port 0, so the system picks a
  // free port and tests running side by side do not collide. The script then prints its process id
  // and port, flushed at once because output to a pipe is otherwise held back and the read below
  // would wait for it.
  PythonServer(const std::string& mode, const std::string& folder) {
    const std::string script = folder + "/serve.py";
    std::ofstream(script) << "import functools, http.server, os, socket, struct, sys\n"
                             "mode, folder = sys.argv[1], sys.argv[2]\n"
                             "if mode == 'files':\n"
                             "    class Quiet(http.server.SimpleHTTPRequestHandler):\n"
                             "        def log_message(self, *args): pass\n"
                             "    s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=folder))\n"
                             "    print(os.getpid(), s.server_address[1], flush=True)\n"
                             "    s.serve_forever()\n"
                             "elif mode == 'endless':\n"
                             "    class Endless(http.server.BaseHTTPRequestHandler):\n"
                             "        def log_message(self, *args): pass\n"
                             "        def do_GET(self):\n"
                             "            self.send_response(200); self.send_header('Content-Type', 'audio/wav'); self.end_headers()\n"
                             "            size = struct.pack('<I', 0xFFFFFFFF)\n"
                             "            self.wfile.write(b'RIFF' + size + b'WAVEfmt ' + struct.pack('<IHHIIHH', 16, 1, 1, 8000, 16000, 2, 16) + b'data' + size)\n"
                             "            second = b''.join(struct.pack('<h', (i * 97) % 20000 - 10000) for i in range(8000))\n"
                             "            try:\n"
                             "                while True: self.wfile.write(second)\n"
                             "            except OSError: pass\n"
                             "    s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Endless)\n"
                             "    print(os.getpid(), s.server_address[1], flush=True)\n"
                             "    s.serve_forever()\n"
                             "else:\n"
                             "    l = socket.socket(); l.bind(('127.0.0.1', 0)); l.listen(8)\n"
                             "    print(os.getpid(), l.getsockname()[1], flush=True)\n"
                             "    held = []\n"
                             "    while True: held.append(l.accept())\n";
    // Reading the line blocks until the script has its listening socket, so the address can be
    // used as soon as the constructor returns.
    pipe_ = popen(("exec python3 '" + script + "' " + mode + " '" + folder + "'").c_str(), "r");
    // If python did not start or printed something else, both numbers go back to 0: running() is
    // then false and the destructor signals nobody.
    if (pipe_ != nullptr && std::fscanf(pipe_, "%d %d", &pid_, &port_) != 2) pid_ = port_ = 0;
  }
  // The servers loop for ever, so the signal has to come first; pclose waits for the process to
  // end and would hang without it.
  ~PythonServer() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    if (pipe_ != nullptr) pclose(pipe_);
  }
  // A copy would signal the same process and close the same pipe a second time.
  PythonServer(const PythonServer&) = delete;
  PythonServer& operator=(const PythonServer&) = delete;
  std::string url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }
  bool running() const { return port_ > 0; }

 private:
  FILE* pipe_ = nullptr;
  int pid_ = 0;
  int port_ = 0;
};

class CdStreamSoundTest : public ::testing::Test {
 protected:
  // The clock goes in first so that what follows runs on virtual time. The window must exist
  // before sounds are made, because each takes it as its notify target, and g_show is set before
  // the voices are created. The wave record and the drive script are reset so that nothing played
  // by an earlier test is counted here.
  void SetUp() override {
    platform::SetClockSource(clock);
    sndEnableErrorBoxes(FALSE);
    sndSetShowRunning(FALSE);
    sndWaveDriver().init(0);
    show.window = engine_test::CreateVoiceWindow("CdStreamSoundWindow");
    show.volume = 0x4000;
    g_show = &show;
    owner = sndNewTemplate(0);
    ASSERT_TRUE(shwCreateVoices(&show));
    slide = objNewSlide();
    platform::mm::ResetNullWavePlayed();
    platform::mm::SetCdDriveFactory(&ScriptedCdDrive);
    g_cd = {};
    g_cd.disc = engine_test::FiveTracks();
  }
  void TearDown() override {
    // Voices go first because they may still be playing one of the sounds. The sounds go before
    // the template they were made from, and the window they notify goes after them.
    shwFreeVoices(&show);
    for (qxSound* s : sounds) objFreeResource(&s->head);
    objFreeSlide(slide);
    g_show = nullptr;
    sndFreeTemplate(owner);
    DestroyWindow(show.window);
    platform::mm::SetCdDriveFactory(nullptr);
    platform::SetClockSource(nullptr);
  }
  // QND_TEST_TMP must be set, as a null pointer cannot be made into a string.
  std::string Path(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

  // Makes the resource a slide refers to and the port object that does the playing, and links them
  // through s->port. Without notify the end of the sound would not reach the show's window.
  // TearDown frees everything listed in sounds.
  qxSound* Sound(WORD kind) {
    auto* s = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
    sndObject* o = sndNewSound(owner);
    o->format.deviceKind = kind;
    o->notify = show.window;
    s->port = o;
    sounds.push_back(s);
    return s;
  }
  static sndObject* ObjectOf(qxSound* s) { return static_cast<sndObject*>(s->port); }

  // Tracks 2 and 3 (from track 2 to the start of track 4), on the disc whose
  // five track lengths the sound keeps.
  qxSound* CdSound(const std::array<DWORD, 6>& signature) {
    qxSound* s = Sound(kSndCdAudio);
    sndMciArea& a = ObjectOf(s)->mciArea;
    a.cdStart = 0x02;
    a.cdEnd = 0x04;
    // Stores each number in 4 bytes, lowest first: the 120 at index 2 goes to disc[8] as 0x78,
    // followed by three zeros.
    for (size_t i = 0; i < signature.size(); ++i)
      for (size_t b = 0; b < 4; ++b) a.disc[4 * i + b] = static_cast<BYTE>(signature[i] >> (8 * b));
    return s;
  }
  // The track count, then the length of each track in seconds. Tracks 2 and 3 together last 120 +
  // 60 = 180 seconds.
  static constexpr std::array<DWORD, 6> kThisDisc{5, 60, 120, 60, 50, 10};

  // Moves the clock, lets the null device catch up with it, and only then empties the message
  // queue, so that notices posted by the device are handled within the same call.
  void Run(DWORD ms) {
    clock->advance(ms);
    platform::mm::AdvanceWaveDevices();
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Finds the voice through the slide's items: the first one with a sound switch set carries it. 0
  // means the slide has no sound.
  LONG SlideSoundVoice() {
    for (qxItem* i = slide->firstItem; i != nullptr; i = i->next)
      if (i->file.soundSwitches[0] != 0) return i->voice;
    return 0;
  }
  // Starts the slide's sound and runs the clock until it has ended.
  LONG PlayAsSlideSound(qxSound* s, DWORD most) {
    EXPECT_TRUE(shwSetSlideSound(slide, &s->head, FALSE));
    shwSlideSounds(&show, slide, nullptr, TRUE, TRUE);
    const LONG voice = SlideSoundVoice();
    EXPECT_NE(voice, 0);
    EXPECT_TRUE(shwVoicePlaying(&show, voice));
    DWORD ran = 0;
    // Time moves in steps of 50, so the result is a multiple of 50 and can lie a little above the
    // real length. The limit keeps a sound that never ends from looping for ever.
    while (shwVoicePlaying(&show, voice) && ran < most) {
      Run(50);
      ran += 50;
    }
    return static_cast<LONG>(ran);
  }

  // Shared with the platform's clock source, which TearDown clears before this member goes away.
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(50);
  shwShowRecord show;
  sndTemplate* owner = nullptr;
  qxPage* slide = nullptr;
  std::vector<qxSound*> sounds;
};

TEST_F(CdStreamSoundTest, ACdSlideSoundPlaysItsRangeAndEndsWithTheDrive) {
  qxSound* s = CdSound(kThisDisc);
  ASSERT_TRUE(shwSetSlideSound(slide, &s->head, FALSE));
  shwSlideSounds(&show, slide, nullptr, TRUE, TRUE);
  const LONG voice = SlideSoundVoice();
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(shwVoicePlaying(&show, voice));
  // The disc begins with a lead of 2 seconds, so track 2 starts at 2 + 60 = 62 and track 4 at 62 +
  // 180 = 242.
  EXPECT_EQ(g_cd.plays, (std::vector<std::pair<DWORD, DWORD>>{{Second(62), Second(242)}}));
  LONG length = 0, position = -1;
  ASSERT_TRUE(sndPortCall(ObjectOf(s), &length, &position, nullptr, nullptr));
  EXPECT_EQ(length, 180000);  // 3:02 to 1:02 into the disc
  EXPECT_EQ(position, 0);
  // The scripted drive does not stop by itself. The run that follows gives the show time to notice
  // and to handle the notice.
  g_cd.playing = false;  // the drive reaches the end of the range
  Run(300);
  EXPECT_FALSE(shwVoicePlaying(&show, voice));
}

TEST_F(CdStreamSoundTest, AnotherDiscIsPlayedOutsideAShowOnlyWhenTheUserSaysSo) {
  std::vector<std::string> asked;
  int answer = IDNO;
  // The handler records the question and returns the answer of the current case. It holds
  // references to locals of this test, so the previous handler must be back before they go out of
  // scope.
  const auto previous = platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& r) {
    asked.push_back(r.text);
    return answer;
  });
  // SetUp turned the boxes off; here the question itself is under test.
  sndEnableErrorBoxes(TRUE);
  struct Case {
    std::array<DWORD, 6> signature;
    bool showRunning;
    int answer;
    bool asks, plays;
  };
  // The second and third discs differ from the one in the drive only in the last track, 11 seconds
  // for 10, which is enough to ask. In the last row the disc is quite different, but a running
  // show plays it without a question.
  const Case cases[] = {{kThisDisc, false, IDNO, false, true},
                        {{5, 60, 120, 60, 50, 11}, false, IDNO, true, false},
                        {{5, 60, 120, 60, 50, 11}, false, IDYES, true, true},
                        {{4, 60, 120, 60, 50, 0}, true, IDNO, false, true}};
  for (const Case& c : cases) {
    qxSound* s = CdSound(c.signature);
    sndObject* o = ObjectOf(s);
    sndSetShowRunning(c.showRunning ? TRUE : FALSE);
    asked.clear();
    g_cd.plays.clear();
    answer = c.answer;
    ASSERT_TRUE(sndOpenPort(1, o));
    EXPECT_EQ(sndPlay(o, 0, -1) != FALSE, c.plays);
    EXPECT_EQ(asked, c.asks ? std::vector<std::string>{"Incorrect CD. Attempt to play from this CD anyway?"}
                            : std::vector<std::string>{});
    EXPECT_EQ(g_cd.plays.size(), c.plays ? 1u : 0u);
    // Closed even when nothing played, since the port was opened and the next case opens its own.
    EXPECT_TRUE(sndClosePort(o));
  }
  sndSetShowRunning(FALSE);
  sndEnableErrorBoxes(FALSE);
  platform::user::SetMessageBoxHandler(previous);
}

// The bytes a decoder makes of a sound file, as 16-bit PCM at its own rate.
std::string Decoded(const std::string& command, const std::string& into) {
  // A failing decoder gives an empty string, so the size checks stop the test before anything is
  // compared with it.
  if (std::system((command + " > '" + into + "' 2>/dev/null").c_str()) != 0) return {};
  std::ifstream in(into, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CdStreamSoundTest, StreamedSoundsPlayWholeFilesAndAddressesToTheNullDevice) {
  QND_REQUIRE_PROGRAMS("sox", "ffmpeg", "python3");
  const std::string folder = std::getenv("QND_TEST_TMP");
  ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 -b 16 '" + Path("tone.wav") + "' synth 0.6 sine 440").c_str()), 0);
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i sine=frequency=660:sample_rate=44100:duration=0.8 -ac 2 '" +
                         Path("tone.mp3") + "'").c_str()),
            0);
  const std::string wave = Decoded("sox '" + Path("tone.wav") + "' -t raw -", Path("tone.wav.pcm"));
  const std::string mp3 = Decoded("ffmpeg -v error -i '" + Path("tone.mp3") + "' -f s16le -", Path("tone.mp3.pcm"));
  // 0.6 seconds at 22050 mono samples of 2 bytes is 26460 bytes. The MP3 is only held to a
  // minimum, because encoding works in whole frames and may add padding.
  ASSERT_EQ(wave.size(), 0.6 * 22050 * 2);
  ASSERT_GE(mp3.size(), 0.8 * 44100 * 4);
  PythonServer server("files", folder);
  ASSERT_TRUE(server.running());
  struct Case {
    std::string file, address;
    // Refers to the decoded strings above, which outlive the table.
    const std::string& expected;
    DWORD rate;
    WORD channels;
  };
  // Each row sets either a file or an address. The last one fetches the same MP3 through the
  // server, so both ways must give identical bytes.
  const Case cases[] = {{Path("tone.wav"), "", wave, 22050, 1},
                        {Path("tone.mp3"), "", mp3, 44100, 2},
                        {"", server.url("tone.mp3"), mp3, 44100, 2}};
  for (const Case& c : cases) {
    platform::mm::ResetNullWavePlayed();
    qxSound* s = Sound(kSndStreamed);
    sndObject* o = ObjectOf(s);
    std::strncpy(o->fileName, c.file.c_str(), sizeof o->fileName - 1);
    o->streamAddress = c.address;
    // The playing time follows from the byte count: 26460 * 1000 / (22050 * 1 * 2) = 600. The 100
    // allowed on top covers the 50 steps of the polling loop.
    const DWORD ms = static_cast<DWORD>(c.expected.size() * 1000 / (c.rate * c.channels * 2));
    EXPECT_LE(PlayAsSlideSound(s, 5000), static_cast<LONG>(ms + 100)) << c.file << c.address;
    const std::vector<BYTE> played = platform::mm::NullWavePlayed();
    // Compared as a plain truth value, so a failure prints the byte count and not the whole sound.
    EXPECT_EQ(std::string(played.begin(), played.end()) == c.expected, true) << c.file << c.address << ": "
                                                                              << played.size() << " bytes";
    EXPECT_EQ(o->format.rate, c.rate);
    EXPECT_EQ(o->format.channels, c.channels);
    // Leaving the slide closes the port for the next streamed sound.
    shwSlideSounds(&show, slide, nullptr, FALSE, TRUE);
    EXPECT_EQ(o->port, 0);
    // Takes the sound off the slide so that the next case starts without one.
    shwSetSlideSound(slide, nullptr, FALSE);
  }
}

TEST_F(CdStreamSoundTest, AStreamedSoundHasPositionLengthPauseAndVolumeAndIsTheOnlyOne) {
  QND_REQUIRE_PROGRAMS("sox");
  ASSERT_EQ(std::system(("sox -n -r 8000 -c 1 -b 16 '" + Path("long.wav") + "' synth 2 sine 300").c_str()), 0);
  qxSound* s = Sound(kSndStreamed);
  sndObject* o = ObjectOf(s);
  std::strncpy(o->fileName, Path("long.wav").c_str(), sizeof o->fileName - 1);
  ASSERT_TRUE(sndOpenPort(1, o));
  // Two seconds of sound, counted in milliseconds.
  EXPECT_EQ(o->format.length, 2000u);
  qxSound* second = Sound(kSndStreamed);
  std::strncpy(ObjectOf(second)->fileName, Path("long.wav").c_str(), sizeof o->fileName - 1);
  EXPECT_FALSE(sndOpenPort(1, ObjectOf(second)));  // one streamed sound at a time
  sndCapsRecord caps{};
  ASSERT_TRUE(sndCaps(o, &caps));
  EXPECT_TRUE(caps.canPlay);
  EXPECT_FALSE(caps.canRecord);
  EXPECT_TRUE(caps.volumeReadable);
  sndSetVolume(o, 0x8000, 0x8000);
  // Starts at 500, so after a run of 300 the position is 800. The -1 as end means up to the end of
  // the sound.
  ASSERT_TRUE(sndPlay(o, 500, -1));
  Run(300);
  LONG length = 0, position = 0;
  ASSERT_TRUE(sndPortCall(o, &length, &position, nullptr, nullptr));
  EXPECT_EQ(length, 2000);
  EXPECT_EQ(position, 800);
  ASSERT_TRUE(sndPause(o));
  // Time goes on while the sound is paused, but the position must stay at 800.
  Run(400);
  sndPortCall(o, nullptr, &position, nullptr, nullptr);
  EXPECT_EQ(position, 800);
  // A start of -1 goes on from where the pause left it: 800 + 200 = 1000.
  ASSERT_TRUE(sndPlay(o, -1, -1));  // resumes
  Run(200);
  sndPortCall(o, nullptr, &position, nullptr, nullptr);
  EXPECT_EQ(position, 1000);
  // Matches the capabilities read above, which deny recording.
  EXPECT_FALSE(sndRecord(o, -1, -1));
  EXPECT_TRUE(sndClosePort(o));
  EXPECT_TRUE(sndOpenPort(1, ObjectOf(second)));  // free again
  EXPECT_TRUE(sndClosePort(ObjectOf(second)));
}

TEST_F(CdStreamSoundTest, AnAddressThatCannotBeReachedFailsTheOpenInTime) {
  QND_REQUIRE_PROGRAMS("python3");
  PythonServer silent("silent", std::getenv("QND_TEST_TMP"));
  ASSERT_TRUE(silent.running());
  // Two ways to fail: the first server takes the connection and stays silent, so only a time limit
  // ends the wait; at the second address nothing is expected to listen, so the connection is
  // refused.
  for (const std::string& address : {silent.url("radio.mp3"), std::string("http://127.0.0.1:9/radio.mp3")}) {
    qxSound* s = Sound(kSndStreamed);
    sndObject* o = ObjectOf(s);
    o->streamAddress = address;
    // Measured on the real clock, because waiting for a network does not move the virtual one.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(sndOpenPort(1, o)) << address;
    const auto waited = std::chrono::steady_clock::now() - start;
    // The failure is also kept in the sound object, not only returned.
    EXPECT_TRUE(o->mciArea.openFailed) << address;
    EXPECT_LT(waited, std::chrono::seconds(8)) << address;
  }
}

// A live stream never ends: the sound is what was read, at most ten minutes.
TEST_F(CdStreamSoundTest, AStreamWithoutEndPlaysItsFirstTenMinutes) {
  QND_REQUIRE_PROGRAMS("python3");
  PythonServer live("endless", std::getenv("QND_TEST_TMP"));
  ASSERT_TRUE(live.running());
  qxSound* s = Sound(kSndStreamed);
  sndObject* o = ObjectOf(s);
  o->streamAddress = live.url("live.wav");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(sndOpenPort(1, o));
  // The server sends as fast as it is read, so ten minutes of sound, 600 * 16000 = 9.6 million
  // bytes, must arrive in far less real time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
  // The stream's header gives 0xFFFFFFFF as its size, so the length has to come from what was
  // read: close to 600000 milliseconds but never above.
  EXPECT_GT(o->format.length, 590000u);
  EXPECT_LE(o->format.length, 600000u);
  EXPECT_EQ(o->format.rate, 8000u);
  EXPECT_TRUE(sndClosePort(o));
}

}  // namespace cd_stream_sound_test
