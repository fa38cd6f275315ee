/*
 * Runs warpImageWithMask from end to end and reads the outcome back pixel by pixel. The source
 * pictures carry each pixel's position in its colour, so a result pixel tells where it came from.
 * After a successful call the record holds a new picture, which the test takes over in a DibPtr,
 * while the source stays with its own DibPtr. After a refused call the record must still hold the
 * source.
 */
#include <qndul50/dib.h>
#include <qndul50/warp.h>

#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct DibFree {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using DibPtr = std::unique_ptr<void, DibFree>;

LONG Width(const void* dib) { return static_cast<const BITMAPINFOHEADER*>(dib)->biWidth; }
LONG Height(const void* dib) { return static_cast<const BITMAPINFOHEADER*>(dib)->biHeight; }
WORD Bits(const void* dib) { return static_cast<const BITMAPINFOHEADER*>(dib)->biBitCount; }

// The raw value of pixel (x, y from the top) at any depth.
DWORD ValueAt(void* dib, LONG x, LONG y) {
  // bxDibXY counts rows from the bottom, hence the flip. Column 0 is asked for because the switch
  // below finds the byte and the bits itself: at 1 bit, x = 10 is byte 1, shifted right by 5.
  const BYTE* row = bxDibXY(dib, 0, Height(dib) - 1 - y);
  switch (Bits(dib)) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    // The even pixel of a pair sits in the high nibble, the odd one in the low nibble.
    case 4: return (x % 2 ? row[x / 2] : row[x / 2] >> 4) & 15;
    case 8: return row[x];
    case 16: return row[2 * x] | row[2 * x + 1] << 8;
    case 24: return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    // The top byte is widened to DWORD before the shift, since as an int a value of 128 or more
    // would run into the sign bit.
    default: return row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 | static_cast<DWORD>(row[4 * x + 3]) << 24;
  }
}

// A 24-bit picture whose pixel (x, y from the top) is blue x, green y, red 7.
DibPtr Coordinates(LONG width, LONG height) {
  DibPtr dib(bxCreateDib(24, width, height));
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      BYTE* p = bxDibXY(dib.get(), x, height - 1 - y);
      // One byte per coordinate keeps positions distinct for sides up to 256. The constant red
      // keeps every picture pixel different from zero and from the fill colours used below.
      p[0] = static_cast<BYTE>(x), p[1] = static_cast<BYTE>(y), p[2] = 7;
    }
  return dib;
}

// A picture of the depth with pixel values that differ along each row.
DibPtr Varied(int bits, LONG width, LONG height) {
  DibPtr dib(bxCreateDib(bits, width, height));
  // Rows are padded to four bytes: 37 pixels of 1 bit take 8 bytes, of 4 bits 20 bytes.
  const LONG stride = ((width * bits + 31) / 32) * 4;
  // The bottom row comes first in memory, so filling upwards from (0, 0) covers the whole pixel
  // block, padding included.
  BYTE* p = bxDibXY(dib.get(), 0, 0);
  for (LONG i = 0; i < stride * height; ++i) p[i] = static_cast<BYTE>(i * 37 + i / 7);
  return dib;
}

// Reads the position back out of the blue and green bytes, so it has meaning only for 24-bit
// pixels that came from Coordinates.
POINT SourceOf(void* result, LONG x, LONG y) {
  const DWORD v = ValueAt(result, x, y);
  return {static_cast<LONG>(v & 0xFF), static_cast<LONG>((v >> 8) & 0xFF)};
}

// Fields not set here stay zero, and so do parameters beyond those listed. A test adds its mask,
// fill and reference point afterwards.
bxWarpParams PictureParams(void* picture, LONG mode, std::initializer_list<LONG_PTR> parameters) {
  bxWarpParams p{};
  p.picture = picture;
  p.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE;
  p.mode = mode;
  size_t i = 0;
  for (LONG_PTR v : parameters) p.parameters[i++] = v;
  return p;
}

// A monochrome bitmap of the size, all black (opaque).
HBITMAP OpaqueMask(LONG width, LONG height) {
  // CreateBitmap expects rows padded to 16 bits: a width of 100 needs 14 bytes. It copies the
  // bits, so the vector may go when the function returns, while the bitmap is the caller's to
  // delete.
  std::vector<BYTE> zeros(static_cast<size_t>((width + 15) / 16 * 2 * height));
  return CreateBitmap(width, height, 1, 1, zeros.data());
}

TEST(WarpRotate, NinetyDegreesTurnsTheCornersAsComputed) {
  DibPtr source = Coordinates(100, 50);
  // The parameters are the angle, the centre's x and y, and a nonzero value that makes the centre
  // count.
  bxWarpParams p = PictureParams(source.get(), BXWARP_ROTATE, {90, 50, 25, 1});
  p.flags |= BXWARP_MASK;
  p.mask = OpaqueMask(100, 50);
  p.referenceX = 50, p.referenceY = 25;
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 50);
  ASSERT_EQ(Height(result.get()), 100);
  // Corners (0,0), (99,0), (99,49), (0,49) go to (25,75), (25,-24), (74,-24), (74,75), moved by (-25, 24).
  const struct {
    POINT from, to;
  } corners[] = {{{0, 0}, {0, 99}}, {{99, 0}, {0, 0}}, {{99, 49}, {49, 0}}, {{0, 49}, {49, 99}}};
  for (const auto& c : corners) {
    const POINT s = SourceOf(result.get(), c.to.x, c.to.y);
    EXPECT_EQ(s.x, c.from.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(s.y, c.from.y) << c.to.x << "," << c.to.y;
  }
  // (49, 24) turns to (49, 26); relative to the bounds' corner (25, -24), plus one.
  EXPECT_EQ(p.referenceX, 25);
  EXPECT_EQ(p.referenceY, 51);
  DibPtr mask(bxDibFromBitmap(p.mask, 0, 0, 0, DIB_RGB_COLORS));
  ASSERT_TRUE(mask);
  EXPECT_EQ(Width(mask.get()), 50);
  EXPECT_EQ(Height(mask.get()), 100);
  // A rotation starts its result mask transparent, so a zero everywhere means that each pixel of
  // the result was reached by a move.
  for (LONG y = 0; y < 100; ++y)
    for (LONG x = 0; x < 50; ++x) ASSERT_EQ(ValueAt(mask.get(), x, y), 0u) << x << "," << y;
  DeleteObject(p.mask);
}

// Quarter and half turns of odd and even sizes, about the picture's centre
// or a point of the caller's: every source pixel lands exactly once.
struct TurnCase {
  LONG width, height, degrees;
  bool centreGiven;
};

class WarpTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(WarpTurn, KeepsEveryPixel) {
  const TurnCase c = GetParam();
  DibPtr source = Coordinates(c.width, c.height);
  // The centre (3, 11) is passed even when centreGiven is false. It must then have no effect, and
  // when it does count it may shift the turned picture but not change the result.
  bxWarpParams p = PictureParams(source.get(), BXWARP_ROTATE, {c.degrees, 3, 11, c.centreGiven ? 1 : 0});
  p.flags |= BXWARP_MASK;
  p.mask = OpaqueMask(c.width, c.height);
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  DibPtr mask(bxDibFromBitmap(p.mask, 0, 0, 0, DIB_RGB_COLORS));
  DeleteObject(p.mask);
  ASSERT_TRUE(mask);
  // Brings the angle into 0 to 359 despite the sign that % keeps: -90 becomes 270 and 450 becomes
  // 90.
  const LONG turn = (c.degrees % 360 + 360) % 360;
  const bool quarter = turn % 180 != 0;
  const LONG w = quarter ? c.height : c.width, h = quarter ? c.width : c.height;
  ASSERT_EQ(Width(result.get()), w);
  ASSERT_EQ(Height(result.get()), h);
  ASSERT_EQ(Width(mask.get()), w);
  ASSERT_EQ(Height(mask.get()), h);
  // Where pixel (x, y) of the result comes from; a positive angle turns
  // counter-clockwise on the screen.
  const auto from = [&](LONG x, LONG y) -> POINT {
    // For a 7 x 5 source turned by 90 the result is 5 x 7. Its pixel (0, 0) comes from (6, 0), the
    // old top-right corner, and (4, 6) comes from (0, 4).
    switch (turn) {
      case 90: return {c.width - 1 - y, x};
      case 180: return {c.width - 1 - x, c.height - 1 - y};
      default: return {y, c.height - 1 - x};
    }
  };
  // The source's corners, top-left first, and where each turn puts them.
  const POINT sourceCorners[] = {{0, 0}, {c.width - 1, 0}, {c.width - 1, c.height - 1}, {0, c.height - 1}};
  const POINT resultCorners[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
  // Both corner lists run clockwise from the top left, so a turn is a shift of the index. At 90
  // degrees the top-left corner moves to the bottom left, index 3; at 180 to index 2; at 270 to
  // the top right, index 1.
  const size_t shift = turn == 90 ? 3 : turn == 180 ? 2 : 1;
  for (size_t i = 0; i < 4; ++i) {
    const POINT at = resultCorners[(i + shift) % 4];
    const POINT s = SourceOf(result.get(), at.x, at.y);
    EXPECT_EQ(s.x, sourceCorners[i].x) << "corner " << i;
    EXPECT_EQ(s.y, sourceCorners[i].y) << "corner " << i;
  }
  for (LONG y = 0; y < h; ++y)
    for (LONG x = 0; x < w; ++x) {
      const POINT s = SourceOf(result.get(), x, y), expected = from(x, y);
      ASSERT_EQ(s.x, expected.x) << x << "," << y;
      ASSERT_EQ(s.y, expected.y) << x << "," << y;
      ASSERT_EQ(ValueAt(mask.get(), x, y), 0u) << x << "," << y;
    }
}

// Odd sizes have a middle pixel and even ones do not, which is where rounding about the centre
// could lose or double a row. The angles -90 and 450 cover the reduction to one turn.
INSTANTIATE_TEST_SUITE_P(
    QuarterAndHalfTurns, WarpTurn,
    testing::Values(TurnCase{100, 50, 90, false}, TurnCase{40, 80, 90, false}, TurnCase{7, 5, 90, false},
                    TurnCase{31, 17, 90, true}, TurnCase{100, 50, 180, false}, TurnCase{7, 5, 180, false},
                    TurnCase{40, 80, 180, true}, TurnCase{100, 50, 270, false}, TurnCase{7, 5, 270, true},
                    TurnCase{40, 80, -90, false}, TurnCase{31, 17, 450, false}));

TEST(WarpRotate, MaskIsTransparentOutsideTheTurnedPicture) {
  DibPtr source = Coordinates(60, 60);
  // With the angle alone given, the fourth parameter is zero and the picture turns about its own
  // middle.
  bxWarpParams p = PictureParams(source.get(), BXWARP_ROTATE, {-45});
  p.flags |= BXWARP_MASK | BXWARP_FILL;
  p.fillColor = RGB(255, 0, 255);
  p.mask = OpaqueMask(60, 60);
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  DibPtr mask(bxDibFromBitmap(p.mask, 0, 0, 0, DIB_RGB_COLORS));
  const LONG w = Width(mask.get()), h = Height(mask.get());
  // The corner pixels are 59 apart on each axis, so the diagonal spans about 83 pixels.
  ASSERT_GT(w, 80);
  for (const POINT corner : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}}) {
    EXPECT_EQ(ValueAt(mask.get(), corner.x, corner.y), 1u);
    // Magenta has red 255, while a pixel from Coordinates has red 7, so this value can only be the
    // fill.
    EXPECT_EQ(ValueAt(result.get(), corner.x, corner.y), 0x00FF00FFu);
  }
  EXPECT_EQ(ValueAt(mask.get(), w / 2, h / 2), 0u);
  EXPECT_NE(ValueAt(result.get(), w / 2, h / 2), 0x00FF00FFu);
  // The mask's opaque part is exactly where picture pixels landed.
  for (LONG y = 0; y < h; ++y)
    for (LONG x = 0; x < w; ++x)
      ASSERT_EQ(ValueAt(mask.get(), x, y) == 0, ValueAt(result.get(), x, y) != 0x00FF00FFu) << x << "," << y;
  DeleteObject(p.mask);
}

TEST(WarpSize, NegativeWidthMirrors) {
  DibPtr source = Coordinates(100, 20);
  bxWarpParams p = PictureParams(source.get(), BXWARP_SIZE, {-100, 20});
  p.referenceX = 30, p.referenceY = 5;
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 100);
  ASSERT_EQ(Height(result.get()), 20);
  for (LONG y = 0; y < 20; ++y)
    for (LONG x = 0; x < 100; ++x) {
      const POINT s = SourceOf(result.get(), x, y);
      ASSERT_EQ(s.x, 99 - x);
      ASSERT_EQ(s.y, y);
    }
  // The reference point is mirrored over the full width, 100 - 30, and not over the last pixel
  // index as the pixels are.
  EXPECT_EQ(p.referenceX, 70);
  EXPECT_EQ(p.referenceY, 5);
}

TEST(WarpSize, ScalingKeepsEndpointsAndSteps) {
  DibPtr source = Coordinates(50, 40);
  // The percentages turn 50 x 40 into 100 x 20.
  bxWarpParams p = PictureParams(source.get(), BXWARP_PERCENT, {200, 50});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 100);
  ASSERT_EQ(Height(result.get()), 20);
  LONG previous = 0;
  for (LONG x = 0; x < 100; ++x) {
    const POINT s = SourceOf(result.get(), x, 0);
    ASSERT_GE(s.x, previous);
    // Steps of at most one mean that no source column is skipped when enlarging. The position may
    // differ from x / 2 because the end pixels are matched, 99 to 49, which makes the slope
    // slightly less than a half.
    ASSERT_LE(s.x - previous, 1);
    ASSERT_LE(std::abs(s.x - x / 2), 1);
    previous = s.x;
  }
  EXPECT_EQ(SourceOf(result.get(), 99, 19).x, 49);
  EXPECT_EQ(SourceOf(result.get(), 99, 19).y, 39);
}

class WarpMirrorDepth : public testing::TestWithParam<int> {};

TEST_P(WarpMirrorDepth, MovesWholePixelsNibblesAndBits) {
  const int bits = GetParam();
  // An odd width puts the last pixel inside a byte. At 1 bit, pixel 0 in the top bit of byte 0
  // must land at pixel 36, which is bit 3 of byte 4, so copying whole bytes would not do.
  DibPtr source = Varied(bits, 37, 5);
  bxWarpParams p = PictureParams(source.get(), BXWARP_MIRROR, {1, 1});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Bits(result.get()), bits);
  for (LONG y = 0; y < 5; ++y)
    for (LONG x = 0; x < 37; ++x) ASSERT_EQ(ValueAt(result.get(), x, y), ValueAt(source.get(), 36 - x, 4 - y));
}

INSTANTIATE_TEST_SUITE_P(Depths, WarpMirrorDepth, testing::Values(1, 4, 8, 16, 24, 32));

TEST(WarpMirror, AnRlePictureIsExpandedFirst) {
  const BYTE rle[] = {4, 1, 0, 0, 2, 2, 2, 3, 0, 1};
  // The pixel data follows the 40-byte header and the four palette entries of four bytes that the
  // header announces, at offset 56.
  const size_t head = sizeof(BITMAPINFOHEADER) + 4 * 4;
  // For GMEM_FIXED memory the handle is the address itself, so the block can be handed to DibPtr
  // as a plain pointer.
  const HGLOBAL block = GlobalAlloc(GMEM_FIXED, head + sizeof rle);
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  const BITMAPINFOHEADER header{40, 4, 2, 1, 8, BI_RLE8, sizeof rle, 0, 0, 4, 0};
  std::memcpy(bytes, &header, sizeof header);
  // The palette can stay black because only the indices are compared.
  std::memset(bytes + sizeof header, 0, 16);
  std::memcpy(bytes + head, rle, sizeof rle);
  DibPtr source(bytes);
  bxWarpParams p = PictureParams(source.get(), BXWARP_MIRROR, {1, 0});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  EXPECT_EQ(static_cast<BITMAPINFOHEADER*>(result.get())->biCompression, static_cast<DWORD>(BI_RGB));
  // The rows are written mirrored: 3, 3, 2, 2 here stands for 2, 2, 3, 3 in the expanded source.
  // The bottom row reads the same both ways, so the top row alone shows the mirroring.
  const DWORD top[] = {3, 3, 2, 2}, bottom[] = {1, 1, 1, 1};
  for (LONG x = 0; x < 4; ++x) {
    EXPECT_EQ(ValueAt(result.get(), x, 0), top[x]);
    EXPECT_EQ(ValueAt(result.get(), x, 1), bottom[x]);
  }
}

TEST(WarpCrop, TakesTheRectangleAtItsOwnScale) {
  DibPtr source = Coordinates(40, 30);
  // The right and bottom edges are exclusive: 25 - 5 gives 20 columns, 17 - 7 gives 10 rows.
  bxWarpParams p = PictureParams(source.get(), BXWARP_CROP, {5, 7, 25, 17});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 20);
  ASSERT_EQ(Height(result.get()), 10);
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 20; ++x) {
      ASSERT_EQ(SourceOf(result.get(), x, y).x, x + 5);
      ASSERT_EQ(SourceOf(result.get(), x, y).y, y + 7);
    }
}

TEST(WarpCrop, ARectangleReachingPastThePictureLeavesTheRestAsFilled) {
  DibPtr source = Coordinates(40, 30);
  // Result pixel (x, y) stands for source (x - 10, y + 20). Columns below 10 and rows from 10 on
  // therefore have no source, and without a fill colour they keep the zeros of the new picture.
  bxWarpParams p = PictureParams(source.get(), BXWARP_CROP, {-10, 20, 30, 40});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 40);
  ASSERT_EQ(Height(result.get()), 20);
  EXPECT_EQ(ValueAt(result.get(), 0, 0), 0u);
  EXPECT_EQ(ValueAt(result.get(), 15, 15), 0u);
  EXPECT_EQ(SourceOf(result.get(), 10, 0).x, 0);
  EXPECT_EQ(SourceOf(result.get(), 10, 0).y, 20);
  EXPECT_EQ(SourceOf(result.get(), 39, 9).x, 29);
  EXPECT_EQ(SourceOf(result.get(), 39, 9).y, 29);
}

TEST(WarpPerspective, TheBoundingRectangleMapsOntoItself) {
  DibPtr source = Coordinates(100, 50);
  // The points run top left, top right, bottom right, bottom left. They are outer edges, so 10 to
  // 110 is 100 pixels, and the offset (10, 20) drops out of the result.
  bxWarpParams p = PictureParams(source.get(), BXWARP_PERSPECTIVE, {10, 20, 110, 20, 110, 70, 10, 70});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 100);
  ASSERT_EQ(Height(result.get()), 50);
  for (LONG y = 0; y < 50; ++y)
    for (LONG x = 0; x < 100; ++x) {
      ASSERT_EQ(SourceOf(result.get(), x, y).x, x);
      ASSERT_EQ(SourceOf(result.get(), x, y).y, y);
    }
}

TEST(WarpPerspective, ATrapezoidMapsOnlyThePixelsInside) {
  DibPtr source = Coordinates(100, 50);
  bxWarpParams p = PictureParams(source.get(), BXWARP_PERSPECTIVE, {25, 0, 75, 0, 100, 50, 0, 50});
  p.flags |= BXWARP_FILL;
  p.fillColor = RGB(0, 0, 255);
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 100);
  ASSERT_EQ(Height(result.get()), 50);
  // Blue is the first byte of a 24-bit pixel.
  EXPECT_EQ(ValueAt(result.get(), 0, 0), 0xFFu);
  EXPECT_EQ(ValueAt(result.get(), 99, 0), 0xFFu);
  EXPECT_EQ(SourceOf(result.get(), 25, 0).x, 0);
  EXPECT_EQ(SourceOf(result.get(), 25, 0).y, 0);
  // Column 50 is the axis of the trapezoid and keeps its x. The row is not compared since rows are
  // foreshortened: half way down the target is about two thirds down the source.
  EXPECT_EQ(SourceOf(result.get(), 50, 25).x, 50);
  // The left edge passes x = 0.5 on the last row; the last row maps from the picture's last.
  EXPECT_EQ(ValueAt(result.get(), 0, 49), 0xFFu);
  EXPECT_EQ(SourceOf(result.get(), 50, 49).y, 49);
}

TEST(WarpPerspective, CollinearPointsFail) {
  DibPtr source = Coordinates(10, 10);
  // All four points lie on the line y = x, so no projective mapping of a square onto them exists.
  bxWarpParams p = PictureParams(source.get(), BXWARP_PERSPECTIVE, {0, 0, 10, 10, 20, 20, 30, 30});
  EXPECT_FALSE(warpImageWithMask(&p));
  EXPECT_EQ(p.picture, source.get());
}

TEST(WarpQuad, ADegenerateQuadrilateralFails) {
  // With a height of one, the top and bottom corners fall on the same row and the quadrilateral
  // has no area.
  DibPtr source = Coordinates(10, 1);
  bxWarpParams p = PictureParams(source.get(), BXWARP_MIRROR, {1, 0});
  EXPECT_FALSE(warpImageWithMask(&p));
  EXPECT_EQ(p.picture, source.get());
}

TEST(WarpParams, RefusesWhatItCannotDo) {
  DibPtr source = Coordinates(10, 10);
  struct Case {
    const char* name;
    DWORD flags;
    LONG mode;
    LONG_PTR a, b;
  };
  // The rows that test a mode or a parameter share the flags 0x5, so that the refusal comes from
  // the value named.
  const Case cases[] = {
      {"flags 0x3", 0x3, BXWARP_SIZE, 5, 5},       {"flags 0x1", 0x1, BXWARP_SIZE, 5, 5},
      {"flags 0x7", 0x7, BXWARP_SIZE, 5, 5},       {"flags 0x1D", 0x1D, BXWARP_SIZE, 5, 5},
      {"mode 0", 0x5, 0, 5, 5},                     {"mode 8", 0x5, 8, 5, 5},
      {"zero width", 0x5, BXWARP_SIZE, 0, 5},       {"zero percent", 0x5, BXWARP_PERCENT, 100, 0},
      {"empty crop", 0x5, BXWARP_CROP, 5, 5},       {"too large", 0x5, BXWARP_SIZE, 9000, 5},
      {"no custom function", 0x5, BXWARP_CUSTOM, 0, 5},
  };
  for (const Case& c : cases) {
    // The two trailing fives complete the crop rectangle: with a and b at 5 its right edge equals
    // its left.
    bxWarpParams p = PictureParams(source.get(), c.mode, {c.a, c.b, 5, 5});
    p.flags = c.flags;
    EXPECT_FALSE(warpImageWithMask(&p)) << c.name;
    EXPECT_EQ(p.picture, source.get()) << c.name;
  }
  EXPECT_FALSE(warpImageWithMask(nullptr));
  bxWarpParams invalid = PictureParams(nullptr, BXWARP_SIZE, {5, 5});
  EXPECT_FALSE(warpImageWithMask(&invalid));
}

TEST(WarpParams, AMaskOfAnotherSizeFails) {
  DibPtr source = Coordinates(10, 10);
  bxWarpParams p = PictureParams(source.get(), BXWARP_MIRROR, {1, 0});
  p.flags |= BXWARP_MASK;
  // One move addresses both picture and mask, so their sizes must agree; a single extra row is
  // enough to refuse.
  p.mask = OpaqueMask(10, 11);
  EXPECT_FALSE(warpImageWithMask(&p));
  EXPECT_EQ(p.picture, source.get());
  DeleteObject(p.mask);
}

BOOL TwoMoves(bxWarpBatchProc batch, void* context, bxWarpParams*) {
  // Each move gives the source first, then the target. The third has a source outside the picture
  // and the fourth has both ends outside; they are skipped without failing the batch.
  const bxPixelMove moves[] = {{3, 4, 0, 0}, {9, 9, 5, 2}, {-1, 0, 1, 1}, {0, 0, 99, 99}};
  return batch(context, moves, 4);
}

BOOL Refuses(bxWarpBatchProc, void*, bxWarpParams*) { return FALSE; }

TEST(WarpCustom, TheCallersMovesAreAppliedAndMovesOutsideSkipped) {
  DibPtr source = Coordinates(10, 10);
  // The function is followed by the size of the result, 6 x 3, which the library cannot work out
  // for itself.
  bxWarpParams p = PictureParams(source.get(), BXWARP_CUSTOM, {reinterpret_cast<LONG_PTR>(&TwoMoves), 6, 3});
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  ASSERT_EQ(Width(result.get()), 6);
  EXPECT_EQ(SourceOf(result.get(), 0, 0).x, 3);
  EXPECT_EQ(SourceOf(result.get(), 0, 0).y, 4);
  EXPECT_EQ(SourceOf(result.get(), 5, 2).x, 9);
  EXPECT_EQ(ValueAt(result.get(), 1, 1), 0u);

  bxWarpParams refused = PictureParams(source.get(), BXWARP_CUSTOM, {reinterpret_cast<LONG_PTR>(&Refuses), 6, 3});
  EXPECT_FALSE(warpImageWithMask(&refused));
  EXPECT_EQ(refused.picture, source.get());
}

TEST(WarpFill, PalettePicturesFillWithTheNearestEntry) {
  DibPtr source(bxCreateDib(8, 4, 4));
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(source.get()));
  for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{static_cast<BYTE>(i), 0, 0, 0};
  // Entries are blue, green, red. Entry 7 differs from the fill colour by 2, 10 and 3, while the
  // other entries have no green at all and are at least 190 away.
  table[7] = RGBQUAD{0, 200, 10, 0};
  // The source holds index 0 throughout, so a 7 in the result can only come from the fill.
  std::memset(bxDibXY(source.get(), 0, 0), 0, 16);
  bxWarpParams p = PictureParams(source.get(), BXWARP_ROTATE, {45});
  p.flags |= BXWARP_FILL;
  p.fillColor = RGB(12, 190, 3);
  ASSERT_TRUE(warpImageWithMask(&p));
  DibPtr result(p.picture);
  EXPECT_EQ(ValueAt(result.get(), 0, 0), 7u);
}

TEST(WarpBitmap, BitmapAndMaskComeBackAsBitmapsAndOldOnesAreDeleted) {
  DibPtr source = Coordinates(30, 20);
  HBITMAP bitmap = bxBitmapFromDibEx(0, source.get(), 0, DIB_RGB_COLORS);
  ASSERT_TRUE(bitmap);
  bxWarpParams p{};
  p.bitmap = bitmap;
  p.mask = OpaqueMask(30, 20);
  // The call overwrites the field, so the old handle is kept to ask about it afterwards.
  const HBITMAP oldMask = p.mask;
  p.flags = BXWARP_IN_BITMAP | BXWARP_OUT_BITMAP | BXWARP_MASK | BXWARP_DELETE_BITMAP | BXWARP_DELETE_MASK;
  p.mode = BXWARP_MIRROR;
  p.parameters[0] = 1;
  ASSERT_TRUE(warpImageWithMask(&p));
  EXPECT_NE(p.bitmap, bitmap);
  // GetObjectType gives 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetObjectType(oldMask), 0u);
  // Reading back at 24 bits gives the byte layout SourceOf needs, whatever depth the bitmap has.
  DibPtr back(bxDibFromBitmap(p.bitmap, 0, 24, 0, DIB_RGB_COLORS));
  ASSERT_TRUE(back);
  ASSERT_EQ(Width(back.get()), 30);
  EXPECT_EQ(SourceOf(back.get(), 0, 0).x, 29);
  EXPECT_EQ(SourceOf(back.get(), 29, 19).x, 0);
  EXPECT_EQ(SourceOf(back.get(), 29, 19).y, 19);
  BITMAP info{};
  ASSERT_TRUE(GetObject(p.mask, sizeof info, &info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(info.bmWidth, 30);
  DeleteObject(p.bitmap);
  DeleteObject(p.mask);
}

}  // namespace
