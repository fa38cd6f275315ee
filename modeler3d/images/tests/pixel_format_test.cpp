/*
 * Checks the colour layer under the image code: the random sequence, the fixed system palette,
 * pixel formats with their row conversions, palette ownership and the small fill routines. A
 * format converts a row from another format and answers with a pointer to the result, or null if
 * the pair is not supported. Indexed formats hold a counted reference to their palette, except
 * when it equals the system palette, which stands in wherever no palette is kept. Several tests
 * therefore first fill a palette with values that differ from it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/crt_random.h"
#include "images/fill_primitives.h"
#include "images/palette.h"
#include "images/pixel_format.h"
#include "images/scene_services.h"

using namespace pixel_code;

TEST(CrtRandomTest, ReproducesTheRunTimeSequence) {
  // The generator keeps its state between calls, so the seed must be set right before the sequence
  // is compared.
  crt::Srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(crt::Rand(), value);
}

TEST(SystemPaletteTest, LevelsOfTheColourCube) {
  const Palette& p = SystemPalette();
  // An index is made of three bits red, three bits green and two bits blue. The levels spread 0 to
  // 255 evenly: step 2 of 7 is 72.9, rounded to 73. Index 5 << 5 = 160 thus has red 182 and no
  // green or blue.
  const int redGreen[8] = {0, 36, 73, 109, 146, 182, 219, 255};
  const int blue[4] = {0, 85, 170, 255};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.entries[i << 5].red, redGreen[i]);
    EXPECT_EQ(p.entries[i << 2].green, redGreen[i]);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.entries[i].blue, blue[i]);
  EXPECT_EQ(p.entries[255].Value(), 0x00FFFFFFu);
}

TEST(PixelFormatTest, SameFormatAnswersSource) {
  PaletteRef system = PaletteRef::Make(0);
  system->CopyFrom(SystemPalette());
  const PixelFormat a(kIndexed8);
  const PixelFormat b(kIndexed8, system.get());
  EXPECT_EQ(b.GetPalette(), nullptr);  // equal to the system palette: not kept
  uint8_t src[4] = {1, 2, 3, 4}, dst[4];
  // With equal formats nothing is copied and the source pointer itself comes back. Callers have to
  // use the returned pointer, because dst may hold nothing.
  EXPECT_EQ(a.ConvertRow(dst, src, &b, 4, 0), src);
  const PixelFormat rgba(kRgba32);
  // Here a real conversion is needed, so a null destination gives null.
  EXPECT_EQ(rgba.ConvertRow(nullptr, src, &a, 1, 0), nullptr);
}

// The target comes first, as in to.ConvertRow(..., &from, ...). Support is not symmetric by rule,
// so each direction is a case of its own: kRgb24 can go to kIndexed8, but not to kRgba32.
struct PairCase {
  uint16_t to;
  uint16_t from;
  bool supported;
};

TEST(PixelFormatTest, SupportedAndUnsupportedPairs) {
  const PairCase cases[] = {
      {kRgba32, kIndexed8, true}, {kRgb24, kGrey8, true},    {kRgba32, kIndexed1, true}, {kRgba32, kIndexed4, true},
      {kIndexed8, kRgba32, true}, {kIndexed8, kRgb24, true}, {kGrey8, kRgba32, true},    {kRgb555, kRgba32, true},
      {kRgb555, kIndexed8, true}, {kRgb555, kGrey8, true},   {kRgb24, kRgba32, false},   {kRgba32, kRgb24, false},
      {kRgba32, kRgb555, false},  {kRgba32, kRawByte, false}, {kRawByte, kRgba32, false}, {kGrey8, kRgb24, false},
  };
  std::vector<uint8_t> src(64, 0x40), dst(64);
  for (const PairCase& c : cases) {
    const PixelFormat to(c.to), from(c.from);
    const uint8_t* out = to.ConvertRow(dst.data(), src.data(), &from, 4, 0);
    EXPECT_EQ(out != nullptr, c.supported) << c.to << " <- " << c.from;
  }
}

TEST(PixelFormatTest, ConversionValues) {
  const PixelFormat rgba(kRgba32), grey(kGrey8), w555(kRgb555);
  PaletteRef p = PaletteRef::Make(0);
  for (int i = 0; i < 4; ++i) p->entries[i] = PaletteEntry{static_cast<uint8_t>(i), 0, 0, 0};
  const PixelFormat nibbles(kIndexed4, p.get());
  // The high half of each byte is the left pixel, so 0x12, 0x34 read as 1, 2, 3, 4. Three pixels
  // are asked for, which ends in the middle of the second byte.
  const uint8_t packed[2] = {0x12, 0x34};
  uint8_t out[16];
  ASSERT_NE(rgba.ConvertRow(out, packed, &nibbles, 3, 0), nullptr);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[4], 2);
  EXPECT_EQ(out[8], 3);

  const uint8_t greys[2] = {255, 7};
  ASSERT_NE(w555.ConvertRow(out, greys, &grey, 2, 0), nullptr);
  // Each channel keeps its top five bits: 255 gives 31 in all three, which is 0x7FFF, while 7 is
  // below the first step of 8 and becomes 0.
  EXPECT_EQ(out[0] | out[1] << 8, 0x7FFF);
  EXPECT_EQ(out[2] | out[3] << 8, 0);

  const uint8_t white[4] = {255, 255, 255, 255};
  ASSERT_NE(grey.ConvertRow(out, white, &rgba, 1, 0), nullptr);
  EXPECT_EQ(out[0], 251);
}

TEST(PixelFormatTest, DitherKeepsFlatRowMeanWithinOneCubeStep) {
  const PixelFormat indexed(kIndexed8), rgba(kRgba32);
  const int width = 256;
  const uint8_t colours[][3] = {{100, 100, 100}, {20, 200, 130}, {250, 5, 60}};
  for (const auto& c : colours) {
    std::vector<uint8_t> row(width * 4);
    for (int i = 0; i < width; ++i) {
      row[i * 4] = c[2], row[i * 4 + 1] = c[1], row[i * 4 + 2] = c[0], row[i * 4 + 3] = 0;
    }
    std::vector<uint8_t> out(width);
    // The row number is passed to the conversion, and each of the four rows must keep the mean by
    // itself, not just on average over all of them.
    for (int y = 0; y < 4; ++y) {
      ASSERT_NE(indexed.ConvertRow(out.data(), row.data(), &rgba, width, y), nullptr);
      double sum[3] = {};
      for (uint8_t index : out) {
        const PaletteEntry& e = SystemPalette().entries[index];
        sum[0] += e.red, sum[1] += e.green, sum[2] += e.blue;
      }
      // The limits are the distances between neighbouring levels of the colour cube: about 36 for
      // red and green with eight levels, 85 for blue with four. Red 100 can only be mixed from
      // levels such as 73 and 109.
      EXPECT_NEAR(sum[0] / width, c[0], 36);
      EXPECT_NEAR(sum[1] / width, c[1], 36);
      EXPECT_NEAR(sum[2] / width, c[2], 85);
    }
  }
}

TEST(PaletteTest, LastReleaseFreesAndCopiesKeepItAlive) {
  auto* palette = new Palette(0);  // owned by its reference count from here on
  // Makes the palette differ from the system palette. An equal one would not be kept by the
  // format, and the counts below would not hold.
  std::memset(palette->entries, 7, sizeof palette->entries);
  {
    PixelFormat a(kIndexed8, palette);
    // A new palette starts with no references, so the first format brings the count to 1. From
    // then on the raw pointer may be used only while some format still holds the palette.
    EXPECT_EQ(palette->refCount, 1);
    {
      PixelFormat copy(a);
      EXPECT_EQ(palette->refCount, 2);
    }
    EXPECT_EQ(palette->refCount, 1);
    PixelFormat assigned;
    assigned = a;
    const PixelFormat& self = assigned;
    // The count must stay at 2, one for a and one for assigned; a lost or an additional reference
    // would free the palette early or never.
    assigned = self;  // self-assignment keeps the palette
    EXPECT_EQ(palette->refCount, 2);
  }
  // The last format released the palette; LeakSanitizer checks it was freed.
}

TEST(PaletteTest, SetPaletteRules) {
  PaletteRef palette = PaletteRef::Make(0);
  std::memset(palette->entries, 1, sizeof palette->entries);
  PixelFormat direct(kRgb555);
  direct.SetPalette(palette.get());
  // A format that stores colours directly ignores the palette it is given.
  EXPECT_EQ(direct.GetPalette(), nullptr);
  PaletteRef system = PaletteRef::Make(0);
  system->CopyFrom(SystemPalette());
  PixelFormat indexed(kIndexed8);
  indexed.SetPalette(system.get());
  EXPECT_EQ(indexed.GetPalette(), nullptr);
  // Not keeping the palette also means taking no reference: only the local one is left.
  EXPECT_EQ(system->refCount, 1);
  indexed.SetPalette(palette.get());
  EXPECT_EQ(indexed.GetPalette(), palette.get());
  EXPECT_EQ(palette->refCount, 2);
}

TEST(PixelFormatTest, DepthFormats) {
  EXPECT_EQ(DepthPixelFormat(15).GetCode(), kNone);
  EXPECT_EQ(DepthPixelFormat(24).GetCode(), kRgb24);
  EXPECT_EQ(PackedPixelFormat(kRgb24).BytesPerPixel(), 3);
  // For the same code the base class answers 4 where the packed class answers 3, so row sizes
  // depend on which of the two is used.
  EXPECT_EQ(PixelFormat(kRgb24).BytesPerPixel(), 4);
  const PixelFormat rgba(kRgba32);
  const DepthPixelFormat d16(16);
  // Read low byte first this is 0x7C1F: five bits each for red 31, green 0 and blue 31. Widening
  // shifts by three, 31 << 3 = 0xF8. A layout with six green bits would give red 15 instead.
  const uint8_t word[2] = {0x1F, 0x7C};  // red 31, blue 31
  uint8_t out[4];
  ASSERT_NE(rgba.ConvertFromDepth(out, word, &d16, 1), nullptr);
  EXPECT_EQ(out[0], 0xF8);
  EXPECT_EQ(out[2], 0xF8);
  const DepthPixelFormat d8(8);
  EXPECT_EQ(rgba.ConvertFromDepth(out, word, &d8, 1), nullptr);
}

TEST(FillPrimitivesTest, TriplesAndPacking) {
  uint8_t buffer[9];
  // The low byte of the value goes first, so each triple is 0x33, 0x22, 0x11 and the top byte is
  // dropped.
  FillTriples(buffer, 3, 0x00112233);
  EXPECT_EQ(buffer[0], 0x33);
  EXPECT_EQ(buffer[8], 0x11);
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t packed[6];
  Pack32To24(packed, pixels, 2);
  const uint8_t expected[6] = {1, 2, 3, 5, 6, 7};
  EXPECT_EQ(std::memcmp(packed, expected, 6), 0);
  uint8_t overlap[6] = {1, 2, 3, 4, 5, 6};
  // Copies from the first argument to the second, one byte further on in the same buffer. The last
  // byte must become 5; a plain forward copy would spread the leading 1 over the whole buffer.
  EXPECT_EQ(CopyBytes(overlap, overlap + 1, 5), 5);
  EXPECT_EQ(overlap[5], 5);
}

TEST(PackedPixelFormatTest, BytesPerPixelByCode) {
  const struct {
    uint16_t code;
    // Codes without a packed size of their own, including the unknown 99 and the four-bit
    // kIndexed4, fall back to 4.
    int bytes;
  } cases[] = {{kIndexed8, 1}, {kGrey8, 1}, {kRgb555, 2}, {kRgb24, 3}, {kRgba32, 4}, {kNone, 4}, {kIndexed4, 4}, {99, 4}};
  for (const auto& c : cases) {
    const PackedPixelFormat format(c.code);
    const PixelFormat& base = format;
    EXPECT_EQ(base.BytesPerPixel(), c.bytes) << c.code;  // through the format's table of operations
  }
}

TEST(PackedPixelFormatTest, PaletteEntriesComeFromItsOwnPaletteOrTheColourCube) {
  const PackedPixelFormat plain(kRgb24);
  EXPECT_EQ(plain.GetPaletteEntry(255).Value(), 0x00FFFFFFu);
  EXPECT_EQ(plain.GetPaletteEntry(0).Value(), 0u);
  EXPECT_EQ(plain.GetPaletteEntry(0xE0).Value(), SystemPalette().entries[0xE0].Value());
  EXPECT_EQ(plain.GetPaletteEntry(0xE0).red, 255);
  EXPECT_EQ(plain.GetPaletteEntry(0xE0).green, 0);

  PaletteRef own = PaletteRef::Make(0);
  // Limiting the factor to 63 keeps the channels apart: the largest, 3 * 63 = 189, still fits in a
  // byte and carries nothing into the next. Entry 255 gets 255 % 64 = 63.
  for (int i = 0; i < Palette::kEntries; ++i) own->entries[i].SetValue(0x00010203u * static_cast<uint32_t>(i % 64));
  const PackedPixelFormat indexed(kIndexed8, own.get());
  ASSERT_EQ(indexed.GetPalette(), own.get());
  EXPECT_EQ(indexed.GetPaletteEntry(255).Value(), 0x00010203u * 63);
  EXPECT_EQ(indexed.GetPaletteEntry(5).red, 5);
  EXPECT_EQ(indexed.GetPaletteEntry(5).blue, 15);
  // Outside the table: black, nothing read past it.
  EXPECT_EQ(indexed.GetPaletteEntry(256).Value(), 0u);
  EXPECT_EQ(plain.GetPaletteEntry(-1).Value(), 0u);
}

TEST(PaletteColorTest, OneWordWithRedHighGreenMiddleBlueLow) {
  PaletteColor colour;
  colour.SetValue(0x80112233u);
  EXPECT_EQ(colour.red, 0x11);
  EXPECT_EQ(colour.green, 0x22);
  EXPECT_EQ(colour.blue, 0x33);
  EXPECT_EQ(colour.alpha, 0x80);
  std::uint32_t word;
  std::memcpy(&word, &colour, sizeof word);  // blue, green, red, spare in memory
  // Holds on a little-endian machine, where the first byte in memory is the lowest of the word.
  EXPECT_EQ(word, 0x80112233u);
  EXPECT_EQ(colour.Value(), 0x80112233u);
}
