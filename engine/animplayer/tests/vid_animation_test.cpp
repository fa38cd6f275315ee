// Animation files and FLI/FLC animations as movies on slides: the movie
// module opens them through the animation player's call table, reads their
// size, palette, poster and length, and plays them in a window of its own.
#include "animplayer/kp_operations.h"
#include "animplayer/tests/kp_flic.h"
#include "animplayer/tests/kp_writer.h"
#include "library/media_binding.h"
#include "movies/vid_player.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/dib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string WriteMovie(const std::string& name, const std::vector<uint8_t>& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "vid_animation";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  // The temporary stream closes with this statement, so the file is complete when the path is
  // returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

std::vector<uint8_t> PosterDib(LONG bits, LONG width, LONG height) {
  bxPackedDib dib = bxCreateDib(bits, width, height);
  const auto* p = static_cast<const uint8_t*>(dib);
  // A packed DIB is one block of header, colour table and pixels, so the size of its memory block
  // covers the whole picture.
  std::vector<uint8_t> bytes(p, p + GlobalSize(GlobalHandle(dib)));
  bxFreeDibBlock(dib);
  return bytes;
}

// A movie of 64 x 48 and nine frames with a stored 6 x 5 poster.
std::vector<uint8_t> MovieWithPoster() {
  kptest::Writer w;
  w.begin("BXKT").begin("VERS").dw("vr", 0x20000).done().end();
  w.begin("PREF").pt("ex", 64, 48).tz("pi", PosterDib(8, 6, 5)).done().end();
  // The first end closes SEEN, the second the BXKT chunk around everything.
  w.begin("SEEN").wd("nf", 9).done().end().end();
  return w.bytes();
}

std::vector<uint8_t> ActorFile() {
  kptest::Writer w;
  w.begin("ACTR").ps("nm", "Walker");
  // The size and registration point of each element place it around a common origin: this one
  // covers x -5 to 5 and y -20 to 0, the next x 0 to 30 and y -5 to 5.
  w.nn("el").pt("ex", 10, 20).pt("rg", 5, 20);
  w.nn("el").pt("ex", 30, 10).pt("rg", 0, 5).done().end();
  return w.bytes();
}

class VidAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    engRegisterBinder(TRUE);
    vidMovieModuleInit(0, TRUE);
    // Time moves only when a test advances the clock, so which frame is due does not depend on the
    // machine's speed.
    platform::SetClockSource(clock_);
    parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, 0, 0, 0, nullptr);
    std::memset(&player_, 0, sizeof player_);
  }
  void TearDown() override {
    // Runs after every test, also after one that has released the player itself, so a second
    // release has to leave the record clean. It comes before the parent window goes, as the
    // player's window is a child of it.
    vidMovieDispatch(kVidCloseRelease, &player_);
    EXPECT_EQ(player_.animationInstance, nullptr);
    EXPECT_EQ(player_.animationCalls, nullptr);
    EXPECT_EQ(player_.poster, nullptr);
    DestroyWindow(parent_);
    platform::SetClockSource(nullptr);
  }
  LONG Call(LONG operation, std::initializer_list<LONG_PTR> args = {}) {
    int i = 0;
    // Only the slots given are written; the others keep what earlier calls left in them.
    for (LONG_PTR a : args) player_.args[i++] = static_cast<LONG>(a);
    return vidMovieDispatch(operation, &player_);
  }
  // Classifies the file by a probe, then opens it with the mode.
  LONG Open(const std::string& path, LONG mode) {
    std::snprintf(player_.file, sizeof player_.file, "%s", path.c_str());
    if (!Call(kVidProbe)) return 0;
    // The probe needs only the file name; the parent is filled in for the open, whose mode is the
    // third argument.
    player_.parent = parent_;
    return Call(kVidOpen, {0, 0, mode});
  }
  kpInfoRecord Info() {
    kpInfoRecord info{};
    kpGetInfo(static_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(player_.animationInstance)), &info, kpInfoRecordSize);
    return info;
  }
  // The poster's colour at (x, y) drawn stretched into a 16 x 8 bitmap.
  COLORREF PosterPixel(int x, int y) {
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 8);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(Call(kVidDrawPoster, {static_cast<LONG_PTR>(dc), 0, 0, 16, 8, 0, 1, 0x10000}), 1);
    const COLORREF colour = GetPixel(dc, x, y);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(0, screen);
    return colour;
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>(1000);
  HWND parent_ = 0;
  vidPlayer player_;
};

TEST_F(VidAnimation, AnOpenOfModeZeroKeepsNoInstanceButKnowsTheMovie) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    LONG deviceKind, width, height, posterWidth, length;
  };
  // The poster is 6 wide although the movie is 64, which shows that the stored picture is used.
  // Nine frames of 83 make a length of 747; the FLC's 400 is four frames of 100.
  const Case cases[] = {{"poster.awm", MovieWithPoster(), 9, 64, 48, 6, 9 * 83},
                        {"x.flc", kptest::Flic(true), 10, 16, 8, 16, 400}};
  for (const Case& c : cases) {
    // Clears what the case before left in the record. That case ended with a release, so no handle
    // is lost.
    std::memset(&player_, 0, sizeof player_);
    ASSERT_EQ(Open(WriteMovie(c.name, c.bytes), 0), 1) << c.name << " error " << player_.args[1];
    EXPECT_EQ(player_.deviceKind, c.deviceKind) << c.name;
    // Device kinds 9 and 10 are both reported as media kind 9.
    EXPECT_EQ(vidMediaKind(&player_), 9) << c.name;
    EXPECT_EQ(player_.opened, 1) << c.name;
    EXPECT_EQ(player_.animationInstance, nullptr) << c.name;
    EXPECT_EQ(player_.naturalWidth, c.width) << c.name;
    EXPECT_EQ(player_.naturalHeight, c.height) << c.name;
    EXPECT_NE(player_.palette, 0u) << c.name;
    EXPECT_EQ(player_.length, c.length) << c.name;
    BITMAPINFOHEADER info{};
    ASSERT_TRUE(player_.poster != nullptr && bxDibInfo(player_.poster, &info)) << c.name;
    EXPECT_EQ(info.biWidth, c.posterWidth) << c.name;
    // The mode can be asked for without an instance and counts as stopped.
    EXPECT_EQ(Call(kVidMode), kVidModeStopped) << c.name;
    EXPECT_EQ(Call(kVidCloseRelease), 1) << c.name;
    EXPECT_EQ(player_.palette, 0u) << c.name;
    EXPECT_EQ(player_.poster, nullptr) << c.name;
  }
}

TEST_F(VidAnimation, AnActorFileNeedsAnOpenModeOtherThanZero) {
  const std::string path = WriteMovie("walker.act", ActorFile());
  EXPECT_EQ(Open(path, 0), 0);
  // A failed call leaves its reason in the second argument slot.
  EXPECT_EQ(player_.args[1], kVidErrorNoReason);
  EXPECT_EQ(player_.opened, 0);
  EXPECT_EQ(player_.animationCalls, nullptr);
  // The record still holds the file name and parent from Open, so no second probe is needed.
  ASSERT_EQ(Call(kVidOpen, {0, 0, 2}), 1);
  ASSERT_NE(player_.animationInstance, nullptr);
  EXPECT_EQ(Info().frameCount, 20);
  // The box around both elements: x from -5 to 30 is 35 wide, y from -20 to 5 is 25 high.
  EXPECT_EQ(player_.naturalWidth, 35);
  EXPECT_EQ(player_.naturalHeight, 25);
}

TEST_F(VidAnimation, PlaysInItsWindowAndModeQueriesDriveIt) {
  ASSERT_EQ(Open(WriteMovie("play.flc", kptest::Flic(true)), 2), 1);
  ASSERT_NE(player_.animationInstance, nullptr);
  // Colour 2 of pixel (4, 0) changes at frame 3.
  EXPECT_EQ(PosterPixel(4, 0), RGB(32, 48, 36));
  EXPECT_EQ(Call(kVidPlace, {static_cast<LONG_PTR>(parent_), 10, 20, 42, 36}), 0);  // no window before play
  // All zeros play with sound and without a loop; the next test passes 1 in the first and third
  // slots and gets the opposite of both.
  EXPECT_EQ(Call(kVidPlay, {0, 0, 0}), 1);
  const HWND window = player_.window;
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(vidIsPlayerWindow(window));
  EXPECT_EQ(GetParent(window), parent_);
  EXPECT_TRUE(IsWindowVisible(window));
  // A disabled window takes no mouse or keyboard input.
  EXPECT_FALSE(IsWindowEnabled(window));
  RECT placed{};
  GetWindowRect(window, &placed);
  // The refused kVidPlace asked for a width of 32, and none of that was kept.
  EXPECT_EQ(placed.right - placed.left, 16);  // the natural size
  const kpInfoRecord playing = Info();
  EXPECT_EQ(playing.window, window);
  EXPECT_EQ(playing.playing, 1);
  EXPECT_EQ(playing.soundOn, 1);
  EXPECT_EQ(playing.loopAtEnd, 0);

  // Pause and control are refused for animations and do not disturb the playing.
  EXPECT_EQ(Call(kVidPause), 0);
  EXPECT_EQ(Call(kVidControl, {0, 0}), 0);
  // Each query after a frame's period shows the next frame.
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  // The first query shows frame 1 without any time having passed.
  EXPECT_EQ(Info().frame, 1);
  for (int frame = 2; frame <= 3; ++frame) {
    // One more than the frame's period of 100, so exactly one frame falls due.
    clock_->advance(101);
    EXPECT_EQ(Call(kVidMode), kVidModePlaying) << frame;
    EXPECT_EQ(Info().frame, frame);
  }
  // No time has passed since the last query, so the frame stays.
  EXPECT_EQ(Call(kVidMode), kVidModePlaying);
  EXPECT_EQ(Info().frame, 3);

  // Stopping drops the window; the poster becomes the frame it stopped at.
  EXPECT_EQ(Call(kVidStop), 1);
  // The poster is only dropped here; the next draw makes it anew from the frame the movie stopped
  // at, which the changed colour below shows.
  EXPECT_EQ(player_.poster, nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(player_.window, 0u);
  EXPECT_EQ(Call(kVidMode), kVidModeStopped);
  EXPECT_EQ(Info().window, 0u);
  EXPECT_EQ(PosterPixel(4, 0), RGB(60, 32, 0));
}

TEST_F(VidAnimation, PlayingAfterAnOpenOfModeZeroLoadsTheWholeMovie) {
  ASSERT_EQ(Open(WriteMovie("later.flc", kptest::Flic(true)), 0), 1);
  EXPECT_EQ(player_.animationInstance, nullptr);
  EXPECT_EQ(Call(kVidPlace, {static_cast<LONG_PTR>(parent_), 0, 0, 16, 8}), 0);  // no window yet
  // An open of mode 0 left no instance, so play has to load the movie before it can make a window.
  EXPECT_EQ(Call(kVidPlay, {1, 0, 1}), 1);
  ASSERT_NE(player_.animationInstance, nullptr);
  const kpInfoRecord info = Info();
  EXPECT_EQ(info.frameCount, 4);
  EXPECT_EQ(info.soundOn, 0);
  EXPECT_EQ(info.loopAtEnd, 1);
  EXPECT_EQ(Call(kVidPlace, {static_cast<LONG_PTR>(parent_), 30, 40, 46, 48}), 1);
  RECT placed{};
  GetWindowRect(player_.window, &placed);
  POINT origin{0, 0};
  // GetWindowRect answers in screen coordinates while kVidPlace takes the parent's client
  // coordinates, so the parent's origin is subtracted.
  ClientToScreen(parent_, &origin);
  EXPECT_EQ(placed.left - origin.x, 30);
  EXPECT_EQ(placed.top - origin.y, 40);
}

}  // namespace
