#include <qndul50/halftone.h>
#include <qndul50/memory.h>
#include <qndul50/movie.h>
#include <platform/rect.h>

#include <gtest/gtest.h>

#include <functional>

#include "gif/tests/gif_test_util.h"

namespace {

using namespace giftest;

// Builds FLI/FLC files field by field, little-endian.
class FlcWriter {
 public:
  FlcWriter(WORD magic, WORD frames, WORD width, WORD height, DWORD speed, WORD depth = 8) {
    Put(0, 4);
    Put(magic, 2);
    Put(frames, 2);
    Put(width, 2);
    Put(height, 2);
    Put(depth, 2);
    Put(0, 2);
    Put(speed, 4);
    bytes_.resize(128, 0);
  }

  // A chunk of `type` holding the sub-chunks, each (type, data).
  void Chunk(WORD type, const std::vector<std::pair<WORD, std::vector<BYTE>>>& subs, DWORD sizeOverride = 0) {
    std::vector<BYTE> body;
    for (const auto& [sub_type, data] : subs) {
      const DWORD size = static_cast<DWORD>(data.size() + 6);
      for (int i = 0; i < 4; ++i) body.push_back(static_cast<BYTE>(size >> (8 * i)));
      body.push_back(static_cast<BYTE>(sub_type));
      body.push_back(static_cast<BYTE>(sub_type >> 8));
      body.insert(body.end(), data.begin(), data.end());
    }
    Put(sizeOverride ? sizeOverride : static_cast<DWORD>(body.size() + 16), 4);
    Put(type, 2);
    Put(static_cast<DWORD>(subs.size()), 2);
    Put(0, 4);
    Put(0, 4);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
  }
  void Frame(const std::vector<std::pair<WORD, std::vector<BYTE>>>& subs) { Chunk(0xF1FA, subs); }
  void Raw(const std::vector<BYTE>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  const std::vector<BYTE>& bytes() const { return bytes_; }

 private:
  void Put(DWORD value, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<BYTE>(value >> (8 * i)));
  }
  std::vector<BYTE> bytes_;
};

std::vector<BYTE> Words(std::initializer_list<int> values) {
  std::vector<BYTE> out;
  for (int v : values) out.insert(out.end(), {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)});
  return out;
}

std::vector<BYTE> Cat(std::initializer_list<std::vector<BYTE>> parts) {
  std::vector<BYTE> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// 8-bit colours: 4 packets-free entries 0..3 set to distinct colours.
std::vector<BYTE> Colors256() { return Cat({Words({1}), {0, 4, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}}); }

// Byte runs filling a width x height picture with index (x + y) % 4 as
// literal rows.
std::vector<BYTE> ByteRun(int width, int height) {
  std::vector<BYTE> out;
  for (int y = 0; y < height; ++y) {
    out.push_back(1);
    out.push_back(static_cast<BYTE>(-width));
    for (int x = 0; x < width; ++x) out.push_back(static_cast<BYTE>((x + y) % 4));
  }
  return out;
}

std::string WriteMovie(const std::string& name, const FlcWriter& writer) {
  const std::string path = Scratch(name);
  WriteBytes(path, writer.bytes());
  return path;
}

struct HeaderCase {
  const char* name;
  WORD magic;
  WORD frames;
  WORD width;
  WORD height;
  DWORD speed;
  WORD depth;
  LONG result;
  LONG width_out;
  LONG height_out;
  LONG duration;
};

TEST(MovieHeader, Table) {
  const std::vector<HeaderCase> cases{
      {"fli_size_ignored", 0xAF11, 4, 64, 48, 5, 8, 0xAF11, 320, 200, 4 * 71},
      {"fli_speed_0", 0xAF11, 2, 0, 0, 0, 0, 0xAF11, 320, 200, 2 * 19},
      {"fli_speed_1", 0xAF11, 2, 0, 0, 1, 8, 0xAF11, 320, 200, 2 * 19},
      {"flc_speed_0", 0xAF12, 3, 8, 4, 0, 8, 0xAF12, 8, 4, 3 * 16},
      {"flc_speed_40", 0xAF12, 3, 8, 4, 40, 8, 0xAF12, 8, 4, 120},
      {"one_frame", 0xAF12, 1, 8, 4, 40, 8, 0, 0, 0, 0},
      {"frames_4001", 0xAF12, 4001, 8, 4, 40, 8, 0, 0, 0, 0},
      {"depth_16", 0xAF12, 2, 8, 4, 40, 16, 0, 0, 0, 0},
      {"width_1280", 0xAF12, 2, 1280, 4, 40, 8, 0, 0, 0, 0},
      {"speed_2000", 0xAF12, 2, 8, 4, 2000, 8, 0, 0, 0, 0},
      {"bad_magic", 0xAF13, 2, 8, 4, 40, 8, 0, 0, 0, 0},
  };
  for (const HeaderCase& c : cases) {
    FlcWriter writer(c.magic, c.frames, c.width, c.height, c.speed, c.depth);
    const std::string path = WriteMovie(std::string("header_") + c.name + ".flc", writer);
    Stream in(path, BXF_READ);
    LONG frames = 0;
    SIZE size{};
    LONG duration = 0;
    EXPECT_EQ(adLoadMovie(in.get(), nullptr, &frames, &size, &duration, nullptr), c.result) << c.name;
    EXPECT_EQ(bxGetPos(in.get()), 0) << c.name;
    if (c.result == 0) continue;
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_EQ(size.cx, c.width_out) << c.name;
    EXPECT_EQ(size.cy, c.height_out) << c.name;
    EXPECT_EQ(duration, c.duration) << c.name;
  }
}

// Index of every pixel (x, y from the top) of an 8-bit picture.
std::vector<BYTE> Indices(bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  std::vector<BYTE> out;
  for (LONG y = 0; y < info.biHeight; ++y)
    for (LONG x = 0; x < info.biWidth; ++x) out.push_back(*bxDibXY(dib, x, info.biHeight - 1 - y));
  return out;
}

std::vector<BYTE> Expected(int width, int height, const std::function<BYTE(int, int)>& f) {
  std::vector<BYTE> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(f(x, y));
  return out;
}

// Decodes the frame at `offset` onto a copy of `base` and plays the RLE8
// changes over another copy; decoding it straight onto a third copy gives
// the same pixels and changed bounds.
std::vector<BYTE> NextFrame(LONG stream, LONG offset, bxPackedDib base, bool& isFrame) {
  DibPtr delta(bxCopyDib(base));
  bxSetPos(stream, offset, 0);
  isFrame = adAddMovieFrameToDib(stream, delta.get());
  BITMAPINFOHEADER info{};
  bxDibInfo(delta.get(), &info);
  EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RLE8));
  DibPtr shown(bxCopyDib(base));
  RECT played{};
  EXPECT_TRUE(dibPlayRLEDibEx(shown.get(), delta.get(), FALSE, &played));
  DibPtr direct(bxCopyDib(base));
  RECT applied{};
  bxSetPos(stream, offset, 0);
  EXPECT_EQ(adApplyMovieFrameToDib(stream, direct.get(), &applied), isFrame);
  EXPECT_EQ(Indices(direct.get()), Indices(shown.get()));
  EXPECT_TRUE(EqualRect(&applied, &played)) << applied.left << "," << applied.top << "," << applied.right << ","
                                           << applied.bottom;
  return Indices(shown.get());
}

// A two-frame FLC with a prefix chunk: colours and byte runs, then a byte
// delta and a word delta over an odd width.
TEST(MovieFrames, FlcFramesDecodeAsDeltas) {
  const int w = 9;
  const int h = 5;
  FlcWriter writer(0xAF12, 3, w, h, 50);
  writer.Chunk(0xF100, {});
  writer.Frame({{4, Colors256()}, {15, ByteRun(w, h)}});
  // Byte delta: from row 1, 2 rows; row 1: skip 2, literal 3 bytes; row 2:
  // skip 4, run of 3 copies of 9.
  writer.Frame({{12, Cat({Words({1, 2}), {1, 2, 3, 7, 8, 6}, {1, 4, static_cast<BYTE>(-3), 9}})}});
  // Word delta: skip 2 lines, last pixel 5 on that line, one packet: skip 1,
  // pattern (1, 2) twice.
  writer.Frame({{7, Cat({Words({1, 0xFFFE, 0x8005, 1}), {1, static_cast<BYTE>(-2), 1, 2}})}});
  const std::string path = WriteMovie("frames.flc", writer);
  Stream in(path, BXF_READ);
  bxPackedDib first = nullptr;
  LONG* offsets = nullptr;
  ASSERT_EQ(adLoadMovie(in.get(), &first, nullptr, nullptr, nullptr, &offsets), 0xAF12);
  DibPtr first_owner(first);
  ASSERT_NE(offsets, nullptr);
  EXPECT_EQ(bxSizePtr(offsets), static_cast<LONG>(3 * sizeof(LONG)));
  EXPECT_LT(offsets[0], 0) << "colour chunk";
  EXPECT_GT(offsets[1], 0);
  EXPECT_GT(offsets[2], 0);

  const std::vector<BYTE> frame1 = Expected(w, h, [](int x, int y) { return static_cast<BYTE>((x + y) % 4); });
  EXPECT_EQ(Indices(first), frame1);
  const RGBQUAD* table = static_cast<const RGBQUAD*>(bxDibPalettePtr(first));
  EXPECT_EQ(table[1].rgbRed, 40);
  EXPECT_EQ(table[1].rgbGreen, 50);
  EXPECT_EQ(table[1].rgbBlue, 60);

  bool is_frame = false;
  std::vector<BYTE> frame2 = frame1;
  frame2[1 * w + 2] = 7;
  frame2[1 * w + 3] = 8;
  frame2[1 * w + 4] = 6;
  for (int x = 4; x < 7; ++x) frame2[2 * w + x] = 9;
  EXPECT_EQ(NextFrame(in.get(), offsets[1], first, is_frame), frame2);
  EXPECT_TRUE(is_frame);

  std::vector<BYTE> frame3 = frame1;
  for (int x : {1, 3}) frame3[2 * w + x] = 1;
  for (int x : {2, 4}) frame3[2 * w + x] = 2;
  frame3[2 * w + w - 1] = 5;
  EXPECT_EQ(NextFrame(in.get(), offsets[2], first, is_frame), frame3);
  bxDisposPtr(offsets);
}

// A black chunk on an FLI clears all 320 x 200 pixels.
TEST(MovieFrames, BlackChunkClearsEveryRow) {
  FlcWriter writer(0xAF11, 2, 0, 0, 5);
  writer.Frame({{4, Colors256()}, {16, std::vector<BYTE>(320 * 200, 3)}});
  writer.Frame({{13, {}}});
  const std::string path = WriteMovie("black.fli", writer);
  Stream in(path, BXF_READ);
  bxPackedDib first = nullptr;
  LONG* offsets = nullptr;
  ASSERT_EQ(adLoadMovie(in.get(), &first, nullptr, nullptr, nullptr, &offsets), 0xAF11);
  DibPtr owner(first);
  EXPECT_EQ(Indices(first), std::vector<BYTE>(320 * 200, 3));
  bool is_frame = false;
  EXPECT_EQ(NextFrame(in.get(), offsets[1], first, is_frame), std::vector<BYTE>(320 * 200, 0));
  bxDisposPtr(offsets);
}

// Two byte deltas in one frame, the second going back to an earlier row:
// within a row the change starting further left keeps the pixels both
// reach, and of two starting together the first.
TEST(MovieFrames, OverlappingDeltasInOneFrame) {
  // Wide enough for the RLE8 changes to fit in the picture's pixel area.
  const int w = 16;
  const int h = 3;
  FlcWriter writer(0xAF12, 2, w, h, 50);
  writer.Frame({{4, Colors256()}, {15, ByteRun(w, h)}});
  // Row 2: pixels 3-5 := 1; row 1: pixels 2-4 := 2.
  const std::vector<BYTE> late = Cat({Words({1, 2}), {1, 2, 3, 2, 2, 2}, {1, 3, 3, 1, 1, 1}});
  // Row 1: pixels 1-3 := 3 (starts further left), pixels 6-7 := 4; row 2: pixels 3-4 := 5 (starts with 1-1-1).
  const std::vector<BYTE> early = Cat({Words({1, 2}), {2, 1, static_cast<BYTE>(-3), 3, 2, static_cast<BYTE>(-2), 4},
                                       {1, 3, static_cast<BYTE>(-2), 5}});
  writer.Frame({{12, late}, {12, early}});
  const std::string path = WriteMovie("overlap.flc", writer);
  Stream in(path, BXF_READ);
  bxPackedDib first = nullptr;
  LONG* offsets = nullptr;
  ASSERT_EQ(adLoadMovie(in.get(), &first, nullptr, nullptr, nullptr, &offsets), 0xAF12);
  DibPtr owner(first);
  std::vector<BYTE> expected = Indices(first);
  for (int x = 1; x <= 3; ++x) expected[1 * w + x] = 3;
  for (int x = 6; x <= 7; ++x) expected[1 * w + x] = 4;
  for (int x = 3; x <= 5; ++x) expected[2 * w + x] = 1;
  bool is_frame = false;
  EXPECT_EQ(NextFrame(in.get(), offsets[1], first, is_frame), expected);
  EXPECT_TRUE(is_frame);
  bxDisposPtr(offsets);
}

// Sub-chunks of size 0 or past the frame's end stop the frame with the
// changes made so far; a frame claiming more than the file holds decodes
// what it holds; a frame chunk of size 0 fails the load. Nothing hangs.
TEST(MovieFrames, BadChunkSizesEndTheFrame) {
  const int w = 4;
  const int h = 2;
  for (const DWORD bad_size : {0u, 6u + 1000u}) {
    FlcWriter writer(0xAF12, 2, w, h, 50);
    writer.Frame({{15, ByteRun(w, h)}});
    // A frame: a byte delta setting pixel (0, 0) to 9, then a sub-chunk
    // header with the bad size.
    const std::vector<BYTE> delta = Cat({Words({0, 1}), {1, 0, 1, 9}});
    std::vector<BYTE> body = Cat({{static_cast<BYTE>(delta.size() + 6), 0, 0, 0, 12, 0}, delta,
                                  {static_cast<BYTE>(bad_size), static_cast<BYTE>(bad_size >> 8), 0, 0, 16, 0}});
    const DWORD size = static_cast<DWORD>(body.size() + 16);
    writer.Raw(Cat({{static_cast<BYTE>(size), 0, 0, 0, 0xFA, 0xF1, 2, 0}, std::vector<BYTE>(8, 0), body}));
    const std::string path = WriteMovie("bad_sub.flc", writer);
    Stream in(path, BXF_READ);
    bxPackedDib first = nullptr;
    LONG* offsets = nullptr;
    ASSERT_EQ(adLoadMovie(in.get(), &first, nullptr, nullptr, nullptr, &offsets), 0xAF12) << bad_size;
    DibPtr owner(first);
    bool is_frame = false;
    std::vector<BYTE> expected = Indices(first);
    expected[0] = 9;
    EXPECT_EQ(NextFrame(in.get(), offsets[1], first, is_frame), expected) << bad_size;
    EXPECT_TRUE(is_frame);
    EXPECT_EQ(bxGetPos(in.get()), offsets[1] + static_cast<LONG>(size));
    bxDisposPtr(offsets);
  }

  // A last frame claiming far more bytes than the file holds decodes those there are.
  for (const DWORD claimed : {0x00100000u, 0x00500000u, 0x7FFFFFF0u}) {
    FlcWriter writer(0xAF12, 2, w, h, 50);
    writer.Frame({{15, ByteRun(w, h)}});
    writer.Chunk(0xF1FA, {{12, Cat({Words({1, 1}), {1, 1, 1, 7}})}}, claimed);
    const std::string path = WriteMovie("long_claim.flc", writer);
    Stream in(path, BXF_READ);
    bxPackedDib first = nullptr;
    LONG* offsets = nullptr;
    ASSERT_EQ(adLoadMovie(in.get(), &first, nullptr, nullptr, nullptr, &offsets), 0xAF12) << claimed;
    DibPtr owner(first);
    bool is_frame = false;
    std::vector<BYTE> expected = Indices(first);
    expected[1 * w + 1] = 7;
    EXPECT_EQ(NextFrame(in.get(), offsets[1], first, is_frame), expected) << claimed;
    EXPECT_TRUE(is_frame);
    bxDisposPtr(offsets);
  }

  FlcWriter zero(0xAF12, 2, w, h, 50);
  zero.Frame({{15, ByteRun(w, h)}});
  zero.Raw({0, 0, 0, 0, 0xFA, 0xF1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string path = WriteMovie("zero_chunk.flc", zero);
  Stream in(path, BXF_READ);
  bxPackedDib first = reinterpret_cast<bxPackedDib>(1);
  LONG* offsets = nullptr;
  EXPECT_EQ(adLoadMovie(in.get(), &first, nullptr, nullptr, nullptr, &offsets), 0);
  EXPECT_EQ(offsets, nullptr);
  EXPECT_EQ(bxGetPos(in.get()), 0);
}

}  // namespace
