/*
 * Checks grey patterns, the brushes made from them and the draw options built from an item's
 * style. A brush handle says nothing about its pattern, so the brush tests paint an 8 x 8 bitmap
 * and count pixels by colour. The brushes returned belong to the caller and are deleted in the
 * tests, while the pattern code's scratch data is released by calls with a zero denominator or a
 * null DC. The draw option tests run tables of cases through one style and one options record, so
 * each case also shows that the results of the one before are overwritten.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <bit>

#include "model/alloc.h"
#include "model/model.h"
#include "render/patterns.h"
#include "render/pen_state.h"
#include "tests/fakes.h"

namespace {

// Counts the pixels a grey pattern sets. A row's eight pixels lie in the low byte of its WORD, so
// the high byte is masked off before counting.
int SetBits(LONG numerator, LONG denominator) {
  WORD rows[8];
  gfxGreyPattern(numerator, denominator, rows);
  int n = 0;
  for (WORD row : rows) n += std::popcount(static_cast<unsigned>(row & 0xFF));
  return n;
}

}  // namespace

class PatternsTest : public EngineTest {
 protected:
  void TearDown() override {
    // Made for its effect alone, since a zero denominator yields no brush. It runs while the base
    // fixture is still up.
    gfxPatternBrush(0, 0);
    EngineTest::TearDown();
  }
};

TEST_F(PatternsTest, GreyLevelsSetFourPixelsALevel) {
  // The fraction is scaled to 16 levels of four pixels: 50/100 is level 8, so 32 pixels, and 3/16
  // is level 3, so 12.
  EXPECT_EQ(SetBits(50, 100), 32);
  EXPECT_EQ(SetBits(1, 1), 60);  // level 15, never 16
  EXPECT_EQ(SetBits(0, 1), 0);
  EXPECT_EQ(SetBits(3, 16), 12);
  WORD rows[8];
  gfxGreyPattern(50, 100, rows);
  EXPECT_EQ(rows[0] & 0xFF, rows[2] & 0xFF);  // half grey: rows repeat every other row
  EXPECT_NE(rows[0] & 0xFF, rows[1] & 0xFF);
}

TEST_F(PatternsTest, PatternBrushesAreNewEachCallAndFlush) {
  HBRUSH a = gfxPatternBrush(50, 100);
  HBRUSH b = gfxPatternBrush(50, 100);
  ASSERT_NE(a, 0u);
  // Equal arguments still give two handles. Each is the caller's to delete, and deleting one
  // leaves the other usable.
  EXPECT_NE(a, b);
  // Painted with black text and a white background, set bits come out white.
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so its first row in memory is the top one.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  const HGDIOBJ oldBitmap = SelectObject(dc, canvas);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  const HGDIOBJ oldBrush = SelectObject(dc, a);
  PatBlt(dc, 0, 0, 8, 8, PATCOPY);
  int white = 0;
  for (int y = 0; y < 8; ++y) {
    // The mask drops the high byte, which is no part of the red, green and blue being compared.
    for (int x = 0; x < 8; ++x) white += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF;
  }
  EXPECT_EQ(white, 32);
  // GDI objects must be out of the DC before they are deleted, so the old ones are selected back
  // first.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteObject(canvas);
  DeleteDC(dc);
  DeleteObject(a);
  DeleteObject(b);
  EXPECT_EQ(gfxPatternBrush(1, 0), 0u);
}

// Paints an 8 x 8 24-bit canvas with the brush and counts the pixels of `colour`.
int PixelsOf(HDC reference, HBRUSH brush, COLORREF colour) {
  HDC dc = CreateCompatibleDC(reference);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  const HGDIOBJ oldBitmap = SelectObject(dc, canvas);
  // Matters only to a monochrome brush, whose clear bits take the text colour. A brush with
  // colours of its own paints the same whatever is set here.
  SetTextColor(dc, colour);
  SetBkColor(dc, RGB(255, 255, 255));
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  PatBlt(dc, 0, 0, 8, 8, PATCOPY);
  int n = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) n += (GetPixel(dc, x, y) & 0xFFFFFF) == colour;
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteObject(canvas);
  DeleteDC(dc);
  return n;
}

TEST_F(PatternsTest, ModeBrushesPaintTheBitmapsPatternsInBothColours) {
  HDC screen = CreateCompatibleDC(0);
  const qxColor red{255, 0, 0, 0}, blue{0, 0, 255, 0};
  // Mode n takes pattern n: grey levels first, then lines, ... up to the solid 60th.
  const struct {
    BYTE mode;
    int red;
  } cases[] = {{2, 8}, {9, 36}, {16, 64}, {17, 32}, {20, 8}, {60, 64}, {0x7F, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    HBRUSH brush = gfxBrushForMode(screen, red, blue, c.mode);
    ASSERT_NE(brush, 0u);
    EXPECT_EQ(PixelsOf(screen, brush, RGB(255, 0, 0)), c.red);
    // The two counts add up to 64 only if the brush carries both colours itself. A monochrome one
    // would take the text colour in both calls and give the same count twice.
    EXPECT_EQ(PixelsOf(screen, brush, RGB(0, 0, 255)), 64 - c.red);
    DeleteObject(brush);
  }
  EXPECT_EQ(gfxBrushForMode(0, red, blue, 9), 0u);  // frees the scratch DIB
  // A call after the release must build its scratch data anew. With the colours swapped, the 36
  // pixels of pattern 9 are now blue.
  HBRUSH again = gfxBrushForMode(screen, blue, red, 9);
  EXPECT_EQ(PixelsOf(screen, again, RGB(0, 0, 255)), 36);
  DeleteObject(again);
  gfxBrushForMode(0, red, blue, 0);
  DeleteDC(screen);
}

TEST_F(PatternsTest, DrawOptionsFromTheStyle) {
  qxItemStyle* style = objNewItemStyle();
  style->colors[0] = {255, 0, 0, 0};
  style->colors[1] = {0, 0, 255, 0};
  qxPage* page = objNewSlide();
  qxDrawOptions options{};
  const struct {
    WORD flags;
    BYTE pattern;
    BOOL hasFill, solid, twoColours;
    LONG pattern2;
    BYTE red1, red2;
  } cases[] = {
      {0x0008, 0, TRUE, TRUE, FALSE, 0, 0, 0},        // see-through without a background: white
      {0x0001, 0, FALSE, FALSE, FALSE, 1, 255, 255},  // pattern 0: fill colour 1 twice
      {0x0001, 1, FALSE, FALSE, FALSE, 1, 0, 0},      // pattern 1: fill colour 2 twice
      {0x0001, 7, FALSE, FALSE, TRUE, 7, 255, 0},     // a pattern mixing both
      {0x0201, 7, TRUE, FALSE, TRUE, 7, 255, 0},      // a gradient
      {0x0002, 7, FALSE, FALSE, FALSE, 0, 0, 0},      // no fill at all
  };
  for (const auto& c : cases) {
    style->flags = c.flags;
    // The options record isn't cleared between rows, so the second row passes only if the solid
    // flag left by the first is reset, and the last only if the red of the row before is.
    EXPECT_EQ(objBuildDrawOptions(style, {c.pattern, 0, false}, page, nullptr, &options), c.hasFill) << c.flags;
    EXPECT_EQ(options.solid, c.solid) << c.flags;
    // The solid colour is compared for solid rows alone, because the others don't define it here.
    if (c.solid) {
      EXPECT_EQ(options.solidColour, 0xFFFFFFu);
    }
    EXPECT_EQ(options.twoColours, c.twoColours) << c.flags << "/" << int{c.pattern};
    EXPECT_EQ(options.pattern, c.pattern2) << c.flags << "/" << int{c.pattern};
    EXPECT_EQ(options.colour1.red, c.red1);
    EXPECT_EQ(options.colour2.red, c.red2);
  }
  objFreeSlide(page);
  objFreeItemStyle(style);
}

TEST_F(PatternsTest, TexturePicturesAreTiledWhenTheirDescriptionAsksForIt) {
  qxItemStyle* style = objNewItemStyle();
  qxMediaResource* resource = objNewResource(type_code::kPicture);
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  // The description hangs on the picture and the picture on the style. The loop changes the
  // description in place, so one chain serves all rows.
  picture->texture = reinterpret_cast<qxObject*>(extra);
  style->picture = resource;
  qxDrawOptions options{};
  const struct {
    LONG kind;
    BYTE tiling;
    WORD flags;
    SHORT stylePlacement, placement;
  } cases[] = {
      {kTextureDescription, 1, 0x0001, 0, 2},  // the description asks for tiles
      {kTextureDescription, 0, 0x0001, 1, 0},  // a texture ignores the style's placement
      {kTextureDescription, 0, 0x0801, 5, 4},  // four-corner mapping of a stretched texture
      {kTextureDescription, 1, 0x0801, 0, 2},  // tiles are never mapped
      {kTextureFill, 1, 0x0001, 2, 0},         // fill records are stretched
  };
  for (const auto& c : cases) {
    extra->kind = c.kind;
    extra->flag = c.tiling;
    style->flags = c.flags;
    // A picture counts as a fill in each row, and no page is needed to build these options.
    EXPECT_TRUE(objBuildDrawOptions(style, {0, c.stylePlacement, false}, nullptr, nullptr, &options));
    EXPECT_EQ(options.placement, c.placement) << c.kind << "/" << int{c.tiling} << "/" << c.flags;
  }
  // The style lets go of the picture before it is freed, so that it never holds a dangling
  // pointer.
  style->picture = nullptr;
  objFreeResource(resource);
  objFreeItemStyle(style);
}
