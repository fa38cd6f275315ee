// A resolved pattern fills spans with the very values a pixel-by-pixel look
// at the paint gives, wherever the span starts and however long it is, and
// marks just the pixels a transparent hatch leaves alone.
#include "gdi/pattern_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace pattern_rows_test {

using platform::gdi::Paint;
using platform::gdi::PatternRows;
using platform::gdi::Surface;

// An 8 x 8 monochrome stripe pattern, one of its bits set per row.
Paint Stripes(bool transparent) {
  auto pattern = std::make_shared<Surface>(8, 8, 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pattern->set_pixel(x, y, (x + y) % 8 == 7 ? 0 : 1);
  Paint paint;
  paint.pattern = pattern;
  paint.mono_pattern = true;
  paint.pattern_fg = 0x00FF00;
  paint.pattern_bg = 0x0000FF;
  paint.transparent_bg = transparent;
  return paint;
}

// A 5 x 3 pattern of 32-bit values, each its own.
Paint Odd() {
  auto pattern = std::make_shared<Surface>(5, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) pattern->set_pixel(x, y, static_cast<uint32_t>(0x100 * y + x + 1));
  Paint paint;
  paint.pattern = pattern;
  return paint;
}

TEST(PatternRowsTest, SpansMatchThePaintPixelByPixel) {
  struct Case {
    const char* name;
    Paint paint;
    POINT origin;
  };
  const Case cases[] = {
      {"stripes", Stripes(false), {0, 0}},
      {"stripes, moved origin", Stripes(false), {3, -5}},
      {"odd period", Odd(), {7, 2}},
  };
  for (const Case& c : cases) {
    const PatternRows rows(c.paint, c.origin);
    for (int y : {-9, 0, 1, 7, 13}) {
      EXPECT_FALSE(rows.row_has_clear(y)) << c.name;
      for (int x : {-11, -1, 0, 2, 5, 8}) {
        for (int n : {1, 3, 5, 8, 9, 17, 64, 203}) {
          std::vector<uint32_t> got(static_cast<size_t>(n), 0xDEADBEEF);
          std::vector<uint8_t> keep(static_cast<size_t>(n), 1);
          EXPECT_FALSE(rows.Fill(x, y, n, reinterpret_cast<uint8_t*>(got.data()), keep.data()));
          for (int k = 0; k < n; ++k) {
            uint32_t want = 0;
            ASSERT_TRUE(c.paint.at(x + k, y, c.origin, want));
            ASSERT_EQ(got[static_cast<size_t>(k)], want) << c.name << " x " << x << " y " << y << " n " << n << " k " << k;
          }
          EXPECT_EQ(keep, std::vector<uint8_t>(static_cast<size_t>(n), 1));
        }
      }
    }
  }
}

TEST(PatternRowsTest, ATransparentHatchLeavesItsBackgroundPixelsAlone) {
  const Paint paint = Stripes(true);
  const POINT origin{2, 1};
  const PatternRows rows(paint, origin);
  for (int y = 0; y < 8; ++y) {
    EXPECT_TRUE(rows.row_has_clear(y));
    constexpr int n = 21;
    std::vector<uint32_t> got(n);
    // Pixels already left out stay left out.
    std::vector<uint8_t> keep(n, 1);
    keep[0] = 0;
    EXPECT_TRUE(rows.Fill(-3, y, n, reinterpret_cast<uint8_t*>(got.data()), keep.data()));
    for (int k = 0; k < n; ++k) {
      uint32_t want = 0;
      const bool drawn = paint.at(-3 + k, y, origin, want);
      EXPECT_EQ(keep[static_cast<size_t>(k)], drawn && k != 0 ? 1 : 0) << "y " << y << " k " << k;
      if (drawn) {
        EXPECT_EQ(got[static_cast<size_t>(k)], want) << "y " << y << " k " << k;
      }
    }
  }
}

}  // namespace pattern_rows_test
