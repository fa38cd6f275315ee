#include "effects/apply_effect.h"
#include "effects/runtime_rand.h"

#include <qndul50/dib.h>
#include <qndul50/dibclass.h>
#include <qndul50/effects.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using qnd::effects::ApplyToCopy;
using qnd::effects::Params;

struct DibFree {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using DibPtr = std::unique_ptr<void, DibFree>;

// Channels in pixel order: blue, green, red.
using Pixel = std::array<int, 3>;

// A 24-bit picture from rows listed bottom-up.
DibPtr Picture(const std::vector<std::vector<Pixel>>& rows) {
  const LONG height = static_cast<LONG>(rows.size()), width = static_cast<LONG>(rows[0].size());
  DibPtr dib(bxCreateDib(24, width, height));
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      BYTE* p = bxDibXY(dib.get(), x, y);
      for (size_t ch = 0; ch < 3; ++ch) p[ch] = static_cast<BYTE>(rows[y][x][ch]);
    }
  return dib;
}

DibPtr Uniform(LONG width, LONG height, Pixel value) {
  return Picture(std::vector<std::vector<Pixel>>(height, std::vector<Pixel>(width, value)));
}

Pixel At(void* dib, LONG x, LONG y) {
  const BYTE* p = bxDibXY(dib, x, y);
  return {p[0], p[1], p[2]};
}

DibPtr Copy(void* dib) { return DibPtr(bxCopyDib(dib)); }

// Applies the effect to a copy of `source` and returns it.
DibPtr Apply(void* source, LONG type, Params params = {}, const RECT* area = nullptr) {
  DibPtr target = Copy(source);
  EXPECT_TRUE(ApplyToCopy(source, target.get(), area, type, params));
  return target;
}

bool SamePixels(void* a, void* b) {
  const auto* h = static_cast<const BITMAPINFOHEADER*>(a);
  return std::memcmp(bxDibXY(a, 0, 0), bxDibXY(b, 0, 0), h->biSizeImage) == 0;
}

// 3 x 3, rows bottom-up. Blue: corners sum 200, edges sum 120, centre 60;
// green the same with centre 10; red 0.
DibPtr KernelFixture() {
  return Picture({{{30, 30, 0}, {10, 10, 0}, {40, 40, 0}},
                  {{20, 20, 0}, {60, 10, 0}, {40, 40, 0}},
                  {{60, 60, 0}, {50, 50, 0}, {70, 70, 0}}});
}

struct KernelCase {
  LONG kind;
  Pixel centre;
};

class ConvolutionKernel : public testing::TestWithParam<KernelCase> {};

TEST_P(ConvolutionKernel, CentreMatchesTheHandSum) {
  DibPtr source = KernelFixture();
  DibPtr result = Apply(source.get(), BXFX_CONVOLVE, {GetParam().kind, 0, 0, 0});
  EXPECT_EQ(At(result.get(), 1, 1), GetParam().centre);
}

// Sums: k(corner) * 200 + k(edge) * 120 + k(centre) * 60 for blue (10 for
// green), divided when the divisor is above 1, the bias added, clamped.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConvolutionKernel,
    testing::Values(KernelCase{0, {73, 0, 0}}, KernelCase{1, {130, 0, 0}}, KernelCase{2, {255, 11, 1}},
                    KernelCase{3, {43, 31, 1}}, KernelCase{4, {45, 35, 1}}, KernelCase{5, {43, 37, 1}},
                    KernelCase{6, {81, 0, 1}}, KernelCase{7, {221, 0, 1}}, KernelCase{8, {0, 81, 1}},
                    KernelCase{9, {0, 241, 1}}, KernelCase{10, {201, 1, 1}}, KernelCase{11, {69, 64, 1}}));

TEST(Convolution, KindsBeyondTheTableLeaveTheCopy) {
  DibPtr source = KernelFixture();
  for (LONG kind : {-1, 12, 100}) {
    DibPtr result = Apply(source.get(), BXFX_CONVOLVE, {kind, 0, 0, 0});
    EXPECT_TRUE(SamePixels(result.get(), source.get())) << kind;
  }
}

TEST(Emboss, CentresMatchTheHandSums) {
  DibPtr source = KernelFixture();
  // 2 x 2, direction 0: (1 0 / 0 -1) over rows y - 1 and y, columns x - 1 and x.
  DibPtr two = Apply(source.get(), BXFX_EMBOSS, {2, 0, 100, 0});
  EXPECT_EQ(At(two.get(), 1, 1), (Pixel{30 - 60 + 100, 30 - 10 + 100, 100}));
  // 3 x 3, direction 0, doubled: (30 + 10) + (20 - 40) - (50 + 70) = -100.
  DibPtr three = Apply(source.get(), BXFX_EMBOSS, {3, 0, 250, 0});
  EXPECT_EQ(At(three.get(), 1, 1), (Pixel{50, 50, 250}));
  // 3 x 3, direction 3: columns right minus left, doubled: (40 + 40 + 70) - (30 + 20 + 60) = 40.
  DibPtr east = Apply(source.get(), BXFX_EMBOSS, {3, 3, 0, 0});
  EXPECT_EQ(At(east.get(), 1, 1), (Pixel{80, 80, 0}));
}

TEST(Emboss, EveryKernelOfAFlatPictureGivesTheBias) {
  DibPtr flat = Uniform(7, 7, {90, 90, 90});
  for (LONG size = 2; size <= 5; ++size)
    for (LONG direction = 0; direction < 4; ++direction) {
      DibPtr result = Apply(flat.get(), BXFX_EMBOSS, {size, direction, 33, 0});
      EXPECT_EQ(At(result.get(), 3, 3), (Pixel{33, 33, 33})) << size << "/" << direction;
    }
}

TEST(BoxBlur, CentreIsTheMeanOfTheFiveByFiveWindow) {
  std::vector<std::vector<Pixel>> rows(5, std::vector<Pixel>(5));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) rows[y][x] = {10 * x + y, x == 2 && y == 2 ? 255 : 0, 77};
  DibPtr source = Picture(rows);
  DibPtr result = Apply(source.get(), BXFX_BLUR);
  // Blue: (5 x 100 + 5 x 10) / 25 = 22; green: 255 / 25 = 10.
  EXPECT_EQ(At(result.get(), 2, 2), (Pixel{22, 10, 77}));
}

TEST(Convolution, PureBlackPixelsStayBlack) {
  DibPtr source = Uniform(5, 5, {200, 200, 200});
  std::memset(bxDibXY(source.get(), 2, 2), 0, 3);
  for (LONG type : {BXFX_CONVOLVE, BXFX_BLUR}) {
    DibPtr result = Apply(source.get(), type, {7, 0, 0, 0});
    EXPECT_EQ(At(result.get(), 2, 2), (Pixel{0, 0, 0}));
    EXPECT_NE(At(result.get(), 2, 1), (Pixel{0, 0, 0}));
  }
}

TEST(Colorize, BlendsByTheBlueIntensity) {
  DibPtr source = Uniform(2, 2, {100, 7, 9});
  struct Case {
    COLORREF first, second;
    Pixel expected;
  };
  const Case cases[] = {
      // Red to blue: blue = 255 x 155 / 255, red = 255 x 100 / 255.
      {RGB(255, 0, 0), RGB(0, 0, 255), {155, 0, 100}},
      // Black second colour: each channel scaled by 100 / 255, rounded.
      {RGB(200, 100, 50), RGB(0, 0, 0), {20, 39, 78}},
      {RGB(255, 255, 255), RGB(0, 0, 0), {100, 100, 100}},
  };
  for (const Case& c : cases) {
    DibPtr result = Apply(source.get(), BXFX_COLORIZE, {static_cast<LONG>(c.first), c.second, 0, 0});
    EXPECT_EQ(At(result.get(), 1, 1), c.expected);
  }
}

TEST(Invert, TwiceRestoresThePicture) {
  DibPtr source = KernelFixture();
  DibPtr once = Apply(source.get(), BXFX_INVERT);
  EXPECT_EQ(At(once.get(), 1, 1), (Pixel{195, 245, 255}));
  DibPtr twice = Apply(once.get(), BXFX_INVERT);
  EXPECT_TRUE(SamePixels(twice.get(), source.get()));
}

TEST(Solarize, InvertsOnlyTheUpperHalf) {
  DibPtr source = Uniform(1, 1, {127, 128, 200});
  DibPtr result = Apply(source.get(), BXFX_SOLARIZE);
  EXPECT_EQ(At(result.get(), 0, 0), (Pixel{127, 127, 55}));
}

TEST(RankFilters, CentresOfTheFixture) {
  DibPtr source = KernelFixture();
  EXPECT_EQ(At(Apply(source.get(), BXFX_MINMAX, {3, 0, 0, 0}).get(), 1, 1), (Pixel{10, 10, 0}));
  EXPECT_EQ(At(Apply(source.get(), BXFX_MINMAX, {3, 1, 0, 0}).get(), 1, 1), (Pixel{70, 70, 0}));
  // Blue sorted 70 60 60 50 40 40 30 20 10, green 70 60 50 40 40 30 20 10 10: element 4.
  EXPECT_EQ(At(Apply(source.get(), BXFX_MEDIAN, {3, 0, 0, 0}).get(), 1, 1), (Pixel{40, 40, 0}));
  // 2 x 2 from one row below and one column left: 60 30 20 10 and 30 20 10 10, element 2.
  EXPECT_EQ(At(Apply(source.get(), BXFX_MEDIAN, {2, 0, 0, 0}).get(), 1, 1), (Pixel{20, 10, 0}));
  // At the corner the window repeats the edge: 30 10 20 and 60 in the 2 x 2 around (0, 0).
  EXPECT_EQ(At(Apply(source.get(), BXFX_MINMAX, {3, 1, 0, 0}).get(), 0, 0), (Pixel{60, 30, 0}));
}

TEST(RankFilters, WindowOfOneCopies) {
  DibPtr source = KernelFixture();
  for (LONG type : {BXFX_MINMAX, BXFX_MEDIAN})
    EXPECT_TRUE(SamePixels(Apply(source.get(), type, {1, 0, 0, 0}).get(), source.get()));
}

struct ToneCase {
  LONG contrast, brightness, shape, gamma;
  int in, out;
};

class ToneCurve : public testing::TestWithParam<ToneCase> {};

TEST_P(ToneCurve, TableEntry) {
  const ToneCase c = GetParam();
  DibPtr source = Uniform(1, 1, {c.in, c.in, c.in});
  DibPtr result = Apply(source.get(), BXFX_TONECURVE, {c.contrast, c.brightness, c.shape, c.gamma});
  EXPECT_EQ(At(result.get(), 0, 0)[0], c.out);
}

// Contrast 50 and brightness 50 span start 1 to end 255 (t = 127 / 254 at 128);
// contrast 0 and brightness 0 reach end 510, so the high output is 128.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ToneCurve,
    testing::Values(ToneCase{50, 50, 0, 100, 128, 128}, ToneCase{50, 50, 0, 100, 0, 0},
                    ToneCase{50, 50, 0, 100, 255, 255}, ToneCase{50, 50, 0, 200, 128, 180},
                    ToneCase{50, 50, 1, 0, 128, 128}, ToneCase{50, 50, 2, 0, 128, 64}, ToneCase{50, 50, 3, 0, 128, 32},
                    ToneCase{50, 50, 4, 0, 128, 149}, ToneCase{50, 50, 5, 0, 128, 180},
                    ToneCase{50, 50, 6, 0, 128, 202}, ToneCase{50, 50, 7, 0, 128, 0}, ToneCase{0, 0, 1, 0, 255, 128},
                    ToneCase{0, 0, 1, 0, 100, 50}, ToneCase{100, 50, 1, 0, 200, 255}));

TEST(Area, AllZerosIsTheWholePictureAndOtherRectanglesAreClipped) {
  DibPtr source = Uniform(4, 4, {10, 20, 30});
  const RECT zero{0, 0, 0, 0};
  DibPtr whole = Apply(source.get(), BXFX_INVERT, {}, &zero);
  EXPECT_EQ(At(whole.get(), 3, 3), (Pixel{245, 235, 225}));
  const RECT past{-5, 2, 10, 10};
  DibPtr clipped = Apply(source.get(), BXFX_INVERT, {}, &past);
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 4; ++x)
      EXPECT_EQ(At(clipped.get(), x, y), (y >= 2 ? Pixel{245, 235, 225} : Pixel{10, 20, 30})) << x << "," << y;
  const RECT outside{10, 10, 20, 20};
  EXPECT_TRUE(SamePixels(Apply(source.get(), BXFX_INVERT, {}, &outside).get(), source.get()));
}

TEST(Source, OnlyUncompressed24BitPicturesAreFiltered) {
  DibPtr source(bxCreateDib(16, 4, 4));
  DibPtr target = Copy(source.get());
  EXPECT_FALSE(ApplyToCopy(source.get(), target.get(), nullptr, BXFX_INVERT, {}));
  EXPECT_TRUE(SamePixels(target.get(), source.get()));
}

// A picture whose blue is x and green is y, to read back where pixels came from.
DibPtr Coordinates(LONG width, LONG height) {
  std::vector<std::vector<Pixel>> rows(height, std::vector<Pixel>(width));
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) rows[y][x] = {x, y, 99};
  return Picture(rows);
}

TEST(Distort, MosaicAndShiftSampleAsComputed) {
  DibPtr source = Coordinates(9, 9);
  EXPECT_TRUE(SamePixels(Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_MOSAIC, 1, 0, 0}).get(), source.get()));
  DibPtr mosaic = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_MOSAIC, 4, 0, 0});
  EXPECT_EQ(At(mosaic.get(), 7, 5), (Pixel{4, 4, 99}));
  EXPECT_EQ(At(mosaic.get(), 8, 8), (Pixel{8, 8, 99}));
  // x' = x + (x mod 3) - 1.
  DibPtr shift = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_SHIFT, 3, 0, 0});
  EXPECT_EQ(At(shift.get(), 5, 2), (Pixel{6, 2, 99}));
  EXPECT_EQ(At(shift.get(), 0, 2), (Pixel{0, 2, 99}));
}

TEST(Distort, DivisorsOfZeroLeaveTheCopy) {
  DibPtr source = Coordinates(6, 6);
  const Params cases[] = {{BXFX_DISTORT_MOSAIC, 0, 0, 0},      {BXFX_DISTORT_JITTER, 0, 0, 0},
                          {BXFX_DISTORT_SHIFT, 0, 0, 0},       {BXFX_DISTORT_POLARMOSAIC, 5, 0, 0},
                          {BXFX_DISTORT_RANDOMTILES, 1, 3, 0}, {BXFX_DISTORT_BEVEL, 40, 60, 4},
                          {99, 1, 1, 1}};
  for (const Params& p : cases)
    EXPECT_TRUE(SamePixels(Apply(source.get(), BXFX_DISTORT, p).get(), source.get())) << p.kind;
  const RECT column{2, 0, 2, 5};
  DibPtr waves = Copy(source.get());
  EXPECT_TRUE(ApplyToCopy(source.get(), waves.get(), &column, BXFX_DISTORT, {BXFX_DISTORT_WAVES, 0x0301, 0, 0}));
  EXPECT_TRUE(SamePixels(waves.get(), source.get()));
}

TEST(Distort, JitterDrawsThreeRandomsPerOffset) {
  DibPtr source = Coordinates(5, 5);
  qnd::effects::RuntimeRand().seed(1);
  DibPtr result = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_JITTER, 4, 0, 0});
  qnd::dib::CrtRand rand(1);
  const auto mean = [&rand] { return (rand.next() + rand.next() + rand.next()) / 3; };
  const int j = mean(), k = mean();
  EXPECT_EQ(At(result.get(), 0, 0), (Pixel{std::clamp(j % 4 - 2, 0, 4), std::clamp(k % 4 - 2, 0, 4), 99}));
}

TEST(Distort, RandomTilesWithOneRunOffsetEveryPixelAlike) {
  DibPtr source = Coordinates(8, 8);
  qnd::effects::RuntimeRand().seed(1);
  // Runs longer than the picture: one column offset (41 mod 6 - 3 = 2) and one row offset (18467 mod 6 - 3 = 2).
  DibPtr result = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_RANDOMTILES, 100, 100, 3});
  EXPECT_EQ(At(result.get(), 1, 3), (Pixel{3, 5, 99}));
  EXPECT_EQ(At(result.get(), 7, 7), (Pixel{7, 7, 99}));
}

TEST(Distort, MeltWithoutAmountKeepsPixelsInPlace) {
  DibPtr source = Coordinates(12, 6);
  EXPECT_TRUE(SamePixels(Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_MELT, 0, 0, 0}).get(), source.get()));
  // The radial form goes through polar coordinates, which truncate to within a pixel.
  DibPtr radial = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_RADIALMELT, 0, 0, 0});
  for (LONG y = 0; y < 6; ++y)
    for (LONG x = 0; x < 12; ++x) {
      const Pixel p = At(radial.get(), x, y);
      EXPECT_LE(std::abs(p[0] - x), 1);
      EXPECT_LE(std::abs(p[1] - y), 1);
    }
}

TEST(Distort, MeltOnAPictureNarrowerThanTheBlendTakesPixelsFromTheirColumn) {
  DibPtr source = Coordinates(5, 40);
  DibPtr result = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_MELT, 60, 0, 0});
  for (LONG y = 0; y < 40; ++y)
    for (LONG x = 0; x < 5; ++x) {
      EXPECT_EQ(At(result.get(), x, y)[0], x);
      EXPECT_GE(At(result.get(), x, y)[1], y);
    }
}

TEST(Distort, ModeFilterTakesTheLowestMostFrequentValue) {
  std::vector<std::vector<Pixel>> rows(5, std::vector<Pixel>(5, Pixel{9, 9, 9}));
  rows[1][1] = rows[1][2] = rows[2][1] = rows[2][2] = {5, 3, 200};
  rows[3][3] = rows[3][2] = {7, 3, 200};
  rows[2][3] = {7, 3, 201};
  DibPtr source = Picture(rows);
  DibPtr result = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_MODE, 1, 0, 0});
  // Around (2, 2): blue 5 x4, 7 x3, 9 x2; green 3 x7; red 200 x6.
  EXPECT_EQ(At(result.get(), 2, 2), (Pixel{5, 3, 200}));
  // Around (3, 3): blue 9 x5 and 7 x3; tie rules do not arise; edges stay as copied.
  EXPECT_EQ(At(result.get(), 3, 3)[0], 9);
  EXPECT_EQ(At(result.get(), 4, 4), (Pixel{9, 9, 9}));
  EXPECT_EQ(At(result.get(), 0, 2), (Pixel{9, 9, 9}));
  // Equally frequent values give the lowest.
  DibPtr tie = Picture({{{1, 0, 0}, {2, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {1, 0, 0}, {3, 0, 0}}});
  EXPECT_EQ(At(Apply(tie.get(), BXFX_DISTORT, {BXFX_DISTORT_MODE, 1, 0, 0}).get(), 1, 1)[0], 1);
}

TEST(Distort, BevelBandsFollowTheDiagonals) {
  DibPtr source = Uniform(10, 10, {100, 100, 100});
  // Size 40: bands 2 wide and high; direction 0 with 60: bottom -60, left -30, right +30, top +60.
  DibPtr result = Apply(source.get(), BXFX_DISTORT, {BXFX_DISTORT_BEVEL, 40, 60, 0});
  EXPECT_EQ(At(result.get(), 5, 0), (Pixel{40, 40, 40}));
  EXPECT_EQ(At(result.get(), 0, 5), (Pixel{70, 70, 70}));
  EXPECT_EQ(At(result.get(), 9, 5), (Pixel{130, 130, 130}));
  EXPECT_EQ(At(result.get(), 5, 9), (Pixel{160, 160, 160}));
  EXPECT_EQ(At(result.get(), 5, 5), (Pixel{100, 100, 100}));
}

TEST(PatternOverlay, BuiltInAndCallerPatterns) {
  DibPtr source = Uniform(20, 10, {100, 100, 100});
  const LONG strength100offset128 = 100 | (128 << 16);
  DibPtr checks = Apply(source.get(), BXFX_PATTERN, {2, 0, 0, strength100offset128});
  EXPECT_EQ(At(checks.get(), 0, 0), (Pixel{36, 36, 36}));
  EXPECT_EQ(At(checks.get(), 8, 0), (Pixel{164, 164, 164}));
  EXPECT_EQ(At(checks.get(), 17, 9), (Pixel{164, 164, 164}));
  // Ramp: column 15 is 0, column 16 repeats column 0 (232); half strength.
  DibPtr ramp = Apply(source.get(), BXFX_PATTERN, {1, 0, 0, 50});
  EXPECT_EQ(At(ramp.get(), 15, 0), (Pixel{100, 100, 100}));
  EXPECT_EQ(At(ramp.get(), 16, 0), (Pixel{216, 216, 216}));
  // Bands: row 3 is 112.
  DibPtr bands = Apply(source.get(), BXFX_PATTERN, {0, 0, 0, 100 | (100 << 16)});
  EXPECT_EQ(At(bands.get(), 5, 3), (Pixel{112, 112, 112}));
  // A caller's 3 x 2 pattern, rows padded to 4 bytes.
  const BYTE own[] = {10, 20, 30, 0, 40, 50, 60, 0};
  DibPtr mine = Apply(source.get(), BXFX_PATTERN, {-1, reinterpret_cast<LONG_PTR>(own), 3 | (2 << 16), 100});
  EXPECT_EQ(At(mine.get(), 4, 1), (Pixel{150, 150, 150}));
  EXPECT_EQ(At(mine.get(), 3, 2), (Pixel{110, 110, 110}));
  EXPECT_TRUE(SamePixels(Apply(source.get(), BXFX_PATTERN, {3, 0, 0, 100}).get(), source.get()));
  EXPECT_TRUE(SamePixels(Apply(source.get(), BXFX_PATTERN, {-1, 0, 3 | (2 << 16), 100}).get(), source.get()));
}

// A bxCDib holding (and owning) the picture.
void Hold(bxCDib& object, DibPtr picture) {
  ASSERT_TRUE(object.Attach(GlobalHandle(picture.release()), 0));
}

TEST(ApplyDibEffect, TargetIsTheFilteredCopy) {
  bxCDib source, target;
  Hold(source, KernelFixture());
  Hold(target, Uniform(50, 50, {1, 2, 3}));
  const RECT whole{0, 0, 0, 0};
  EXPECT_TRUE(bxApplyDibEffect(&source, &target, &whole, BXFX_INVERT, 0, 0, 0, 0));
  EXPECT_EQ(target.GetDimensions().cx, 3);
  EXPECT_EQ(At(target.GetDib(), 1, 1), (Pixel{195, 245, 255}));
  EXPECT_EQ(At(source.GetDib(), 1, 1), (Pixel{60, 10, 0}));
  // Types without an effect leave an unchanged copy and succeed.
  EXPECT_TRUE(bxApplyDibEffect(&source, &target, nullptr, 12, 0, 0, 0, 0));
  EXPECT_TRUE(target == source);
}

TEST(ApplyDibEffect, A16BitSourceGivesFalseAndAnUnchangedCopy) {
  bxCDib source, target;
  DibPtr picture(bxCreateDib(16, 4, 4));
  std::memset(bxDibXY(picture.get(), 0, 0), 0x5A, 32);
  Hold(source, std::move(picture));
  EXPECT_FALSE(bxApplyDibEffect(&source, &target, nullptr, BXFX_INVERT, 0, 0, 0, 0));
  EXPECT_TRUE(target == source);
}

TEST(ApplyDibEffect, AnEmptySourceEmptiesTheTarget) {
  bxCDib source, target;
  Hold(target, Uniform(2, 2, {1, 2, 3}));
  EXPECT_FALSE(bxApplyDibEffect(&source, &target, nullptr, BXFX_INVERT, 0, 0, 0, 0));
  EXPECT_FALSE(target.GetHandle());
  EXPECT_FALSE(bxApplyDibEffect(nullptr, &target, nullptr, BXFX_INVERT, 0, 0, 0, 0));
}

TEST(ApplyDibEffect, OneObjectAsSourceAndTargetFiltersFromTheOriginal) {
  bxCDib both;
  Hold(both, KernelFixture());
  DibPtr original = KernelFixture();
  ASSERT_TRUE(bxApplyDibEffect(&both, &both, nullptr, BXFX_BLUR, 0, 0, 0, 0));
  DibPtr expected = Apply(original.get(), BXFX_BLUR);
  EXPECT_TRUE(SamePixels(both.GetDib(), expected.get()));
}

}  // namespace
