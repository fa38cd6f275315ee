/*
 * Builds palettes from small in-memory pictures and checks the entries, their order and the
 * nearest-colour lookup. MakeRgba and SetPixel make exact inputs, while Fixture gives a 64x64
 * picture with far more colours than a palette can hold. Pixels are gathered and cut either in one
 * call, BuildFromImage, or in steps, AddRowPixels or AddImageSamples followed by Build,
 * FinishBuild or FinishBuildWithImage; FindNearest makes sense only after the cut. Colours are
 * mostly compared by their top five bits, the size of one histogram cell. The last test measures
 * the whole chain against ImageMagick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "test_files.h"

using namespace pixel_code;

namespace {

std::unique_ptr<ImageBuffer> MakeRgba(int w, int h) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = PixelFormat(kRgba32);
  return std::make_unique<ImageBuffer>(desc);
}

// Stores the bytes in the order blue, green, red, spare, which is how kRgba32 lies in memory.
// Callers pass red first, so this is the one place where the order is swapped on writing; RgbOf
// swaps it back on reading.
void SetPixel(ImageBuffer& image, int x, int y, int r, int g, int b) {
  uint8_t* p = image.GetPixelAddress(x, y);
  p[0] = static_cast<uint8_t>(b), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(r), p[3] = 0;
}

// A 64x64 picture of smooth gradients crossed by a few hard-edged patches.
std::unique_ptr<ImageBuffer> Fixture() {
  auto image = MakeRgba(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int r = x * 4, g = y * 4, b = (x * y) % 256;
      // The picture is split into 16-pixel tiles and those whose tile numbers add up to a multiple
      // of 3 are changed. Pixel (20, 40) is in tile (1, 2), sum 3, so its red 80 becomes 175 and
      // its blue becomes 40, which puts a hard edge against the neighbouring gradient.
      if ((x / 16 + y / 16) % 3 == 0) r = 255 - r, b = 40;
      SetPixel(*image, x, y, r, g, b);
    }
  return image;
}

// Averages over channel bytes, not pixels. The size of a drives the loop and the division, so both
// pictures must have the same size and a must not be empty.
double MeanSquaredError(const RgbPicture& a, const RgbPicture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) {
    const double d = static_cast<double>(a.rgb[i]) - b.rgb[i];
    sum += d * d;
  }
  return sum / static_cast<double>(a.rgb.size());
}

// Reads exactly 64 by 64 pixels whatever the image's real size, so it fits only pictures made by
// Fixture.
RgbPicture RgbOf(ImageBuffer& image) {
  RgbPicture picture;
  picture.width = picture.height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = image.GetPixelAddress(x, y);
      picture.rgb.insert(picture.rgb.end(), {p[2], p[1], p[0]});
    }
  return picture;
}

}  // namespace

TEST(PaletteBuildTest, FewerCellsThanAskedGiveThatManyEntriesWithBlackFirst) {
  auto image = MakeRgba(5, 1);
  const int colours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 200, 200}, {90, 60, 30}};
  for (int i = 0; i < 5; ++i) SetPixel(*image, i, 0, colours[i][0], colours[i][1], colours[i][2]);
  PaletteRef palette = PaletteRef::Make(0);
  ASSERT_EQ(palette->BuildFromImage(image.get(), 256), 0);
  // Five colours and the black that every cut forces in.
  EXPECT_EQ(palette->colourCount, 6);
  EXPECT_EQ(palette->entries[0].Value(), 0u);
  for (const auto& c : colours) {
    // The lookup has to land in the same five-bit cell as the input, not on the same value: 90,
    // 60, 30 must come back in cell 11, 7, 3, with the low three bits left free.
    const PaletteEntry& e = palette->entries[palette->FindNearest(c[0], c[1], c[2], 0)];
    EXPECT_EQ(e.red >> 3, c[0] >> 3);
    EXPECT_EQ(e.green >> 3, c[1] >> 3);
    EXPECT_EQ(e.blue >> 3, c[2] >> 3);
  }
}

TEST(PaletteBuildTest, ACopyKeepsTheCollectedColours) {
  // Sampling takes every fourth pixel of every fourth row.
  auto image = MakeRgba(8, 1);
  SetPixel(*image, 0, 0, 255, 0, 0);
  SetPixel(*image, 4, 0, 0, 0, 255);
  PaletteRef histogram = PaletteRef::Make(0);
  ASSERT_EQ(histogram->AddImageSamples(image.get()), 0);
  Palette* copy = new Palette(*histogram);
  // The counted reference takes hold of the copy before the raw pointer lets go. In the opposite
  // order the Release could free the palette while it is still needed.
  PaletteRef built(copy);
  copy->Release();
  ASSERT_EQ(built->FinishBuildWithImage(image.get(), 16, 3), 0);
  // Red, blue and the forced black: three entries, although 16 were allowed.
  EXPECT_EQ(built->colourCount, 3);
  EXPECT_EQ(built->entries[built->FindNearest(255, 0, 0, 0)].red >> 3, 31);
  EXPECT_EQ(built->entries[built->FindNearest(0, 0, 255, 0)].blue >> 3, 31);
}

TEST(PaletteBuildTest, BlackIsEntryZeroAfterEveryCut) {
  auto image = MakeRgba(2, 1);
  SetPixel(*image, 0, 0, 250, 10, 10);
  SetPixel(*image, 1, 0, 10, 250, 10);
  const PixelFormat rgba(kRgba32);
  // Two colours and black make three candidates, so 1 and 2 ask for fewer entries than there are
  // colours. Black must still take entry 0 and push the others together.
  for (int count : {1, 2, 3}) {
    PaletteRef palette = PaletteRef::Make(0);
    palette->AddRowPixels(image->GetRowAddress(0), 2, &rgba);
    ASSERT_EQ(palette->Build(nullptr, count, 0), 0);
    EXPECT_EQ(palette->entries[0].Value(), 0u) << count;
  }
  // With room for black's own box, refining keeps it too.
  PaletteRef palette = PaletteRef::Make(0);
  ASSERT_EQ(palette->BuildFromImage(image.get(), 3), 0);
  EXPECT_EQ(palette->entries[0].Value(), 0u);
}

TEST(PaletteBuildTest, ReservedBlackIsLastAndOneColourSitsAtItsCellCentre) {
  auto image = MakeRgba(3, 3);
  for (int i = 0; i < 9; ++i) SetPixel(*image, i % 3, i / 3, 255, 255, 255);
  SetPixel(*image, 1, 1, 0, 0, 0);
  // Made with 1 instead of 0, the palette puts black behind the other colours, so here the index
  // of black is colourCount - 1 and not 0. The black pixel in the middle adds no third entry of
  // its own.
  PaletteRef palette = PaletteRef::Make(1);
  const PixelFormat rgba(kRgba32);
  for (int y = 0; y < 3; ++y) palette->AddRowPixels(image->GetRowAddress(y), 3, &rgba);
  ASSERT_EQ(palette->FinishBuild(256), 0);
  ASSERT_EQ(palette->colourCount, 2);
  // White has 255 in each channel, which falls in cell 255 >> 3 = 31 and comes back as 31 * 8 =
  // 248.
  EXPECT_EQ(palette->entries[0].red, 248);
  EXPECT_EQ(palette->entries[0].green, 248);
  EXPECT_EQ(palette->entries[0].blue, 248);
  EXPECT_EQ(palette->entries[1].Value(), 0u);
  EXPECT_EQ(palette->FindNearest(0, 0, 0, 1), 1);
  // The count is read after the lookup with last argument 1. The same colour asked with 0 must
  // still cost one new search, so the first call may not leave an answer that the second one picks
  // up.
  const int searches = palette->TreeSearches();
  palette->FindNearest(0, 0, 0, 0);
  EXPECT_EQ(palette->TreeSearches(), searches + 1);
}

TEST(PaletteBuildTest, FindNearestSearchesEachCellOnce) {
  auto image = Fixture();
  PaletteRef palette = PaletteRef::Make(0);
  ASSERT_EQ(palette->BuildFromImage(image.get(), 64), 0);
  const int before = palette->TreeSearches();
  const int a = palette->FindNearest(100, 150, 200, 0);
  const int b = palette->FindNearest(100, 150, 200, 0);
  EXPECT_EQ(a, b);
  // A repeated question is answered from the stored result, so two calls raise the count by one.
  // An answer of 255 is the one case where the second call may search again.
  EXPECT_EQ(palette->TreeSearches(), before + (a == 255 ? 2 : 1));
}

TEST(PaletteBuildTest, TreeAnswersAgreeWithAFullSearch) {
  auto image = Fixture();
  PaletteRef palette = PaletteRef::Make(0);
  ASSERT_EQ(palette->BuildFromImage(image.get(), 200), 0);
  // This palette gets the same entries through SetEntries and no lookup tables, which makes it the
  // reference for the tree. It lives on the stack, so no counted reference may take it over.
  Palette linear(0);
  linear.SetEntries(palette->colourCount, palette->entries);
  for (int r = 0; r < 256; r += 24)
    for (int g = 0; g < 256; g += 24)
      for (int b = 0; b < 256; b += 24) {
        const PaletteEntry& t = palette->entries[palette->FindNearest(r, g, b, 0)];
        const PaletteEntry& l = linear.entries[linear.FindNearest(r, g, b, 0)];
        // Compares distances instead of indices, because two entries can be equally near and
        // either is a right answer. The unit is the five-bit cell: red 96 against an entry with
        // red 72 gives 12 - 9 = 3 and adds 9.
        auto distance = [&](const PaletteEntry& e) {
          const int dr = (r >> 3) - (e.red >> 3), dg = (g >> 3) - (e.green >> 3), db = (b >> 3) - (e.blue >> 3);
          return dr * dr + dg * dg + db * db;
        };
        EXPECT_EQ(distance(t), distance(l)) << r << "," << g << "," << b;
      }
}

TEST(PaletteBuildTest, EnsureLookupTablesKeepsTheEntries) {
  PaletteRef palette = PaletteRef::Make(0);
  PaletteEntry source[4] = {{10, 20, 30, 0}, {200, 10, 10, 0}, {10, 200, 10, 0}, {250, 250, 250, 0}};
  palette->SetEntries(4, source);
  ASSERT_EQ(palette->EnsureLookupTables(), 0);
  EXPECT_EQ(palette->colourCount, 4);
  for (int i = 0; i < 4; ++i) {
    // Entries set by hand must survive bit for bit: 10 stays 10 and is not rounded to 8 as a
    // colour built from a histogram cell would be.
    EXPECT_EQ(palette->entries[i].Value(), source[i].Value());
    EXPECT_EQ(palette->FindNearest(source[i].red, source[i].green, source[i].blue, 0), i);
  }
  EXPECT_GT(palette->TreeSearches(), 0);
}

TEST(PaletteBuildTest, ErrorWithinOneAndAHalfOfImageMagick) {
  QND_REQUIRE_PROGRAMS("convert");
  auto image = Fixture();
  const RgbPicture original = RgbOf(*image);
  PaletteRef palette = PaletteRef::Make(0);
  ASSERT_EQ(palette->BuildFromImage(image.get(), 256), 0);
  RgbPicture ours = original;
  // Steps over whole pixels. The three old values are read for the lookup before any of them is
  // overwritten.
  for (size_t i = 0; i < ours.rgb.size(); i += 3) {
    const PaletteEntry& e = palette->entries[palette->FindNearest(ours.rgb[i], ours.rgb[i + 1], ours.rgb[i + 2], 0)];
    ours.rgb[i] = e.red, ours.rgb[i + 1] = e.green, ours.rgb[i + 2] = e.blue;
  }
  const std::string in = ScratchPath("palette_fixture.ppm");
  WritePpm(in, original);
  RgbPicture magick;
  // Dithering is switched off so that both errors come from the choice of 256 colours alone;
  // spreading the error over neighbours would raise ImageMagick's figure and loosen the limit.
  ASSERT_TRUE(ToolPicture({"convert", in, "-dither", "None", "-colors", "256", "ppm:-"}, magick,
                          ScratchPath("palette_magick.ppm")));
  const double ourError = MeanSquaredError(original, ours);
  const double theirError = MeanSquaredError(original, magick);
  EXPECT_LE(ourError, 1.5 * theirError) << ourError << " vs " << theirError;
}
