// Stage backgrounds: tiles around the scroll offset, pictures placed once,
// colours, and scrolling with acceleration.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/tests/kp_movie_fixture.h"
#include "animplayer/tests/kp_writer.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndtest/outside_tools.h>
#include <qndul50/streams.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Draws backgrounds, scroll offsets and gradients with the player's functions and compares single
// pixels with the expected colours. The drawing tests fill a context by hand, add an event that
// names its background resource, make the stage surfaces and only then draw, because the pixels
// are read back from the stage's device context. The picture file test goes the longer way, from
// files in a temporary folder through a loaded movie to the stage. Colours hold red in the low
// byte, so 0x0000FF is red.
constexpr COLORREF kStripeRed = 0x0000FF, kStripeBlue = 0xFF0000, kBlank = 0xFFFFFF;

// A stage with a background of `width` x 4 pixels, red in its first column.
kp::PlayerEvent* Striped(kp::Context& c, LONG stageWidth, LONG stageHeight, int width, int32_t placement) {
  kptest::Reset(c, 1);
  kp::BackgroundResource& r = c.backgrounds.entries.emplace_back();
  // The event finds its picture by this name, so it must match the event's background text below.
  r.name = "Stripes";
  r.record.dib = kptest::Dib24(width, 4, [](int x, int) { return x == 0 ? kStripeRed : kStripeBlue; });
  kp::BackgroundEvent e;
  e.background = "Stripes";
  e.placement = placement;
  kp::PlayerEvent* event = kptest::AddEvent(c, 1, kp::kBackgroundKind, e);
  // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and this
  // function must return the event.
  EXPECT_TRUE(kp::MakeStageSurfaces(c, stageWidth, stageHeight));
  return event;
}

TEST(KpBackground, TilesStartAroundTheWrappedOffset) {
  kp::Context c;
  kp::PlayerEvent* e = Striped(c, 640, 4, 30, kp::kTile);
  // The stage width 640 is no multiple of 30 (21 * 30 = 630, 10 left over), which makes the seam
  // visible. Repeating the picture straight on from -10 would put red at 620 and 650 and leave 630
  // blue; a new tile of the stage's width starting at 630 makes 630 red.
  kp::kpDrawBackground(c, c.stage->stage, e, -10, 0);
  // Tiles of the stage's width start at 630 - 640 and 630: the picture's
  // first column repeats every 30 pixels from -10, and again at 630.
  for (auto [x, colour] : {std::pair{0, kStripeBlue}, {20, kStripeRed}, {590, kStripeRed}, {620, kStripeRed}, {625, kStripeBlue}, {630, kStripeRed},
                           {631, kStripeBlue}, {639, kStripeBlue}})
    EXPECT_EQ(GetPixel(c.stage->stage, x, 2), colour) << x;
}

TEST(KpBackground, PlacedOnceOrWhiteOrColour) {
  struct Case {
    int32_t placement;
    std::vector<std::pair<int, COLORREF>> pixels;
  };
  // On a stage 40 wide the picture of 10 covers columns 0 to 9 at the top left, and 15 to 24 when
  // centred, since (40 - 10) / 2 = 15. Placement 8 draws no picture, so both places where one
  // could start stay white.
  for (const Case& t : {Case{kp::kTopLeft, {{0, kStripeRed}, {5, kStripeBlue}, {9, kStripeBlue}, {10, kBlank}, {39, kBlank}}},
                        Case{kp::kCentred, {{14, kBlank}, {15, kStripeRed}, {24, kStripeBlue}, {25, kBlank}}},
                        Case{8, {{0, kBlank}, {15, kBlank}}}}) {
    kp::Context c;
    kp::PlayerEvent* e = Striped(c, 40, 4, 10, t.placement);
    kp::kpDrawBackground(c, c.stage->stage, e, 0, 0);
    for (auto [x, colour] : t.pixels) EXPECT_EQ(GetPixel(c.stage->stage, x, 1), colour) << t.placement << " at " << x;
  }
  kp::Context c;
  kptest::Reset(c, 1);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, 8, 8));
  kp::BackgroundEvent missing;
  // No resource has this name, so the event's colour must fill the stage. The far corner (7, 7) is
  // checked with an offset of 3, so an offset must not shift the fill either.
  missing.background = "nowhere";
  missing.colour = 0x123456;
  kp::PlayerEvent* e = kptest::AddEvent(c, 1, kp::kBackgroundKind, missing);
  kp::kpDrawBackground(c, c.stage->stage, e, 3, 3);
  EXPECT_EQ(GetPixel(c.stage->stage, 7, 7), 0x123456u);
}

// The event starts at frame 2 and the offset there is still the start position; a velocity counts
// from the following frame on. In x, frame 3 gives 5 + 1 = 6, frame 4 gives 6 + 3 = 9, and frame 5
// gives 9 + 4 = 13, because 3 + 2 is held at the end velocity 4.
TEST(KpBackground, ScrollAcceleratesToItsEndVelocity) {
  kp::Context c;
  kptest::Reset(c, 10);
  kp::ScrollEvent s;
  s.start = {5, 0};
  s.startVelocity = {1, -4};
  s.endVelocity = {4, -1};
  s.acceleration = {2, 1};
  kp::PlayerEvent* e = kptest::AddEvent(c, 2, kp::kScrollKind, s);
  struct Case {
    int frame;
    LONG x, y;
  };
  // Velocities x 1, 3, 4, 4...; y -4, -3, -2, -1, -1...
  for (const Case& t : {Case{2, 5, 0}, Case{3, 6, -4}, Case{4, 9, -7}, Case{5, 13, -9}, Case{7, 21, -11}}) {
    c.frame = static_cast<int16_t>(t.frame);
    const POINT at = kp::kpScrollOffset(c, e);
    EXPECT_EQ(at.x, t.x) << t.frame;
    EXPECT_EQ(at.y, t.y) << t.frame;
  }
}

}  // namespace

namespace {

// The colour of pixel (x, y), y from the top, of a packed 24-bit DIB.
uint32_t DibPixel(const std::vector<uint8_t>& dib, int x, int y) {
  // Width and height are read from the low two bytes of their header fields, enough for these
  // small pictures. Rows are padded to 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const int w = dib[4] | dib[5] << 8, h = dib[8] | dib[9] << 8, stride = (w * 3 + 3) & ~3;
  // Pixel rows follow the 40-byte header bottom row first, so y from the top becomes h - 1 - y.
  // The height must be positive and the dib not empty.
  const uint8_t* p = &dib[40 + static_cast<size_t>(h - 1 - y) * stride + 3 * x];
  // The bytes lie as blue, green, red; swapping them gives the same layout as the colour
  // constants.
  return p[2] | p[1] << 8 | p[0] << 16;
}

TEST(KpGradient, CoincidingEndsRunTopToBottom) {
  kp::Gradient g;
  g.present = g.blend = true;
  // With both ends on one point they give no direction, so the gradient must fall back to a fixed
  // one.
  g.start = g.end = {10, 10};
  g.size = {16, 24};
  g.colours = {0x0000FF, 0xFF0000};
  const std::vector<uint8_t> dib = kp::kpMakeGradient(g);
  ASSERT_FALSE(dib.empty());
  for (int y = 0; y < 24; ++y)
    for (int x = 1; x < 16; ++x) EXPECT_EQ(DibPixel(dib, x, y), DibPixel(dib, 0, y)) << x << "," << y;
  // Upward, so the stops come reversed: blue at the top, red at the bottom.
  uint32_t previousBlue = 0x100;
  // Blue must fall on each row, not just overall. The starting value 0x100 is above any byte, so
  // the first row passes.
  for (int y = 0; y < 24; ++y) {
    const uint32_t blue = DibPixel(dib, 0, y) >> 16;
    EXPECT_LT(blue, previousBlue) << y;
    previousBlue = blue;
  }
  EXPECT_GT(DibPixel(dib, 0, 0) >> 16, 0x80u);
  EXPECT_GT(DibPixel(dib, 0, 23) & 0xFF, 0x80u);
}

TEST(KpGradient, AcrossWithoutBlendingTakesTheNearerStop) {
  kp::Gradient g;
  g.start = {0, 0};
  // The end lies outside the picture. Column 32 is nearer to 0 than to 100 and still expected
  // white, so the stops spread over the picture's 48 columns and not over the distance between the
  // ends.
  g.end = {100, 0};
  g.size = {48, 4};
  g.colours = {0x000000, 0xFFFFFF};
  const std::vector<uint8_t> dib = kp::kpMakeGradient(g);
  ASSERT_FALSE(dib.empty());
  // 64 lines across: the left half black, the right white, columns uniform.
  for (auto [x, colour] : {std::pair{0, 0x000000u}, {15, 0x000000u}, {32, 0xFFFFFFu}, {47, 0xFFFFFFu}})
    for (int y = 0; y < 4; ++y) EXPECT_EQ(DibPixel(dib, x, y), colour) << x << "," << y;
  g.size = {0, 4};
  EXPECT_TRUE(kp::kpMakeGradient(g).empty());
}

}  // namespace

namespace {

// A background kept in its own picture file beside the movie.
TEST(KpBackgroundFile, PictureFilesBesideTheMovieAreRead) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kp_background_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> dib = kptest::Dib24(4, 3, [](int x, int) { return x < 2 ? kStripeRed : kStripeBlue; });
  kptest::Writer bmp;
  // A 14-byte file header goes before the DIB: the signature, the file size, a reserved zero and
  // the pixel offset, 14 + 40 = 54.
  bmp.u8('B').u8('M').u32(static_cast<uint32_t>(14 + dib.size())).u32(0).u32(54).raw(dib);
  std::ofstream((folder / "sky.bmp").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.bytes().data()), static_cast<std::streamsize>(bmp.bytes().size()));
  // Two bytes are a signature without a header, so this picture cannot be read. The movie must
  // load all the same, with an empty dib for this entry.
  std::ofstream((folder / "broken.bmp").string(), std::ios::binary) << "BM";
  kptest::Writer resources;
  resources.begin("BKGD").ps("nm", "Sky").fn("fn", "sky.bmp").nn("ff").done().end();
  resources.begin("BKGD").by("ty", 'd').ps("nm", "Broken").fn("fn", "broken.bmp").nn("ff").done().end();
  kptest::Writer scene, events;
  events.begin("BKEV").wd("if", 1).ps("nm", "Sky").by("al", 't').done().end();
  scene.wd("nf", 2).done().begin("FRAM").raw(events.bytes()).end();
  const std::vector<uint8_t> movie = kptest::Movie(resources, scene);
  const std::string path = (folder / "movie.kpt").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));

  kp::Context c;
  char name[MAX_PATH];
  std::snprintf(name, sizeof name, "%s", path.c_str());
  const LONG stream = bxOpenEx(name, BXF_READ);
  ASSERT_NE(stream, -1);
  ASSERT_TRUE(kp::LoadMovie(c, stream, {}));
  // The stream is closed before drawing, so the picture must already be in the resource's record.
  bxClose(stream, nullptr);
  ASSERT_EQ(c.backgrounds.entries.size(), 2u);
  EXPECT_FALSE(c.backgrounds.entries.front().record.dib.empty());
  EXPECT_TRUE(c.backgrounds.entries.back().record.dib.empty());  // no picture: the event's colour shows
  ASSERT_TRUE(kp::MakeStageSurfaces(c, c.stageWidth, c.stageHeight));
  kp::Rewind(c);
  kp::kpDrawStageBackground(c, c.stage->stage);
  // The picture is 4 wide and tiled, so column 4 is red again and column 63 is blue, as 63 % 4 =
  // 3.
  for (auto [x, colour] : {std::pair{0, kStripeRed}, {1, kStripeRed}, {2, kStripeBlue}, {4, kStripeRed}, {63, kStripeBlue}})
    EXPECT_EQ(GetPixel(c.stage->stage, x, 1), colour) << x;

  std::filesystem::remove_all(folder);
}

TEST(KpBackgroundFile, PicturesOfOtherFormatsComeThroughTheImageReader) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string gif = (std::filesystem::temp_directory_path() / ("kp_sea_" + std::to_string(::getpid()) + ".gif")).string();
  ASSERT_EQ(std::system(("convert -size 5x2 xc:'#102030' '" + gif + "'").c_str()), 0);
  const std::vector<uint8_t> read = kp::ReadBackgroundPicture(gif);
  std::filesystem::remove(gif);
  ASSERT_GE(read.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER info{};
  std::memcpy(&info, read.data(), sizeof info);
  EXPECT_EQ(info.biWidth, 5);
  // The sign of a DIB's height only tells the row order, so either sign is accepted.
  EXPECT_EQ(std::abs(info.biHeight), 2);
  // The file is gone by now; a picture that cannot be opened gives an empty result.
  EXPECT_TRUE(kp::ReadBackgroundPicture(gif).empty());
}

// A screen snapshot shows what lies on the screen under the player's window.
TEST(KpBackgroundSnapshot, TheScreenUnderTheWindowBecomesThePicture) {
  const HWND below = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 90, 0, 0, 0, nullptr);
  HDC belowDc = GetDC(below);
  RECT all{0, 0, 120, 90};
  HBRUSH red = CreateSolidBrush(kStripeRed);
  FillRect(belowDc, &all, red);
  DeleteObject(red);
  HBRUSH blue = CreateSolidBrush(kStripeBlue);
  RECT corner{30, 20, 40, 30};
  FillRect(belowDc, &corner, blue);
  DeleteObject(blue);
  ReleaseDC(below, belowDc);
  // The player's window is not shown: the screen there is the window below.
  const HWND player = CreateWindowExA(0, "STATIC", "", WS_POPUP, 20, 10, 40, 30, 0, 0, 0, nullptr);

  for (uint16_t mode : {1, 2}) {
    kp::Context c;
    kptest::Reset(c, 2);
    c.window = player;
    c.displayMode = mode;
    kp::BackgroundResource& r = c.backgrounds.entries.emplace_back();
    r.name = "Behind";
    r.kind = kp::kScreenSnapshot;
    kp::BackgroundEvent e;
    e.background = "Behind";
    e.placement = kp::kTile;
    kp::PlayerEvent* event = kptest::AddEvent(c, 1, kp::kBackgroundKind, e);
    ASSERT_TRUE(kp::MakeStageSurfaces(c, 40, 30));
    kp::kpDrawBackground(c, c.stage->stage, event, 0, 0);
    if (mode == 1) {
      EXPECT_EQ(GetPixel(c.stage->stage, 0, 0), kStripeRed);
      EXPECT_EQ(GetPixel(c.stage->stage, 10, 10), kStripeBlue);  // (30, 20) on the screen
      // This is (40, 20) on the screen, the first column right of the blue square, because
      // FillRect leaves out a rectangle's right edge.
      EXPECT_EQ(GetPixel(c.stage->stage, 20, 10), kStripeRed);
    } else {
      // Being edited: white, with the placeholder's text in the middle.
      EXPECT_EQ(GetPixel(c.stage->stage, 0, 0), kBlank);
      LONG ink = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ink += GetPixel(c.stage->stage, x, y) != kBlank;
      EXPECT_GT(ink, 0);
      EXPECT_TRUE(c.stage->captured.empty());
    }
  }
  // The windows serve both modes, so they go only after the loop, when both contexts are already
  // destroyed.
  DestroyWindow(player);
  DestroyWindow(below);
}

}  // namespace
