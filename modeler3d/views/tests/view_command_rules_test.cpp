// The model view's command rules that need no window: what Preview Options
// hands its dialog and what OK leaves in the display flags, the background
// swatch of each background mode, and the image frame's pane texts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "views/background_swatch.h"
#include "views/clipboard_dib.h"
#include "views/image_frame_panes.h"
#include "views/preview_options.h"

namespace {

TEST(PreviewOptionsRules, CarriedValuesComeBackAndAChosenAccelerationIsAlways0x1000) {
  struct Case {
    const char* what;
    int flags;
    int expected;  // the flags OK leaves when the user changes nothing
  };
  const Case cases[] = {
      {"0x800 comes back as 0x1000", 0x800, 0x1000},
      {"0x1000 stays", 0x1000, 0x1000},
      {"0x4000 and 0x10000 stay", 0x4000 | 0x10000, 0x4000 | 0x10000},
      {"check boxes and the accelerated bit stay", 0x200 | 0x400 | 0x2000 | 0x1, 0x200 | 0x400 | 0x2000 | 0x1},
      {"nothing set", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PreviewOptions options = PreviewOptionsFrom(c.flags, 1, 1, true);
    EXPECT_EQ(ApplyPreviewOptions(options, c.flags).displayFlags, c.expected);
  }
}

TEST(PreviewOptionsRules, ValuesWithoutControlsIgnoreWhatTheUserChangesAndAnimatedNeedsTexturesOrBackground) {
  const int flags = 0x4000 | 0x10000 | 0x800 | 0x400;
  PreviewOptions options = PreviewOptionsFrom(flags, 0, 1, false);
  EXPECT_EQ(options.shaded, 0);
  EXPECT_EQ(options.textures, 1);
  EXPECT_EQ(options.flag10000, 1);
  EXPECT_EQ(options.shadingSoftware, 1);
  EXPECT_EQ(options.acceleration, 1);
  // The user turns every check box over.
  options.textures = 0;
  options.backgroundImage = 0;
  options.shadeWhileDragging = 1;
  options.shaded = 1;
  const AppliedPreviewOptions applied = ApplyPreviewOptions(options, flags);
  EXPECT_EQ(applied.displayFlags, 0x4000 | 0x10000 | 0x1000 | 0x200);
  EXPECT_EQ(applied.animatedTextures, 0);
  options.backgroundImage = 1;
  EXPECT_EQ(ApplyPreviewOptions(options, flags).animatedTextures, 1);
}

TEST(BackgroundSwatchRules, EachModeShowsItsColourAndPictureMark) {
  struct Case {
    int mode;
    COLORREF colour;
    bool picture;
  };
  const Case cases[] = {{0, RGB(0x12, 0xFF, 0x00), false}, {1, RGB(0, 0, 0), true}, {2, RGB(0, 0, 0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const BackgroundSwatch swatch = BackgroundSwatchFor(c.mode, 0x1234, 0xFF00, 0x00FF);
    EXPECT_EQ(swatch.colour, c.colour);
    EXPECT_EQ(swatch.picture, c.picture);
  }
  EXPECT_EQ(ComponentsOf(SwatchColourOf(0x1234, 0xFF00, 0x00FF)), (std::array<std::uint16_t, 3>{0x1200, 0xFF00, 0}));
}

TEST(ImageFramePanes, ZoomFactorFileSizeAndFormatNames) {
  const std::pair<int, std::pair<std::string, std::string>> zooms[] = {
      {0, {"1", "1"}}, {2, {"1", "4"}}, {-3, {"8", "1"}}, {1000, {"MAX", ""}}};
  for (const auto& [exponent, parts] : zooms) EXPECT_EQ(ZoomFactorParts(exponent), parts) << exponent;
  EXPECT_EQ(FileKilobytes(2047), 1u);
  EXPECT_EQ(FileKilobytes(1023), 0u);
  EXPECT_EQ(FileKilobytes(4096), 4u);
  const std::pair<int, UINT> formats[] = {{1, 9407}, {17, 9407}, {4, 9409}, {33, 9406},
                                          {66, 9408}, {68, 9410}, {2, 0},   {0, 0}};
  for (const auto& [code, id] : formats) EXPECT_EQ(PixelFormatNameId(code), id) << code;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

TEST(ClipboardPicture, ACropBecomesA32BitBottomUpDibWithoutColourTable) {
  // 3 x 2 pixels, each pixel's blue byte its index from the top left.
  std::vector<std::uint8_t> pixels(3 * 2 * 4, 0);
  for (int i = 0; i < 6; ++i) pixels[static_cast<std::size_t>(i) * 4] = static_cast<std::uint8_t>(10 + i);
  const std::vector<std::uint8_t> dib = ClipboardDib(pixels.data(), 3, 2, RECT{1, 0, 3, 2});
  ASSERT_EQ(dib.size(), 40u + 2 * (2 * 4));
  EXPECT_EQ(Read32(dib, 0), 40u);
  EXPECT_EQ(Read32(dib, 4), 2u);
  EXPECT_EQ(Read32(dib, 8), 2u);  // positive: bottom-up
  EXPECT_EQ(dib[12] | dib[13] << 8, 1);
  EXPECT_EQ(dib[14] | dib[15] << 8, 32);
  EXPECT_EQ(Read32(dib, 16), 0u);  // no compression
  EXPECT_EQ(Read32(dib, 20), 16u);
  EXPECT_EQ(Read32(dib, 32), 0u);  // no colours used
  // The bottom row first: pixels 4, 5, then 1, 2.
  const std::uint8_t blues[] = {dib[40], dib[44], dib[48], dib[52]};
  EXPECT_EQ(std::vector<std::uint8_t>(blues, blues + 4), (std::vector<std::uint8_t>{14, 15, 11, 12}));
  EXPECT_TRUE(ClipboardDib(pixels.data(), 3, 2, RECT{3, 0, 5, 2}).empty());
  EXPECT_EQ(ClipboardDib(pixels.data(), 3, 2, RECT{-4, -4, 40, 40}).size(), 40u + 2 * 12);
}

}  // namespace
