// Frame sequences: stored key frames and changes read from the movie file,
// whole frames composed from the nearest key frame, and FLI/FLC movies whose
// composed frames are judged against FFmpeg's.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_loader.h"
#include "animplayer/kp_operations.h"
#include "animplayer/kp_sequence.h"
#include "animplayer/tests/kp_flic.h"
#include "animplayer/tests/kp_movie_fixture.h"
#include "animplayer/tests/kp_writer.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <platform/user.h>
#include <qndtest/outside_tools.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string ScratchDir(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / ("kp_sequence_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// RLE8 of an 8 x 2 picture: all `value` (key frames), or one pixel of the
// top row changed (changes).
std::vector<uint8_t> KeyRle(uint8_t value) { return {8, value, 0, 0, 8, value, 0, 1}; }
std::vector<uint8_t> ChangeRle(uint8_t x, uint8_t value) { return {0, 0, 0, 2, x, 0, 1, value, 0, 1}; }

// How many pixels two pictures differ in, as ImageMagick's compare says.
std::string PixelsDiffering(const std::string& ours, const std::string& theirs) {
  const std::string judged = "compare -metric AE '" + ours + "' '" + theirs + "' null: 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(judged.c_str(), "r"), pclose);
  char out[256] = {};
  return pipe && std::fgets(out, sizeof out, pipe.get()) ? out : "no answer from compare";
}

class KpSequence : public ::testing::Test {
 protected:
  // Keys at 1 and 5 and changes between every pair of frames 1..10, the
  // change k to k + 1 setting top-row pixel k to 100 + k. The movie starts
  // 16 bytes into its file.
  void SetUp() override {
    const std::string dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = dir + "/movie.bin";
    std::vector<uint8_t> file(16, 0xEE);
    kptest::Reset(c_, 10);
    c_.stageWidth = 8;
    c_.stageHeight = 2;
    c_.sourcePath = path_;
    c_.movieStart = 16;
    kp::BackgroundResource& r = c_.backgrounds.entries.emplace_back();
    r.name = "Seq";
    r.kind = 2;
    r.source = 2;
    auto add = [&](uint32_t flags, uint16_t from, uint16_t to, const std::vector<uint8_t>& data) {
      r.record.frames.push_back({flags, from, to, 0, 0, static_cast<uint32_t>(file.size() - 16),
                                 static_cast<uint32_t>(data.size())});
      file.insert(file.end(), data.begin(), data.end());
    };
    add(kp::kFrameKey, 1, 1, KeyRle(1));
    add(kp::kFrameKey, 5, 5, KeyRle(5));
    for (uint16_t k = 1; k < 10; ++k) add(kp::kFrameChange, k, k + 1, ChangeRle(static_cast<uint8_t>(k % 8), 100 + k));
    WriteFile(path_, file);
    kp::BackgroundEvent e;
    e.background = "Seq";
    e.placement = kp::kSequence;
    kptest::AddEvent(c_, 1, kp::kBackgroundKind, e);
  }

  static std::vector<int> TopRow(bxPackedDib dib) {
    std::vector<int> row;
    for (int x = 0; x < 8; ++x) row.push_back(*bxDibXY(dib, x, 1));
    return row;
  }

  kp::Context c_;
  std::string path_;
};

TEST_F(KpSequence, WholeFrameComposedFromTheNearestKey) {
  bxPackedDib picture = nullptr;
  ASSERT_EQ(kp::kpGetSequenceFrame(c_, 7, 7, &picture, true), kp::kComposedFrame);
  // Key 5, then the changes 5-6 and 6-7; nothing of key 1 or the changes before 5.
  EXPECT_EQ(TopRow(picture), (std::vector<int>{5, 5, 5, 5, 5, 105, 106, 5}));
  EXPECT_EQ(*bxDibXY(picture, 6, 0), 5);
  bxPackedDib again = nullptr;
  EXPECT_EQ(kp::kpGetSequenceFrame(c_, 7, 7, &again, true), kp::kComposedFrame);
  EXPECT_EQ(again, picture);  // kept in the cache
}

TEST_F(KpSequence, StoredRecordsAndMissingOnes) {
  bxPackedDib picture = nullptr;
  EXPECT_EQ(kp::kpGetSequenceFrame(c_, 6, 7, &picture, false), kp::kStoredFrame);
  ASSERT_NE(picture, nullptr);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(picture, &info));
  EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RLE8));
  EXPECT_EQ(info.biSizeImage, ChangeRle(6, 106).size());
  // A key frame asked for from another frame.
  EXPECT_EQ(kp::kpGetSequenceFrame(c_, 3, 5, &picture, false), kp::kStoredFrame);
  // No record and no whole picture asked for.
  EXPECT_EQ(kp::kpGetSequenceFrame(c_, 7, 9, &picture, false), kp::kNoFrame);
  EXPECT_EQ(picture, nullptr);
  // The file gone: nothing can be read.
  kp::FreeFrameCache(c_);
  std::filesystem::remove(path_);
  EXPECT_EQ(kp::kpGetSequenceFrame(c_, 7, 7, &picture, true), kp::kNoFrame);
}

// When memory runs short, the cached change farthest behind playback goes,
// unless it lies in a short loop playback is in or is not behind it.
TEST_F(KpSequence, FarEntriesAreFreedBehindPlayback) {
  kp::MarkerEvent marker;
  marker.name = "top";
  kptest::AddEvent(c_, 2, kp::kMarkerKind, marker);
  kp::PlayEvent loopBody;
  loopBody.targetMarker = "top";
  kp::PlayerEvent* loop = kptest::AddEvent(c_, 7, kp::kLoopKind, loopBody);
  struct Case {
    const char* name;
    int lastDrawn;
    bool loopInForce;
    std::vector<int> kept;  // from-frames of the changes left cached
  };
  for (const Case& t : {Case{"the smallest from-frame", 7, false, {6, 8}},
                        Case{"nothing behind the frame before the last drawn", 3, false, {2, 6, 8}},
                        Case{"the frames of a loop playback is in", 7, true, {2, 6, 8}},
                        Case{"a loop playback has left", 9, true, {6, 8}}}) {
    kp::FreeFrameCache(c_);
    bxPackedDib picture = nullptr;
    for (int from : {2, 6, 8}) ASSERT_EQ(kp::kpGetSequenceFrame(c_, from, from + 1, &picture, false), kp::kStoredFrame);
    c_.lastDrawn = t.lastDrawn;
    c_.current[kp::kLoopKind] = t.loopInForce ? loop : nullptr;
    EXPECT_EQ(kp::FreeFarEntry(c_), t.kept.size() == 2) << t.name;
    std::vector<int> kept;
    for (const kp::CacheEntry& e : c_.frameCache->entries)
      if (e.filled) kept.push_back(e.from);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, t.kept) << t.name;
  }
  c_.current[kp::kLoopKind] = nullptr;
}

TEST(KpFlicFrames, ComposedFramesMatchFFmpeg) {
  QND_REQUIRE_PROGRAMS("ffmpeg", "compare");
  for (bool flc : {false, true}) {
    const std::string dir = ScratchDir(flc ? "flc" : "fli");
    const std::string movie = dir + (flc ? "/x.flc" : "/x.fli");
    WriteFile(movie, kptest::Flic(flc));
    const std::string command = "ffmpeg -v error -i '" + movie + "' '" + dir + "/frame%d.png'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    kp::Context c;
    LONG stream = bxOpenEx(const_cast<char*>(movie.c_str()), BXF_READ);
    ASSERT_NE(stream, -1);
    ASSERT_TRUE(kp::LoadMovie(c, stream, {}));
    bxClose(stream, nullptr);
    ASSERT_EQ(c.frameCount, 4);
    // One palette for each frame, each with its event.
    int paletteEvents = 0;
    for (const auto& e : c.scene.events) paletteEvents += e->kind == kp::kPaletteKind && !e->placeholder;
    EXPECT_EQ(paletteEvents, 4) << flc;
    HDC screen = GetDC(0);
    for (int frame = 1; frame <= 4; ++frame) {
      bxPackedDib picture = nullptr;
      ASSERT_NE(kp::kpGetSequenceFrame(c, frame, frame, &picture, true), kp::kNoFrame) << frame;
      bxPackedDib whole = bxCreateCompatibleDIB(picture, c.stageWidth, c.stageHeight);
      ASSERT_TRUE(dibPlayRLEDib(whole, picture, TRUE));
      HBITMAP bitmap = bxBitmapFromDibEx(screen, whole, 0, DIB_RGB_COLORS);
      const std::string ours = dir + "/ours" + std::to_string(frame) + ".png";
      ASSERT_TRUE(QndSaveBitmapPng(bitmap, ours.c_str()));
      DeleteObject(bitmap);
      bxFreeDibBlock(whole);
      const std::string theirs = dir + "/frame" + std::to_string(frame) + ".png";
      EXPECT_EQ(PixelsDiffering(ours, theirs), "0") << (flc ? "FLC" : "FLI") << " frame " << frame;
    }
    ReleaseDC(0, screen);
  }
}

}  // namespace

namespace {

// A player loaded with the movie file and playing on the window's stage.
HGLOBAL PlayOnWindow(const std::string& movie, HWND window, RECT stage) {
  HGLOBAL instance = kpCreate(0);
  const LONG stream = bxOpenEx(const_cast<char*>(movie.c_str()), BXF_READ);
  EXPECT_EQ(kpLoad(instance, stream, 0) & 0xFFFF, 1);
  bxClose(stream, nullptr);
  kpInfoRecord info;
  kpGetInfo(instance, &info, kpInfoRecordSize);
  info.window = window;
  info.stageRect = stage;
  kpSetInfo(instance, &info, kpInfoRecordSize);
  EXPECT_EQ(kpPlay(instance, 1, 0), 1);
  return instance;
}

// Every frame of an FLI and an FLC played through the player, as its window
// shows it, is the frame FFmpeg decodes.
TEST(KpFlicPlayback, PlayedFramesMatchFFmpeg) {
  QND_REQUIRE_PROGRAMS("ffmpeg", "compare");
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  for (bool flc : {false, true}) {
    const std::string dir = ScratchDir(flc ? "played_flc" : "played_fli");
    const std::string movie = dir + (flc ? "/x.flc" : "/x.fli");
    WriteFile(movie, kptest::Flic(flc));
    const std::string command = "ffmpeg -v error -i '" + movie + "' '" + dir + "/frame%d.png'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const int width = flc ? 16 : 320, height = flc ? 8 : 200;
    const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0, nullptr);
    const HGLOBAL instance = PlayOnWindow(movie, window, {0, 0, width, height});
    for (int frame = 1; frame <= 4; ++frame) {
      kpGetInfo(instance, nullptr, 0);
      HDC dc = GetDC(window);
      HDC copy = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
      HGDIOBJ was = SelectObject(copy, bitmap);
      BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
      SelectObject(copy, was);
      DeleteDC(copy);
      ReleaseDC(window, dc);
      const std::string ours = dir + "/ours" + std::to_string(frame) + ".png";
      ASSERT_TRUE(QndSaveBitmapPng(bitmap, ours.c_str()));
      DeleteObject(bitmap);
      const std::string theirs = dir + "/frame" + std::to_string(frame) + ".png";
      EXPECT_EQ(PixelsDiffering(ours, theirs), "0") << (flc ? "FLC" : "FLI") << " frame " << frame;
      clock->advance(flc ? 101 : 1001);
    }
    kpClose(instance);
    DestroyWindow(window);
  }
  platform::SetClockSource(nullptr);
}

// Playing an FLC through the player brings every frame to the window as it
// is drawn: the pixel a change sets, and all pixels when the colours change.
TEST(KpFlicPlayback, EachFrameReachesTheWindow) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  const std::string dir = ScratchDir("playback");
  const std::string movie = dir + "/x.flc";
  WriteFile(movie, kptest::Flic(true));
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, 0, 0, 0, nullptr);
  const HGLOBAL instance = PlayOnWindow(movie, window, {10, 5, 26, 13});
  auto shown = [&](int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, 10 + x, 5 + y);
    ReleaseDC(window, dc);
    return c;
  };
  kpGetInfo(instance, nullptr, 0);
  EXPECT_EQ(shown(4, 1), RGB(48, 48, 24));  // frame 1: colour 3
  clock->advance(101);
  kpGetInfo(instance, nullptr, 0);
  EXPECT_EQ(shown(4, 1), RGB(60, 16, 0));  // frame 2 sets it to colour 1, which it also changes
  EXPECT_EQ(shown(2, 0), RGB(60, 16, 0));  // and so does every pixel of colour 1
  clock->advance(101);
  kpGetInfo(instance, nullptr, 0);
  EXPECT_EQ(shown(4, 0), RGB(60, 32, 0));  // frame 3 changes colour 2
  kpClose(instance);
  DestroyWindow(window);
  platform::SetClockSource(nullptr);
}

}  // namespace

namespace {

// A 16 x 8 FLC of two frames: colour 1 everywhere but rows 2 and 3, which
// are colour 5; the second frame only gives colour 5 a new value.
std::vector<uint8_t> BandedFlc() {
  kptest::Writer w;
  w.u32(0).u16(0xAF12).u16(2).u16(16).u16(8).u16(8).u16(0).u32(100);
  while (w.bytes().size() < 128) w.u8(0);
  auto chunk = [](uint16_t type, const std::vector<uint8_t>& data) {
    kptest::Writer c;
    c.u32(static_cast<uint32_t>(data.size() + 6)).u16(type).raw(data);
    return c.bytes();
  };
  kptest::Writer colours, pixels, change;
  colours.u16(1).u8(0).u8(6);
  for (int i = 0; i < 6; ++i) colours.u8(static_cast<uint8_t>(40 * i)).u8(100).u8(200);
  for (int y = 0; y < 8; ++y) pixels.u8(0).u8(16).u8(y == 2 || y == 3 ? 5 : 1);
  change.u16(1).u8(5).u8(1).u8(250).u8(10).u8(20);
  const std::vector<std::vector<uint8_t>> frames[] = {{chunk(4, colours.bytes()), chunk(15, pixels.bytes())},
                                                      {chunk(4, change.bytes())}};
  for (const auto& chunks : frames) {
    size_t length = 16;
    for (const auto& c : chunks) length += c.size();
    w.u32(static_cast<uint32_t>(length)).u16(0xF1FA).u16(static_cast<uint16_t>(chunks.size())).u32(0).u32(0);
    for (const auto& c : chunks) w.raw(c);
  }
  std::vector<uint8_t> bytes = w.bytes();
  const auto total = static_cast<uint32_t>(bytes.size());
  std::memcpy(bytes.data(), &total, 4);
  return bytes;
}

// A new value for one colour redraws the rows that hold it, not the frame.
TEST(KpFlicPlayback, ANewColourRedrawsOnlyTheRowsHoldingIt) {
  const std::string dir = ScratchDir("banded");
  const std::string movie = dir + "/x.flc";
  WriteFile(movie, BandedFlc());
  kp::Context c;
  const LONG stream = bxOpenEx(const_cast<char*>(movie.c_str()), BXF_READ);
  ASSERT_TRUE(kp::LoadMovie(c, stream, {}));
  bxClose(stream, nullptr);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, 16, 8));
  kp::Rewind(c);
  const RECT first = kp::kpShowSequenceFrame(c, c.stage->stage);
  EXPECT_EQ((std::array<LONG, 4>{first.left, first.top, first.right, first.bottom}), (std::array<LONG, 4>{0, 0, 16, 8}));
  c.lastDrawn = 1;
  kp::StepForward(c);
  const RECT changed = kp::kpShowSequenceFrame(c, c.stage->stage);
  EXPECT_EQ((std::array<LONG, 4>{changed.left, changed.top, changed.right, changed.bottom}),
            (std::array<LONG, 4>{0, 2, 16, 4}));
  EXPECT_EQ(GetPixel(c.stage->stage, 7, 3), RGB(250, 10, 20));
  EXPECT_EQ(GetPixel(c.stage->stage, 7, 4), RGB(40, 100, 200));
}

}  // namespace

namespace {

// While playback waits, the changes ahead of the last frame drawn are read
// into the cache one at a time, and then there is nothing left to read.
TEST(KpReadAhead, ChangesAheadAreReadOneAtATime) {
  const std::string dir = ScratchDir("ahead");
  const std::string movie = dir + "/x.flc";
  WriteFile(movie, kptest::Flic(true));
  kp::Context c;
  LONG stream = bxOpenEx(const_cast<char*>(movie.c_str()), BXF_READ);
  ASSERT_TRUE(kp::LoadMovie(c, stream, {}));
  bxClose(stream, nullptr);
  kp::Rewind(c);
  EXPECT_FALSE(kp::kpReadAhead(c));  // not while stopped
  c.playing = true;
  c.lastDrawn = 1;
  auto cached = [&](int from, int to) {
    if (!c.frameCache) return false;
    for (const kp::CacheEntry& e : c.frameCache->entries)
      if (e.filled && !e.composed && e.from == from && e.to == to && e.left == 0) return true;
    return false;
  };
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(cached(i, i + 1)) << i;
    EXPECT_TRUE(kp::kpReadAhead(c)) << i;
    EXPECT_TRUE(cached(i, i + 1)) << i;
  }
  EXPECT_FALSE(kp::kpReadAhead(c));
  c.playing = false;
}

}  // namespace

namespace {

// Records with only 4-bit data are read as RLE4 pictures of 16 colours:
// composed whole and shown on the stage in the palette's first colours.
TEST(KpSequenceFourBit, RecordsWithoutEightBitDataAreReadInFourBits) {
  const std::string dir = ScratchDir("four_bit");
  const std::string path = dir + "/movie.bin";
  kp::Context c;
  kptest::Reset(c, 3);
  c.stageWidth = 8;
  c.stageHeight = 2;
  c.sourcePath = path;
  kp::BackgroundResource& r = c.backgrounds.entries.emplace_back();
  r.name = "Seq";
  r.kind = 2;
  r.source = 2;
  std::vector<uint8_t> file;
  auto add = [&](uint32_t flags, uint16_t from, uint16_t to, const std::vector<uint8_t>& data) {
    r.record.frames.push_back({flags, from, to, static_cast<uint32_t>(file.size()), static_cast<uint32_t>(data.size()), 0, 0});
    file.insert(file.end(), data.begin(), data.end());
  };
  add(kp::kFrameKey, 1, 1, {8, 0x33, 0, 0, 8, 0x33, 0, 1});
  add(kp::kFrameChange, 1, 2, {0, 0, 0, 2, 2, 0, 1, 0x90, 0, 1});  // top-row pixel 2 becomes 9
  WriteFile(path, file);
  kp::BackgroundEvent e;
  e.background = "Seq";
  e.placement = kp::kSequence;
  kptest::AddEvent(c, 1, kp::kBackgroundKind, e);

  bxPackedDib picture = nullptr;
  ASSERT_EQ(kp::kpGetSequenceFrame(c, 1, 2, &picture, false), kp::kStoredFrame);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(picture, &info));
  EXPECT_EQ(info.biBitCount, 4);
  EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RLE4));
  EXPECT_EQ(info.biClrUsed, 16u);
  ASSERT_EQ(kp::kpGetSequenceFrame(c, 2, 2, &picture, true), kp::kComposedFrame);
  EXPECT_EQ(*bxDibXY(picture, 2, 1), 0x93);  // pixels 2 and 3 of the top row
  EXPECT_EQ(*bxDibXY(picture, 0, 0), 0x33);

  ASSERT_TRUE(kp::MakeStageSurfaces(c, 8, 2));
  kp::Rewind(c);
  EXPECT_EQ(kp::kpShowSequenceFrame(c, c.stage->stage).right, 8);
  c.lastDrawn = 1;
  kp::StepForward(c);
  const RECT changed = kp::kpShowSequenceFrame(c, c.stage->stage);
  EXPECT_EQ((std::array<LONG, 4>{changed.left, changed.top, changed.right, changed.bottom}), (std::array<LONG, 4>{2, 0, 4, 1}));
  PALETTEENTRY colours[16] = {};
  GetPaletteEntries(c.palettes.entries.front().palette.get(), 0, 16, colours);
  EXPECT_EQ(GetPixel(c.stage->stage, 2, 0), RGB(colours[9].peRed, colours[9].peGreen, colours[9].peBlue));
  EXPECT_EQ(GetPixel(c.stage->stage, 1, 0), RGB(colours[3].peRed, colours[3].peGreen, colours[3].peBlue));
}

}  // namespace

namespace {

// Placements drawn over a playing sequence leave with their frame: the next
// frame shows the sequence where they were.
TEST(KpFlicPlayback, PlacementsDoNotStayOnTheNextFrame) {
  const std::string dir = ScratchDir("placements");
  const std::string movie = dir + "/x.flc";
  WriteFile(movie, kptest::Flic(true));
  kp::Context c;
  LONG stream = bxOpenEx(const_cast<char*>(movie.c_str()), BXF_READ);
  ASSERT_TRUE(kp::LoadMovie(c, stream, {}));
  bxClose(stream, nullptr);
  ASSERT_TRUE(kp::MakeStageSurfaces(c, c.stageWidth, c.stageHeight));
  kp::ActorResource* actor = kptest::AddActor(c, "Dot", {kptest::PictureCel(2, 2, 0xFFFFFF, [](int, int) { return 0x00FF00u; })});
  kptest::AddPlacement(c, actor, 1, {{1, 11, 6, 0}});  // covers (10, 5) to (12, 7) at frame 1 only
  // Frame 2 keeps frame 1's colours, so only what its change touches is new.
  for (const auto& e : c.scene.events) {
    if (e->kind == kp::kPaletteKind && e->frame == 2) {
      kp::RemoveEvent(c, e.get());
      break;
    }
  }
  kp::Rewind(c);
  c.playing = true;
  kp::RenderFrame(c, true);
  EXPECT_EQ(GetPixel(c.stage->stage, 10, 5), 0x00FF00u);
  c.lastDrawn = 1;
  kp::StepForward(c);
  kp::RenderFrame(c, true);
  bxPackedDib frame = nullptr;
  ASSERT_NE(kp::kpGetSequenceFrame(c, 2, 2, &frame, true), kp::kNoFrame);
  const BYTE index = *bxDibXY(frame, 10, c.stageHeight - 1 - 5);
  const RGBQUAD colour = static_cast<const RGBQUAD*>(bxDibPalettePtr(frame))[index];
  EXPECT_EQ(GetPixel(c.stage->stage, 10, 5), RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue));
  c.playing = false;
}

}  // namespace
