/*
 * Drives the movie player through its numbered operations against emulated MCI devices, with real
 * clips made by ffmpeg and a clock that the tests move by hand. The fixture owns a zeroed player
 * record and a parent window; operations read their arguments from the record's slots and leave
 * results in its fields. The usual order is to probe, open, place, play and close, and a record
 * must be closed before it is wiped, or its open device is lost. Further tests cover window
 * rectangles, QuickTime without its libraries, the single digital video device, and a movie
 * resource that runs the player itself.
 */
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/mm.h>
#include <platform/user.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/media_binding.h"
#include "model/model.h"
#include "movies/vid_player.h"
#include "spload/movie_source.h"

namespace movies_test {

// The variable must be set before the tests run, because a string cannot be built from the null
// that getenv returns otherwise.
std::string Tmp() { return std::getenv("QND_TEST_TMP"); }

// Returns what the command prints to standard output; errors are included just when the command
// redirects them. Longer lines arrive in pieces of 255 characters and are joined again. A pipe
// that cannot be opened gives an empty string.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    pclose(p);
  }
  return out;
}

// Checks that an operation left its ten argument slots zero. Slot 1 is exempt after an open, since
// the error code is returned there.
bool ArgsClear(const vidPlayer& p, bool keepA1) {
  for (int i = 0; i < 10; ++i) {
    if (i == 1 && keepA1) continue;
    if (p.args[i] != 0) return false;
  }
  return true;
}

TEST(MovieKinds, DeviceNamesClassifyByTheTableAndTheExtensionSettings) {
  struct Case {
    const char* name;
    LONG kind;
  };
  const Case cases[] = {{"cdaudio", 0},      {"VideoDisc", 0},  {"waveaudio", 0}, {"sequencer", 0}, {"avivideo", 2},
                        {"Sony Overlay", 3}, {"RealVideo", 5},  {"QTWVideo", 6},  {"DigitalVideo", 7},
                        {"MPEGVideo", 8},    {"BXAnim", 9},     {"FLIAnim", 10},  {"Laserdisc2", 11}};
  for (const Case& c : cases) EXPECT_EQ(vidDeviceKind(c.name), c.kind) << c.name;
}

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests that stop the engine's modules unregister the binder the movie module set up.
    engRegisterBinder(TRUE);
    platform::SetClockSource(clock);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "MovieOwnerWindow";
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, "MovieOwnerWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    player = std::make_unique<vidPlayer>();
    std::memset(player.get(), 0, sizeof(vidPlayer));
  }
  void TearDown() override {
    // The device is closed while its parent window still exists, and the real clock comes back
    // last. This also runs for a test that has already closed its movie.
    vidMovieDispatch(kVidCloseRelease, player.get());
    DestroyWindow(parent);
    platform::SetClockSource(nullptr);
  }
  std::string Make(const std::string& name, const std::string& codecs) {
    const std::string path = Tmp() + "/" + name;
    // Two seconds at 25 frames per second give 50 frames of 40 ms each; the tolerances and
    // positions in the tests rest on these numbers.
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=2 "
                                "-f lavfi -i sine=sample_rate=22050:duration=2 " + codecs + " " + path;
    EXPECT_EQ(std::system(command.c_str()), 0);
    return path;
  }
  // Puts the arguments into slots 0 upwards, runs the operation and checks that the slots were
  // cleared again. That clearing is why a later call can set just the slots it needs without
  // picking up old values.
  LONG Call(LONG operation, std::initializer_list<LONG> args = {}) {
    int i = 0;
    for (LONG a : args) player->args[i++] = a;
    const LONG result = vidMovieDispatch(operation, player.get());
    EXPECT_TRUE(ArgsClear(*player, operation == kVidOpen)) << "operation " << operation;
    return result;
  }
  // Probes the file, then opens it into the parent window.
  LONG Open(const std::string& path) {
    std::snprintf(player->file, sizeof player->file, "%s", path.c_str());
    if (!Call(kVidProbe)) return 0;
    // The parent is set after the probe and before the open, since the open creates the video
    // window.
    player->parent = parent;
    return Call(kVidOpen, {0, 0, 2});
  }
  // Both steps are needed: the clock stands still until it is advanced, and the devices notice the
  // new time when they are advanced themselves.
  void Pass(DWORD ms) {
    clock->advance(ms);
    platform::mm::AdvanceMovieDevices();
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
  HWND parent = 0;
  std::unique_ptr<vidPlayer> player;
};

TEST_F(MovieTest, MoviesMadeByFfmpegClassifyOpenAndReportFfprobesLength) {
  QND_REQUIRE_PROGRAMS("ffmpeg", "ffprobe");
  struct Case {
    const char* file;
    const char* codecs;
    LONG deviceKind;
    LONG mediaKind;
  };
  const Case cases[] = {{"m.avi", "-c:v mpeg4 -q:v 2 -c:a pcm_s16le", 2, 2},
                        {"m.mpg", "-c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg", 8, 2},
                        {"m.mov", "-c:v mpeg4 -q:v 2 -c:a aac", 6, 2}};
  for (const Case& c : cases) {
    std::memset(player.get(), 0, sizeof(vidPlayer));
    const std::string path = Make(c.file, c.codecs);
    ASSERT_EQ(Open(path), 1) << c.file << " error " << player->args[1];
    EXPECT_EQ(player->args[1], 0) << c.file;
    EXPECT_EQ(player->deviceKind, c.deviceKind) << c.file;
    EXPECT_EQ(vidMediaKind(player.get()), c.mediaKind) << c.file;
    EXPECT_EQ(player->mciDeviceType, 520);
    EXPECT_EQ(player->naturalWidth, 160);
    EXPECT_EQ(player->naturalHeight, 120);
    const double probed =
        std::atof(Output("ffprobe -v error -select_streams v:0 -show_entries stream=duration -of csv=p=0 " + path).c_str());
    // ffprobe reports seconds and the player milliseconds, so 2.0 is compared as 2000. The
    // tolerance of 40 is one frame.
    EXPECT_NEAR(player->length, probed * 1000, 40) << c.file;
    EXPECT_NE(player->opened, 0);
    // QuickTime's own libraries are missing: a QuickTime movie goes to the "mov" device.
    EXPECT_EQ(player->qt.openedMark, c.deviceKind == 6 ? kVidOpenedThroughMci : 0) << c.file;
    EXPECT_EQ(Call(kVidMode), kVidModeStopped);
    EXPECT_EQ(Call(kVidCloseRelease), 1);
    EXPECT_EQ(player->opened, 0);
  }
}

TEST_F(MovieTest, PlacesPlaysPausesStepsAndStops) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  ASSERT_EQ(Open(Make("p.avi", "-c:v mpeg4 -q:v 2 -c:a pcm_s16le")), 1);
  const HWND video = player->window;
  ASSERT_NE(video, 0u);
  EXPECT_FALSE(IsWindowVisible(video));
  EXPECT_EQ(Call(kVidPlace, {static_cast<LONG>(parent), 20, 30, 180, 150, 0}), 1);
  EXPECT_EQ(GetParent(video), parent);
  RECT r{};
  GetWindowRect(video, &r);
  // The window's rectangle is in screen coordinates; the two corners are mapped as two points into
  // the parent, where the frame was given.
  MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 160);
  EXPECT_EQ(r.bottom - r.top, 120);
  // Placing again with the same parent, frame and display sends nothing to the device.
  const std::string alias = "__bxvid30" + [&] {
    // The device alias ends in the record's address as eight hex digits, so a record at 0x1234
    // would end in 00001234. Knowing it lets the test talk to the player's device directly.
    char t[32];
    std::snprintf(t, sizeof t, "%.8lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(player.get())));
    return std::string(t);
  }();
  // Changes the destination behind the player's back. If the repeated placing sent anything, it
  // would overwrite 1 2 3 4; finding those numbers afterwards proves that it did not.
  ASSERT_EQ(mciSendStringA(("put " + alias + " destination at 1 2 3 4").c_str(), nullptr, 0, 0), 0u);
  EXPECT_EQ(Call(kVidPlace, {static_cast<LONG>(parent), 20, 30, 180, 150, 0}), 1);
  char reply[64] = "";
  mciSendStringA(("where " + alias + " destination").c_str(), reply, sizeof reply, 0);
  EXPECT_STREQ(reply, "1 2 3 4");

  EXPECT_EQ(Call(kVidPlay, {0, 0, 0}), 1);
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  EXPECT_TRUE(IsWindowVisible(video));
  Pass(400);
  EXPECT_EQ(Call(kVidPause), 1);
  EXPECT_EQ(Call(kVidMode), kVidModePaused);
  mciSendStringA(("status " + alias + " position").c_str(), reply, sizeof reply, 0);
  EXPECT_STREQ(reply, "400");
  // One frame at 25 per second lasts 40 ms, so the paused position moves from 400 to 440.
  EXPECT_EQ(Call(kVidControl, {4, 0}), 1);  // one frame on
  mciSendStringA(("status " + alias + " position").c_str(), reply, sizeof reply, 0);
  EXPECT_STREQ(reply, "440");
  EXPECT_EQ(Call(kVidControl, {1, 0}), 1);  // resume
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  EXPECT_EQ(player->lastState, 1);
  // Hiding pauses the device but leaves lastState at 1, so the record still says the movie was
  // running, and showing it again resumes playback.
  EXPECT_EQ(Call(kVidHide), 1);
  EXPECT_EQ(player->hidden, 1);
  EXPECT_EQ(Call(kVidMode), kVidModePaused);
  EXPECT_EQ(player->lastState, 1);
  EXPECT_EQ(Call(kVidShowAgain), 1);
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  // Option 0x2003: normal speed, nothing started; a playing device is not stopped by it.
  EXPECT_EQ(Call(kVidControl, {3, 0x2003}), 1);
  // The record's playing field and the device's mode are separate: this one is 0 while the device
  // goes on playing.
  EXPECT_EQ(player->playing, 0);
  EXPECT_EQ(player->speed, 1000);
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  EXPECT_EQ(Call(kVidStop), 1);
  EXPECT_EQ(player->lastState, -1);
  EXPECT_FALSE(IsWindowVisible(video));
  EXPECT_EQ(Call(kVidRewind), 1);
  mciSendStringA(("status " + alias + " position").c_str(), reply, sizeof reply, 0);
  EXPECT_STREQ(reply, "0");
}

// AVI draws its poster through the device's update; MPEG captures it into a bitmap file.
TEST_F(MovieTest, ThePosterIsTheFirstFrameAsFfmpegExtractsIt) {
  QND_REQUIRE_PROGRAMS("ffmpeg", "compare");
  struct Case {
    const char* file;
    const char* codecs;
  };
  const Case cases[] = {{"poster.avi", "-c:v mpeg4 -q:v 2"}, {"poster.mpg", "-c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg"}};
  for (const Case& c : cases) {
    const std::string path = Make(c.file, c.codecs);
    ASSERT_EQ(Open(path), 1) << c.file;
    // The positive height makes a bottom-up bitmap. A row is 160 * 3 = 480 bytes, already a
    // multiple of four, so there is no padding to skip.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 160, 120, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(Call(kVidDrawPoster, {static_cast<LONG>(dc), 0, 0, 160, 120, 0, 0, 0x10000}), 1);
    EXPECT_NE(player->poster, nullptr) << c.file;
    const std::string picture = Tmp() + "/" + c.file + ".ppm";
    {
      // The inner scope closes the file, and so flushes it, before the compare program reads it.
      std::ofstream out(picture, std::ios::binary);
      out << "P6\n160 120\n255\n";
      const auto* b = static_cast<const BYTE*>(bits);
      // PPM wants the top row first and red before blue, so rows are written from 119 down to 0
      // and the three bytes of a pixel are reversed.
      for (int y = 119; y >= 0; --y) {
        for (int x = 0; x < 160; ++x) {
          const BYTE* px = b + y * 480 + x * 3;
          out.put(static_cast<char>(px[2])).put(static_cast<char>(px[1])).put(static_cast<char>(px[0]));
        }
      }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    const std::string reference = picture + ".ref.ppm";
    Output("ffmpeg -v error -y -i " + path + " -frames:v 1 " + reference);
    // compare prints its metric to the error stream, hence the redirection. Identical pictures
    // give "inf"; otherwise 40 dB is required. Output that is not a number counts as 0 and fails.
    const std::string psnr = Output("compare -metric PSNR " + picture + " " + reference + " null: 2>&1");
    EXPECT_TRUE(psnr.find("inf") != std::string::npos || std::atof(psnr.c_str()) >= 40.0) << c.file << ": " << psnr;
    // Closing comes before the wipe, because the record is what leads to the open device.
    vidMovieDispatch(kVidCloseRelease, player.get());
    std::memset(player.get(), 0, sizeof(vidPlayer));
  }
}

TEST_F(MovieTest, NonMoviesAndUnknownFilesFailWithTheirErrorInA1) {
  std::snprintf(player->deviceName, sizeof player->deviceName, "cdaudio");
  EXPECT_EQ(Call(kVidOpen), 0);
  EXPECT_EQ(player->args[1], kVidErrorNoReason);
  std::memset(player.get(), 0, sizeof(vidPlayer));
  const std::string path = Tmp() + "/broken.avi";
  std::ofstream(path) << "RIFF\x10\0\0\0AVI nothing more";
  std::snprintf(player->file, sizeof player->file, "%s", path.c_str());
  struct Case {
    const char* device;
    LONG error;
  };
  // A failed AVI open also finds no palette.
  for (const Case& c : {Case{"AviVideo", kVidErrorPalette}, Case{"MPEGVideo", MCIERR_INVALID_FILE}}) {
    // With the kind at 0, the first open just classifies the device name, and the second one
    // really opens. Without the reset, the second device would keep the kind of the first.
    player->deviceKind = 0;
    std::snprintf(player->deviceName, sizeof player->deviceName, "%s", c.device);
    EXPECT_EQ(Call(kVidOpen), 1);  // classifies
    EXPECT_EQ(Call(kVidOpen), 0);
    EXPECT_EQ(player->args[1], c.error) << c.device;
    EXPECT_EQ(Call(kVidPlay), 0);  // not opened
    EXPECT_EQ(Call(kVidMode), kVidModeNotReady);
  }
}

TEST_F(MovieTest, StreamedVideoIsAPlaceholder) {
  std::snprintf(player->deviceName, sizeof player->deviceName, "RealVideo");
  EXPECT_EQ(Call(kVidOpen), 1);
  // The first open classified the name; this one fills in fixed values for length and size
  // although no file was named. Playing is then refused.
  EXPECT_EQ(Call(kVidOpen), 1);
  EXPECT_EQ(player->length, 15000);
  EXPECT_EQ(player->naturalWidth, 200);
  EXPECT_EQ(player->naturalHeight, 180);
  EXPECT_EQ(Call(kVidPlay), 0);
  EXPECT_EQ(Call(kVidCloseRelease), 1);
}

TEST(QuickTime, MissingLibrariesAnswerTheirErrorsAtOnce) {
  EXPECT_EQ(movies::qtLoadLibraries(), 1);
  EXPECT_EQ(movies::qtMovieCall(18, {0}) & 0xFFFF, 0x8001);
  // The component call returns a signed value, so it is cast before being compared with a number
  // whose top bit is set.
  EXPECT_EQ(static_cast<DWORD>(movies::qtComponentCall(5, {0, 0})), 0x80008001u);
  vidPlayer p{};
  EXPECT_EQ(movies::qtOpen(&p), 0);
  EXPECT_EQ(p.opened, 0);
}

TEST(MovieWindows, RectanglesOfThePlayerWindowAndItsMovie) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MovieRectsParent";
  RegisterClassA(&wc);
  // A popup without a border has a client area as large as the window, 300 by 200, which the last
  // case is cut to.
  HWND parent = CreateWindowExA(0, "MovieRectsParent", "", WS_POPUP, 0, 0, 300, 200, 0, 0, 0, nullptr);
  struct Case {
    const char* what;
    HWND parent;
    LONG stretch;
    LONG natural;  // width = height
    LONG displayFlag;
    RECT frame;
    RECT display;
    RECT movie;
    RECT window;
    BOOL stretches;
  };
  // The movie rectangle is relative to the player window. In the display case, the frame 0, 0,
  // 200, 100 shifts by the display's corner 50, 10 to -50, -10, 150, 90. Without stretching, a 40
  // by 40 movie in a 100 by 50 frame shrinks the window to 40 by 40. In the last case the window
  // is cut at 300 and 200, but the movie keeps its full 100 by 100, so part of it falls outside.
  const Case cases[] = {
      {"stretching, no parent", 0, 1, 100, 0, {10, 20, 110, 70}, {}, {0, 0, 100, 50}, {10, 20, 110, 70}, TRUE},
      {"natural size cuts both", 0, 0, 40, 0, {10, 20, 110, 70}, {}, {0, 0, 40, 40}, {10, 20, 50, 60}, FALSE},
      {"unknown size stretches", 0, 0, 0, 0, {10, 20, 110, 70}, {}, {0, 0, 100, 50}, {10, 20, 110, 70}, TRUE},
      {"display rectangle", 0, 1, 100, 1, {0, 0, 200, 100}, {50, 10, 150, 60}, {-50, -10, 150, 90}, {50, 10, 150, 60}, TRUE},
      {"cut to the parent's client", parent, 1, 100, 0, {250, 150, 350, 250}, {}, {0, 0, 100, 100}, {250, 150, 300, 200}, TRUE},
  };
  for (const Case& c : cases) {
    vidPlayer p{};
    p.parent = c.parent;
    p.stretch = c.stretch;
    p.naturalWidth = p.naturalHeight = c.natural;
    p.displayFlag = c.displayFlag;
    p.frame = c.frame;
    p.display = c.display;
    RECT movie{};
    RECT window{};
    EXPECT_EQ(vidWindowRects(&p, &movie, &window), c.stretches) << c.what;
    EXPECT_TRUE(EqualRect(&movie, &c.movie)) << c.what << ": " << movie.left << " " << movie.top << " " << movie.right << " " << movie.bottom;
    EXPECT_TRUE(EqualRect(&window, &c.window)) << c.what << ": " << window.left << " " << window.top << " " << window.right << " " << window.bottom;
  }
  DestroyWindow(parent);
}

TEST(MovieWindows, TheModulesClassesAndTheHiddenDigitalParent) {
  vidMovieModuleInit(0, TRUE);
  const HWND hidden = vidDigitalParent(TRUE);
  ASSERT_NE(hidden, 0u);
  // A second request returns the window that already exists; passing FALSE below destroys it.
  EXPECT_EQ(vidDigitalParent(TRUE), hidden);
  EXPECT_TRUE(vidIsPlayerWindow(hidden));
  EXPECT_EQ(SendMessageA(hidden, 1600, 0, 0), 543);
  EXPECT_FALSE(IsWindowVisible(hidden));
  vidDigitalParent(FALSE);
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_EQ(vidMovieDispatch(kVidRelease, nullptr), 0);
}

// A "DigitalVideo" device that keeps only its window and its mode.
class DigitalVideoStandIn : public platform::mm::Device {
 public:
  ~DigitalVideoStandIn() override {
    // A child window goes down with its parent, so the handle may already be dead by the time the
    // device is destroyed.
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  MCIERROR open(const std::string&, const std::vector<std::string>& words) override {
    HWND parent = 0;
    // The words are searched for "parent" followed by a decimal window handle; the bound keeps a
    // trailing "parent" from reading past the end. The window class is the one registered by the
    // fixture.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i] == "parent") parent = static_cast<HWND>(std::strtoul(words[i + 1].c_str(), nullptr, 10));
    }
    window_ = CreateWindowExA(0, "MovieOwnerWindow", "", parent != 0 ? WS_CHILD : WS_POPUP, 0, 0, 64, 48, parent, 0, 0,
                              nullptr);
    return window_ != 0 ? 0 : MCIERR_HARDWARE;
  }
  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    const std::string item = words.empty() ? "" : words[0];
    if (verb == "status" && item == "window") reply = std::to_string(window_);
    else if (verb == "status" && item == "mode") reply = mode_;
    else if (verb == "where") reply = "0 0 64 48";
    else if (verb == "play") mode_ = "playing";
    else if (verb == "pause") mode_ = "paused";
    else if (verb == "stop") mode_ = "stopped";
    // Verbs that are not listed succeed as well and leave the reply as it was.
    return 0;
  }

 private:
  HWND window_ = 0;
  std::string mode_ = "stopped";
};

TEST_F(MovieTest, OneDigitalVideoDeviceAtATimeAndItsPausedMode) {
  platform::mm::RegisterDeviceType("DigitalVideoStandIn", [] { return std::unique_ptr<platform::mm::Device>(new DigitalVideoStandIn); },
                                   {"dvs"});
  auto prepare = [&](vidPlayer& p) {
    // Leaves a record classified but not opened. The clip is never created, since this device does
    // not look at files. The lambda returns nothing, which ASSERT_EQ requires.
    std::memset(&p, 0, sizeof p);
    std::snprintf(p.deviceName, sizeof p.deviceName, "DigitalVideo");
    std::snprintf(p.file, sizeof p.file, "%s/clip.dvs", Tmp().c_str());
    ASSERT_EQ(vidMovieDispatch(kVidOpen, &p), 1);  // classifies
    EXPECT_EQ(p.keyMode, 4);
  };
  vidPlayer second{};
  prepare(*player);
  prepare(second);
  ASSERT_EQ(Call(kVidOpen), 1);
  EXPECT_EQ(player->naturalWidth, 64);
  // The record had no parent when it was opened, so the device's window was put under the hidden
  // one. The real parent is assigned afterwards, before playing.
  EXPECT_EQ(GetParent(player->window), vidDigitalParent(TRUE));
  EXPECT_EQ(vidMovieDispatch(kVidOpen, &second), 0);  // the one device is taken
  player->parent = parent;
  EXPECT_EQ(Call(kVidPlay, {0, 0, 1}), 1);
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  EXPECT_EQ(Call(kVidPause), 1);
  EXPECT_EQ(Call(kVidMode), kVidModePaused);  // a looping player
  // The device itself is still paused; clearing the loop field changes just how the player reports
  // that mode.
  player->loop = 0;
  EXPECT_EQ(Call(kVidMode), kVidModeStopped);  // paused without a loop counts as stopped
  EXPECT_EQ(Call(kVidCloseRelease), 1);
  EXPECT_EQ(vidMovieDispatch(kVidOpen, &second), 1);  // free again
  vidMovieDispatch(kVidCloseRelease, &second);
  // The hidden parent is removed after both devices are closed, and the type is unregistered so
  // that later tests do not find it.
  vidDigitalParent(FALSE);
  platform::mm::UnregisterDeviceType("DigitalVideoStandIn");
}

TEST_F(MovieTest, TheReadersMovieGetsItsPaletteAndFirstFrameFromThePlayer) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const std::string path = Make("read.avi", "-c:v mpeg4 -q:v 2");
  auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  std::snprintf(movie->path, sizeof movie->path, "%s", path.c_str());
  // This one call creates the player, opens the movie, takes its palette and poster and closes it
  // again. The fixture's own player record is not involved.
  ASSERT_EQ(objPrepareMovieSource(movie), 1);
  ASSERT_NE(movie->player, nullptr);
  const auto* record = static_cast<const vidPlayer*>(movie->player->instance);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->deviceKind, 2);
  EXPECT_EQ(record->opened, 0);  // closed again after the poster
  EXPECT_NE(movie->palette, 0u);
  ASSERT_NE(movie->player->poster, 0u);
  BITMAPINFOHEADER info{};
  // The poster is a memory handle to a packed DIB, so it has to be locked for reading and unlocked
  // afterwards. It belongs to the movie and is not freed here.
  ASSERT_TRUE(bxDibInfo(GlobalLock(movie->player->poster), &info));
  GlobalUnlock(movie->player->poster);
  EXPECT_EQ(info.biWidth, 160);
  objFreeResource(&movie->head);
}

}  // namespace movies_test
