/*
 * Checks the arithmetic that moves, sizes and turns objects during a show, mostly against tables
 * of literal results. An effect code holds a direction in its low byte and a family above it, and
 * most rectangle tests go through Step(), which works out one step from a fixed final rectangle.
 * The remaining tests cover pivot points, codes built from motion flags, movement along a path and
 * the packed form of rotations.
 */
#include <gtest/gtest.h>

#include <platform/core.h>
#include <platform/rect.h>

#include <tuple>

#include "render/outline.h"
#include "show/effects.h"

namespace {

constexpr RECT kSlide{0, 0, 640, 480};
constexpr RECT kFinal{100, 100, 200, 150};

// Works on its own copy of the final rectangle and a freshly seeded generator, so calls do not
// influence each other. Pass out to see the code the function returns.
RECT Step(LONG code, LONG n, LONG d, LONG* out = nullptr, RECT f = kFinal) {
  qnd::dib::CrtRand rand(1);
  const LONG result = shwEffectRects(code, n, d, &f, &kSlide, rand);
  if (out != nullptr) *out = result;
  return f;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace

TEST(EffectRects, EndStepsAndTheNothingCodeLeaveTheRectangle) {
  for (auto [code, n, d] : {std::tuple{2L, 10L, 10L}, {2L, 11L, 10L}, {9L, 3L, 10L}}) {
    LONG out = 0;
    EXPECT_TRUE(Same(Step(code, n, d, &out), kFinal)) << code << " " << n << "/" << d;
    EXPECT_EQ(out, code);
  }
}

TEST(EffectRects, StartPositionsByDirection) {
  struct Case {
    LONG code;
    RECT start;
  };
  // The final rectangle is 100 by 50, so a start above the slide has its top at -50. The centred
  // start of code 8 is (640 - 100) / 2 = 270 and (480 - 50) / 2 = 215.
  const Case cases[] = {
      {0, {100, -50, 200, 0}},    {1, {-100, -50, 0, 0}},     {2, {-100, 100, 0, 150}},
      {3, {-100, 480, 0, 530}},   {4, {100, 480, 200, 530}},  {5, {640, 480, 740, 530}},
      {6, {640, 100, 740, 150}},  {7, {640, -50, 740, 0}},    {8, {270, 215, 370, 265}},
      {10, {0, 0, 100, 50}},      {12, {270, 215, 370, 265}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Same(Step(c.code, 0, 10), c.start)) << c.code;
    // A negative step counts as step 0; d <= 0 as d = 1.
    EXPECT_TRUE(Same(Step(c.code, -5, 10), c.start)) << c.code;
    EXPECT_TRUE(Same(Step(c.code, -1, 0), c.start)) << c.code;
  }
  const RECT half = Step(2, 5, 10);
  // From the left the edge travels from -100 to 100, so halfway it stands at 0.
  EXPECT_TRUE(Same(half, {0, 100, 100, 150}));
}

TEST(EffectRects, GrowInPlaceFromTheCentre) {
  EXPECT_TRUE(Same(Step(0x109, 0, 10), {150, 125, 151, 126}));
  // Half of 100 by 50 is 50 by 25 about the centre (150, 125). Half of 25 rounds down to 12, so
  // the top is 113 and the bottom 138.
  EXPECT_TRUE(Same(Step(0x109, 5, 10), {125, 113, 175, 138}));
  RECT flat{100, 100, 200, 100};
  // The one-pixel minimum applies to the width here, but a rectangle without height stays without
  // height.
  EXPECT_TRUE(Same(Step(0x109, 0, 10, nullptr, flat), {150, 100, 151, 100}));
}

TEST(EffectRects, StretchAtHalfIsTheUnionOfStartAndFinal) {
  EXPECT_TRUE(Same(Step(0x202, 5, 10), {-100, 100, 200, 150}));
  EXPECT_TRUE(Same(Step(0x202, 0, 10), {-100, 100, 0, 150}));
}

TEST(EffectRects, ReboundOvershootsAndBounceMirrorsBack) {
  // From the left the start offset is -200: an eighth of it past F at t = 3/4.
  EXPECT_TRUE(Same(Step(0x302, 3, 4), {125, 100, 225, 150}));
  // The bounce takes the same 25 pixels back towards the start: 100 - 25 = 75.
  EXPECT_TRUE(Same(Step(0x502, 3, 4), {75, 100, 175, 150}));
  // The big rebound passes F at t = 1/4.
  EXPECT_TRUE(Same(Step(0x402, 1, 4), {100, 100, 200, 150}));
}

TEST(EffectRects, VaryTurnsOnceAndRandomFamiliesDrawFromTheGenerator) {
  LONG out = 0;
  Step(0x4707, 1, 10, &out);
  EXPECT_EQ(out, 0x700);
  // The returned code is fed into the next step, as a running effect does. Without the 0x4000 bit
  // it comes back unchanged, so the turn happens once.
  Step(out, 1, 10, &out);
  EXPECT_EQ(out, 0x700);

  qnd::dib::CrtRand rand(7);
  // A second generator with the same seed predicts each draw. The loop below would fall out of
  // step if the settled code had drawn a number as well.
  qnd::dib::CrtRand expected(7);
  RECT f = kFinal;
  const LONG once = shwEffectRects(0x4800, 1, 10, &f, &kSlide, rand);
  EXPECT_EQ(once, MulDiv(8, expected.next(), 0x7FFF) | 0x800);
  f = kFinal;
  EXPECT_EQ(shwEffectRects(once, 1, 10, &f, &kSlide, rand), once);
  for (int i = 0; i < 3; ++i) {
    f = kFinal;
    EXPECT_EQ(shwEffectRects(0x900, 1, 10, &f, &kSlide, rand), MulDiv(8, expected.next(), 0x7FFF) | 0x900);
  }
}

TEST(EffectPoint, PivotsUseTheLastPixel) {
  const RECT r{10, 20, 21, 31};
  // Pivots run anticlockwise from the top middle, with 8 as the centre. The last pixel is (20,
  // 30), so the centre is (15, 25).
  const POINT expected[] = {{15, 20}, {10, 20}, {10, 25}, {10, 30}, {15, 30}, {20, 30}, {20, 25}, {20, 20}, {15, 25}};
  for (LONG pivot = 0; pivot < 9; ++pivot) {
    POINT p{};
    EXPECT_EQ(shwEffectPoint(&r, pivot, &p), expected[pivot].x);
    EXPECT_EQ(p.x, expected[pivot].x);
    EXPECT_EQ(p.y, expected[pivot].y) << pivot;
  }
}

TEST(MotionCode, SideAndFamilyBits) {
  struct Case {
    DWORD flags;
    LONG code;
  };
  // Opposite sides together, 4 | 8, give the centre 8, and no side gives 9. The higher flags
  // choose the family.
  const Case cases[] = {
      {0, 9},           {0x80, 0x109},     {4 | 8, 8},          {1 | 4, 1},       {2 | 4, 7},
      {4, 0},           {1 | 8, 3},        {2 | 8, 5},          {8, 4},           {1, 2},
      {2, 6},           {1 | 0x50, 0x602}, {1 | 0x10, 0x502},   {1 | 0x60, 0x402}, {1 | 0x20, 0x302},
      {1 | 0x80, 0x102}, {1 | 0x100, 0x202},
  };
  for (const Case& c : cases) {
    shwMotionRecord m{};
    m.flags = c.flags;
    EXPECT_EQ(shwMotionCode(&m), c.code) << std::hex << c.flags;
  }
}

TEST(PathRect, FollowsTheSegmentsAndIgnoresShortPaths) {
  qxShapeOutline* path = gfxNewOutline(3);
  ASSERT_NE(path, nullptr);
  path->points[0] = {0, 0};
  path->points[1] = {100, 0};
  path->points[2] = {100, 100};
  path->count = 3;
  shwMotionRecord m{};
  m.flags = motion::kPathObject;
  m.path = path;
  m.end = kPathPercent100;
  qnd::dib::CrtRand rand(1);
  RECT r{0, 0, 10, 10};
  shwEffectRect(&m, 3, 4, &r, nullptr, rand);
  // The path is 200 long, so 3/4 is 150: all of the first segment and 50 down the second. The 10
  // by 10 rectangle is centred on (100, 50).
  EXPECT_TRUE(Same(r, {95, 45, 105, 55}));
  EXPECT_EQ(m.totalLength, 200);
  RECT unchanged{0, 0, 10, 10};
  shwEffectRect(&m, 1, 0, &unchanged, nullptr, rand);
  EXPECT_TRUE(Same(unchanged, {0, 0, 10, 10}));
  // The caches were built for three points, so they go before the path is shortened.
  shwFreeMotionCaches(&m);
  path->count = 1;
  shwEffectRect(&m, 1, 2, &unchanged, nullptr, rand);
  EXPECT_TRUE(Same(unchanged, {0, 0, 10, 10}));
  EXPECT_EQ(m.lengthCache, nullptr);
  gfxFreeOutline(path);
}

TEST(RotateEffect, PacksAndUnpacks) {
  shwRotateEffect e{};
  shwNormalizeEffect(&e, 8);
  EXPECT_EQ(e.motionCode, 0x108);
  EXPECT_EQ(e.packed[0], 0u);
  EXPECT_EQ(e.packed[1], 0x71880000u);

  e.rotationX = -90;
  e.rotationY = 45;
  e.rotationZ = 300;
  e.motionCode = 0x309;
  e.pivot = 5;
  e.orderX = 0;
  shwNormalizeEffect(&e, 1);
  shwRotateEffect same = e;
  same.motionCode = 0x308;
  shwNormalizeEffect(&same, 1);
  EXPECT_EQ(e.packed[0], same.packed[0]);
  EXPECT_EQ(e.packed[1], same.packed[1]);
  shwRotateEffect back{};
  // Only the packed words are carried over, so every field checked below must come out of them.
  // The extra top bit does not disturb the unpacking.
  back.packed[0] = e.packed[0];
  back.packed[1] = e.packed[1] | 0x80000000u;
  shwNormalizeEffect(&back, 2);
  EXPECT_EQ(back.rotationX, -90);
  EXPECT_EQ(back.rotationY, 45);
  EXPECT_EQ(back.rotationZ, 300);
  EXPECT_EQ(back.motionCode, 0x308);
  EXPECT_EQ(back.pivot, 5);
  EXPECT_EQ(back.orderX, 0);
  EXPECT_EQ(back.orderZ, 1);

  // Translated: a stored number outside 1 to 8 packs as the centre, and the
  // centre unpacks as the stored number 0.
  shwRotateEffect stored{};
  stored.motionCode = 0x10C;
  stored.pivot = 2;
  shwNormalizeEffect(&stored, 5);
  EXPECT_EQ((stored.packed[1] >> 16) & 0xF, 8u);
  EXPECT_EQ((stored.packed[1] >> 20) & 0xF, 0u);
  shwNormalizeEffect(&stored, 6);
  EXPECT_EQ(stored.motionCode, 0x100);
  EXPECT_EQ(stored.pivot, 2);
}

TEST(RotateEffect, DirectionTable) {
  EXPECT_EQ(shwMapDirection(3, 0, 8), 7);
  EXPECT_EQ(shwMapDirection(0x103, 0, 8), 7);
  EXPECT_EQ(shwMapDirection(7, 1, 0), 3);
  // The third argument is the answer for a direction without a counterpart; bits above the low
  // byte do not matter, as 0x103 shows.
  EXPECT_EQ(shwMapDirection(9, 0, 8), 8);
  EXPECT_EQ(shwMapDirection(8, 1, 0), 0);
}
