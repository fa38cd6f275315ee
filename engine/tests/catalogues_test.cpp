/*
 * Checks how stored numbers, names and bits become transition records, which kinds a random pick
 * may give, and how text build settings are packed into two words. Most tests run a table of
 * cases, filling the record with marker values first so that untouched fields show. The packing
 * tests send words through objConvertFillStyle, whose second argument chooses the way: 1 packs the
 * fields and 0 unpacks them.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>

#include <memory>
#include <set>

#include "render/fill_style.h"
#include "show/catalogues.h"

TEST(TransitionCatalogue, ByNumber) {
  struct Case {
    LONG number;
    LONG bits;
    trnTransitionRecord expected;
  };
  const Case cases[] = {
      {0, 1, {0, 0, 0, 0, 17}},
      {99, 8, {4, 6, 0, 0, 17}},
      {2, 0, {5, 0, 0, 0, 9}},
      {12, 9, {4, 7, 0, 0, 17}},
      {15, 2, {4, 4, 3, 0, 17}},
      {18, 0, {7, 0, 0, 0, 0}},
      {17, 0, {8, 0, 0, 0, 0}},
      {20, 0, {2, 0x00400040, 0x00100010, 0, 17}},
      {1, 0, {256, 0, 0, 0, 17}},
      {5, 3, {5, 4, 0, 0, 9}},
  };
  for (const Case& c : cases) {
    // The 55 must survive, because the lookup leaves the reserved field alone; the -1 values must
    // all be replaced.
    trnTransitionRecord r{-1, -1, -1, 55, -1};
    trnTransitionByNumber(c.number, c.bits, &r);
    EXPECT_EQ(r.kind, c.expected.kind) << c.number;
    EXPECT_EQ(r.a, c.expected.a) << c.number;
    EXPECT_EQ(r.b, c.expected.b) << c.number;
    EXPECT_EQ(r.reserved, 55);
    EXPECT_EQ(r.duration, c.expected.duration) << c.number;
  }
}

TEST(TransitionCatalogue, BitDirections) {
  // Single bits give the even directions 0, 4, 2 and 6, and two neighbouring sides the odd one
  // between them: 5 is 1 + 4 and lands on 1, between 0 and 2. Sums that name no corner, such as 3
  // and 7, fall back to 0.
  const LONG bits[] = {1, 2, 4, 8, 5, 9, 6, 10, 0, 16, 3, 7, 99};
  const LONG directions[] = {0, 4, 2, 6, 1, 7, 3, 5, 8, 9, 0, 0, 0};
  for (size_t i = 0; i < std::size(bits); ++i) EXPECT_EQ(trnMapBitDirection(bits[i]), directions[i]) << bits[i];
}

TEST(TransitionCatalogue, ByName) {
  struct Case {
    const CHAR* name;
    LONG number;
    LONG bits;
    LONG choice;
    LONG index;
    LONG kind;
    LONG a;
    LONG b;
  };
  // An unknown name falls back on the number, as the 77 row shows against the 0 row. An empty name
  // gives kind 0, and choice 1 picks by the index alone.
  const Case cases[] = {
      {"kaleidoscope2", 0, 4, 0, 0, 6, 0x00020109, 0},
      {"Split", 0, 8, 4, 0, 10, 6, 2},
      {"Reveal", 0, 1, 0, 0, 4, 0, 0x00010000},
      {"Shutter", 0, 8, 0, 0, 6, 0x01010007, 0},
      {"nothing known", 0, 1, 0, 0, 4, 8, 0x00010000},
      {"nothing known", 77, 1, 0, 0, 2, 0x00010001, 0x00320032},
      {nullptr, 11, 2, 0, 0, 6, 0x00040102, 0},
      {"", 0, 1, 0, 0, 0, 0, 0},
      {nullptr, 0, 0, 1, 3, 5, 0, 0},
      {nullptr, 0, 0, 1, 5, 6, 0x0101000B, 0},
  };
  for (const Case& c : cases) {
    trnTransitionRecord r{-1, -1, -1, -1, -1};
    trnTransitionByName(c.name, c.number, &r, c.bits, c.choice, c.index);
    EXPECT_EQ(r.kind, c.kind) << (c.name ? c.name : "(none)") << " " << c.number;
    EXPECT_EQ(r.a, c.a) << (c.name ? c.name : "(none)") << " " << c.number;
    EXPECT_EQ(r.b, c.b) << (c.name ? c.name : "(none)") << " " << c.number;
  }
  trnTransitionRecord r{4, 5, 6, 0, 0};
  trnTransitionByName(nullptr, 0, &r, 0, 2, 0);
  EXPECT_EQ(r.kind, 11);
  // Choice 2 sets the kind but keeps the 5 already in the record.
  EXPECT_EQ(r.a, 5);
  trnTransitionByName(nullptr, 0, &r, 0, 3, 0);
  EXPECT_EQ(r.kind, 11);
}

TEST(TransitionCatalogue, RandomChoiceAvoidsSnakeAndOtherDissolves) {
  auto clock = std::make_shared<platform::VirtualClock>(1);
  platform::SetClockSource(clock);
  qnd::dib::CrtRand rand;
  std::set<LONG> kinds;
  // So many rounds make it all but certain that each allowed kind turns up, which the comparison
  // of the whole set below needs.
  for (int i = 0; i < 10000; ++i) {
    trnTransitionRecord r{};
    trnRandomTransition(&r, rand);
    kinds.insert(r.kind);
    EXPECT_NE(r.kind, 8);
    EXPECT_NE(r.kind, 256);
    if (r.kind == 5) {
      EXPECT_EQ(r.a, 0);
    }
    // Moves time on between picks, so they do not all happen at the same clock reading.
    clock->advance(7);
  }
  platform::SetClockSource(nullptr);
  EXPECT_EQ(kinds, (std::set<LONG>{2, 4, 5, 7}));
}

TEST(TransitionCatalogue, TextEffectFromStoredPacksTheBuildFields) {
  struct Case {
    LONG bits, speed, effect, value;
    WORD unit, effectCode, direction;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 3, 3, 9},   // centre becomes "in place"
      {2, 4, 4, 1, 0, 2, 4},
      {16, 2, 5, 0, 1, 0, 9},
      {1, 9, -1, 0, 3, 0, 0},  // indexes outside the tables take their first entries
  };
  for (const Case& c : cases) {
    trnTransitionRecord r{};
    trnTextEffectFromStored(&r, c.bits, c.speed, c.effect, c.value);
    EXPECT_EQ(r.kind, 1);
    qxBuildParams p{};
    // Unpacks the two words again, so the checks read fields and not bit positions.
    p.packed[0] = static_cast<DWORD>(r.a);
    p.packed[1] = static_cast<DWORD>(r.b);
    objConvertFillStyle(&p, 0);
    EXPECT_EQ(p.unit, c.unit) << c.speed;
    EXPECT_EQ(p.effect, c.effectCode) << c.effect;
    EXPECT_EQ(p.direction, c.direction) << c.bits;
    EXPECT_EQ(p.interaction, c.value);
    EXPECT_EQ(p.withColor, 0);
  }
}

TEST(TransitionCatalogue, BuildParamsPackBothWays) {
  qxBuildParams p{};
  p.unit = 2;
  p.effect = 7;
  p.direction = 3;
  p.interaction = 1;
  p.withColor = 1;
  p.afterColor = 1;  // not written beside the with-colour flag
  p.color = {255, 100, 4, 0};
  objConvertFillStyle(&p, 1);
  // Colours keep 5 bits, rounded to the nearest 8: 100 becomes 13, 4 becomes 1 and 255 is held at
  // 31. Blue starts at bit 17, green at 22 and red at 27, while bit 16 is the with-colour flag.
  EXPECT_EQ(p.packed[0], 7u | 1u << 16 | 1u << 17 | 13u << 22 | 31u << 27);
  EXPECT_EQ(p.packed[1], 2u | 1u << 8 | 3u << 16);
  qxBuildParams back{};
  back.packed[0] = p.packed[0];
  back.packed[1] = p.packed[1];
  objConvertFillStyle(&back, 0);
  // Multiplying by 8 does not restore the exact colour: 31 * 8 = 248, 13 * 8 = 104 and 1 * 8 = 8.
  EXPECT_EQ(back.color.red, 248);
  EXPECT_EQ(back.color.green, 104);
  EXPECT_EQ(back.color.blue, 8);
  EXPECT_EQ(back.afterColor, 0);
  back.packed[0] = 0;
  // Bit 30 of the second word is the after-colour flag, read here with the with-colour flag clear.
  back.packed[1] = 0x40000000u;
  objConvertFillStyle(&back, 0);
  EXPECT_EQ(back.afterColor, 1);
}
