/*
 * Verifies the pixels that text output leaves on a surface. Outline glyphs are compared with
 * bitmaps FreeType renders from the same font file, while the fixed cells of Quendar Fixed make it
 * possible to state where boxes, stems and clip edges fall. Rotated text is compared with an
 * upright rendering of the same string. Blending is tested below the text calls, directly on the
 * device context behind a canvas handle. Most tests build a TextCanvas, set its font and modes,
 * draw, and then read pixels or ink bounds back.
 */
#include "gdi/blend.h"
#include "gdi/font_match.h"
#include "text_canvas.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A glyph rendered by FreeType itself, for comparison with our output.
struct ReferenceGlyph {
  // Left and top run from the pen position on the baseline to the bitmap's top-left corner, with
  // top counted upwards. Coverage is stored row by row, one byte per pixel.
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

// Loads and renders one character in a library instance of its own, and copies the result out
// before the face that owns the bitmap is released.
ReferenceGlyph RenderWithFreeType(const std::string& path, int ppem, char c, bool mono) {
  FT_Library library = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
  // A width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
  // The load target has to fit the render mode below, as hinting differs between monochrome and
  // grey rendering.
  FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL));
  FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  ReferenceGlyph glyph{face->glyph->bitmap_left, face->glyph->bitmap_top, static_cast<int>(bitmap.width),
                       static_cast<int>(bitmap.rows), {}};
  for (int row = 0; row < glyph.rows; ++row)
    for (int col = 0; col < glyph.width; ++col) {
      // Rows are stepped by pitch because a stored row may be longer than its visible width.
      const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
      // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit. Column 10 is in
      // byte 1 under mask 0x80 >> 2 = 0x20. The bits are widened to 0 or 255 so that both modes
      // compare alike.
      glyph.coverage.push_back(mono ? ((line[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0) : line[col]);
    }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return glyph;
}

TEST(TextRender, GlyphsMatchFreeTypeRenderingPixelForPixel) {
  struct Case {
    const char* face;
    const char* family;
    int ppem;
    bool mono;
  } cases[] = {
      {"Arial", "Liberation Sans", 24, false},
      {"Times New Roman", "Liberation Serif", 31, false},
      {"Courier New", "Liberation Mono", 17, true},
      {"Unknown Face", "DejaVu Sans", 20, false},
  };
  for (const Case& c : cases) {
    // Takes the file of the expected family, so a face mapped to a different family would show up
    // as differing pixels.
    const auto file = platform::gdi::LocateFont(c.family, false, false);
    ASSERT_TRUE(file.has_value());
    for (char ch : {'A', 'g', 'W', '&'}) {
      SCOPED_TRACE(std::string(c.face) + " " + ch);
      TextCanvas canvas(80, 80);
      // The negative height makes the em equal to the ppem given to FreeType.
      canvas.UseFont(c.face, -c.ppem, FW_NORMAL, 0, c.mono ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY);
      SetBkMode(canvas.dc(), TRANSPARENT);
      // FreeType places glyphs relative to the baseline, so y must mean the baseline here too.
      SetTextAlign(canvas.dc(), TA_BASELINE);
      const int x = 20;
      const int y = 50;
      ASSERT_TRUE(TextOutA(canvas.dc(), x, y, &ch, 1));
      const ReferenceGlyph ref = RenderWithFreeType(file->path, c.ppem, ch, c.mono);
      int inked = 0;
      for (int py = 0; py < 80; ++py)
        for (int px = 0; px < 80; ++px) {
          // Turns a canvas pixel into a bitmap position. Row 0 lies top pixels above the baseline,
          // and pixels outside the bitmap count as coverage 0, so stray ink fails as well.
          const int col = px - (x + ref.left);
          const int row = py - (y - ref.top);
          const int coverage = col >= 0 && col < ref.width && row >= 0 && row < ref.rows
                                   ? ref.coverage[static_cast<size_t>(row * ref.width + col)]
                                   : 0;
          // Black text on white leaves 255 less the coverage: 255 gives black, 64 gives 191.
          const BYTE grey = static_cast<BYTE>(255 - coverage);
          ASSERT_EQ(canvas.at(px, py), RGB(grey, grey, grey)) << px << "," << py;
          inked += coverage > 0;
        }
      // Two blank renderings would also match, so some ink is required.
      EXPECT_GT(inked, 10);
    }
  }
}

TEST(TextRender, OpaqueModePaintsTheCellTransparentModeLeavesIt) {
  TextCanvas canvas(60, 40);
  canvas.UseFont("Quendar Fixed", -16);
  SetBkColor(canvas.dc(), RGB(255, 0, 0));
  SetTextColor(canvas.dc(), RGB(0, 0, 255));
  SetBkMode(canvas.dc(), OPAQUE);
  TextOutA(canvas.dc(), 10, 10, "Hi", 2);
  // Two cells of 8 by 16 pixels from 10, 10 end at 26 in both directions.
  EXPECT_EQ(canvas.InkBounds().left, 10);
  EXPECT_EQ(canvas.InkBounds().top, 10);
  EXPECT_EQ(canvas.InkBounds().right, 26);
  EXPECT_EQ(canvas.InkBounds().bottom, 26);
  for (int y = 10; y < 26; ++y)
    for (int x = 10; x < 26; ++x) {
      const COLORREF c = canvas.at(x, y);
      ASSERT_TRUE(c == RGB(255, 0, 0) || c == RGB(0, 0, 255)) << x << "," << y;
    }
  EXPECT_EQ(canvas.at(11, 15), RGB(0, 0, 255));  // H's left stem
  EXPECT_EQ(canvas.at(12, 15), RGB(255, 0, 0));

  canvas.Clear(kWhite);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutA(canvas.dc(), 10, 10, "Hi", 2);
  // The pixel beside the stem was background colour in opaque mode and now stays white.
  EXPECT_EQ(canvas.at(12, 15), kWhite);
  EXPECT_EQ(canvas.at(11, 15), RGB(0, 0, 255));
}

TEST(TextRender, AlignmentPlacesTheReferencePoint) {
  // The text is 16 wide and 16 high with an ascent of 12. Right alignment starts at 40 - 16 = 24,
  // centring at 32, the baseline case at 30 - 12 = 18 and the bottom case at 30 - 16 = 14.
  struct Case {
    UINT align;
    POINT cell;  // top-left of the first cell for a reference point at 40, 30
  } cases[] = {
      {TA_LEFT | TA_TOP, {40, 30}},      {TA_RIGHT | TA_TOP, {24, 30}},   {TA_CENTER | TA_TOP, {32, 30}},
      {TA_LEFT | TA_BASELINE, {40, 18}}, {TA_LEFT | TA_BOTTOM, {40, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    TextCanvas canvas(80, 60);
    canvas.UseFont("Quendar Fixed", -16);
    // A dark background inks the whole cell, so the bounds show the box and not just the letter
    // shapes.
    SetBkColor(canvas.dc(), kBlack);
    SetTextAlign(canvas.dc(), c.align);
    TextOutA(canvas.dc(), 40, 30, "ab", 2);
    const RECT ink = canvas.InkBounds();
    EXPECT_EQ(ink.left, c.cell.x);
    EXPECT_EQ(ink.top, c.cell.y);
    EXPECT_EQ(ink.right, c.cell.x + 16);
    EXPECT_EQ(ink.bottom, c.cell.y + 16);
  }
}

TEST(TextRender, UpdateCurrentPositionMovesAlongTheText) {
  TextCanvas canvas(80, 40);
  canvas.UseFont("Quendar Fixed", -16);
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 5, 3, nullptr);
  // With TA_UPDATECP the coordinates passed here are ignored. Drawing starts at 5, 3 and moves the
  // position by 3 * 8 to 29.
  TextOutA(canvas.dc(), 70, 70, "abc", 3);
  POINT p{};
  GetCurrentPositionEx(canvas.dc(), &p);
  EXPECT_EQ(p.x, 29);
  EXPECT_EQ(p.y, 3);
}

TEST(TextRender, ClippingHoldsForTheDcClipAndTheClipRectangle) {
  TextCanvas canvas(80, 40);
  canvas.UseFont("Quendar Fixed", -16);
  SetBkColor(canvas.dc(), kBlack);
  IntersectClipRect(canvas.dc(), 4, 4, 20, 30);
  TextOutA(canvas.dc(), 0, 0, "WWWW", 4);
  const RECT ink = canvas.InkBounds();
  // The text box 0, 0 to 32, 16 meets the clip 4, 4 to 20, 30, which leaves 4, 4 to 20, 16.
  EXPECT_EQ(ink.left, 4);
  EXPECT_EQ(ink.top, 4);
  EXPECT_EQ(ink.right, 20);
  EXPECT_EQ(ink.bottom, 16);
  // A null region removes the clip, which would otherwise cut the drawing below.
  SelectClipRgn(canvas.dc(), 0);

  canvas.Clear(kWhite);
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT clip{8, 0, 24, 12};
  ExtTextOutA(canvas.dc(), 0, 0, ETO_CLIPPED, &clip, "WWWW", 4, nullptr);
  EXPECT_EQ(canvas.Inked({0, 0, 8, 40}), 0);
  EXPECT_EQ(canvas.Inked({24, 0, 80, 40}), 0);
  EXPECT_EQ(canvas.Inked({0, 12, 80, 40}), 0);
  EXPECT_GT(canvas.Inked(clip), 0);

  canvas.Clear(kWhite);
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  RECT box{50, 20, 70, 35};
  // With ETO_OPAQUE the rectangle is filled even for an empty string and in transparent mode.
  ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, &box, "", 0, nullptr);
  EXPECT_EQ(canvas.Inked({0, 0, 80, 40}), 20 * 15);
  EXPECT_EQ(canvas.at(50, 20), RGB(0, 255, 0));
}

TEST(TextRender, DxArraySetsTheAdvances) {
  TextCanvas canvas(80, 40);
  canvas.UseFont("Quendar Fixed", -16);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // Each entry is the distance to the next cell, so the last one moves no drawn character.
  const INT dx[] = {20, 3, 8};
  ExtTextOutA(canvas.dc(), 0, 0, 0, nullptr, "HHH", 3, dx);
  // Stems of H at column 1 of each cell: cells at 0, 20 and 23.
  for (int x : {1, 21, 24}) EXPECT_EQ(canvas.at(x, 8), kBlack) << x;
  // With the normal advance of 8 the second stem would stand here.
  EXPECT_EQ(canvas.at(9, 8), kWhite);
}

// Each rotation maps the upright rendering's pixels exactly.
TEST(TextRender, QuarterTurnsRotateTheUprightText) {
  // The map takes an offset from the reference point in the upright text to its offset in the
  // turned text. A pixel u covers u to u + 1, so reversing an axis gives -u - 1 and not -u.
  struct Case {
    int escapement;
    POINT (*map)(int u, int v);
  } cases[] = {
      {900, [](int u, int v) { return POINT{v, -u - 1}; }},
      {1800, [](int u, int v) { return POINT{-u - 1, -v - 1}; }},
      {2700, [](int u, int v) { return POINT{-v - 1, u}; }},
  };
  for (const char* face : {"Quendar Fixed", "Arial"}) {
    TextCanvas upright(120, 120);
    upright.UseFont(face, -16);
    SetBkMode(upright.dc(), TRANSPARENT);
    TextOutA(upright.dc(), 60, 60, "Tg1", 3);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(c.escapement));
      TextCanvas turned(120, 120);
      turned.UseFont(face, -16, FW_NORMAL, c.escapement);
      SetBkMode(turned.dc(), TRANSPARENT);
      TextOutA(turned.dc(), 60, 60, "Tg1", 3);
      int inked = 0;
      // The reference point is the middle of the canvas, and the maps carry the range -60 to 59
      // onto itself: -60 becomes 59 and 59 becomes -60.
      for (int v = -60; v < 60; ++v)
        for (int u = -60; u < 60; ++u) {
          const POINT p = c.map(u, v);
          if (p.x + 60 < 0 || p.x + 60 >= 120 || p.y + 60 < 0 || p.y + 60 >= 120) continue;
          ASSERT_EQ(turned.at(p.x + 60, p.y + 60), upright.at(u + 60, v + 60)) << u << "," << v;
          // Counts the ink compared, so two empty canvases cannot pass.
          inked += upright.at(u + 60, v + 60) != kWhite;
        }
      EXPECT_GT(inked, 30);
    }
  }
}

TEST(TextRender, RotatedOpaqueBoxFollowsTheText) {
  TextCanvas canvas(80, 80);
  canvas.UseFont("Quendar Fixed", -16, FW_NORMAL, 900);
  SetBkColor(canvas.dc(), kBlack);
  TextOutA(canvas.dc(), 20, 60, "abc", 3);
  // Upwards from the reference point, the cell's top edge on the left.
  const RECT ink = canvas.InkBounds();
  // The text runs up for 3 * 8 = 24 pixels, from 60 to 36, while the cell height of 16 extends to
  // the right, from 20 to 36.
  EXPECT_EQ(ink.left, 20);
  EXPECT_EQ(ink.right, 36);
  EXPECT_EQ(ink.top, 36);
  EXPECT_EQ(ink.bottom, 60);
}

TEST(TextRender, PaletteAndMonochromeSurfacesTakeTheirOwnColours) {
  TextCanvas mono(60, 30, 1);
  mono.UseFont("Arial", -20);
  SetBkMode(mono.dc(), TRANSPARENT);
  TextOutA(mono.dc(), 2, 2, "Ag", 2);
  EXPECT_GT(mono.Inked({0, 0, 60, 30}), 20);
  // One bit per pixel has no greys, so smoothed edges must end up as one of the two colours.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_TRUE(mono.at(x, y) == kWhite || mono.at(x, y) == kBlack);

  TextCanvas indexed(60, 30, 8);
  indexed.UseFont("Arial", -20);
  SetBkMode(indexed.dc(), TRANSPARENT);
  SetTextColor(indexed.dc(), RGB(0, 0, 128));
  TextOutA(indexed.dc(), 2, 2, "Ag", 2);
  // On the 8-bit surface the amount of ink is checked, not the colours.
  EXPECT_GT(indexed.Inked({0, 0, 60, 30}), 20);
}

// Every coverage level over every depth that blends directly: each channel
// is the coverage-weighted mean of the text colour and the pixel below,
// rounded to the nearest level; no coverage leaves the pixel as it was.
TEST(TextRender, CoverageMixesEachChannelToTheNearestLevel) {
  // Column c gets coverage c, so one blend of 256 pixels runs through all the levels.
  std::vector<uint8_t> ramp(256);
  for (int c = 0; c < 256; ++c) ramp[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  // Adding 127 before dividing by 255 rounds to the nearest level. Over 3, under 12 at coverage
  // 120 gives (360 + 1620 + 127) / 255 = 8, where the exact mean is about 7.76.
  const auto mix = [](int over, int under, int c) { return (over * c + under * (255 - c) + 127) / 255; };
  for (const int bits : {24, 32}) {
    TextCanvas canvas(256, 3, bits);
    platform::gdi::DeviceContext& dc = *platform::gdi::DcOf(canvas.dc());
    for (const COLORREF under : {kWhite, kBlack, RGB(0x80, 0xFF, 0xFF), RGB(12, 200, 77)}) {
      for (const COLORREF over : {RGB(0x80, 0, 0), kWhite, RGB(3, 250, 128)}) {
        // Blending depends on the pixel below, so each colour pair starts from a fresh surface.
        canvas.Clear(under);
        const RECT clip{0, 0, 256, 3};
        // The ramp is one row high and goes to row 1. The clip spans the whole canvas, so it
        // cannot hide a write to the rows above and below.
        platform::gdi::BlendBlock(dc, POINT{0, 1}, 256, ramp, platform::gdi::InkOf(dc, over), clip);
        for (int c = 0; c < 256; ++c) {
          const COLORREF got = canvas.at(c, 1);
          ASSERT_EQ(GetRValue(got), mix(GetRValue(over), GetRValue(under), c)) << bits << " bits, coverage " << c;
          ASSERT_EQ(GetGValue(got), mix(GetGValue(over), GetGValue(under), c)) << bits << " bits, coverage " << c;
          ASSERT_EQ(GetBValue(got), mix(GetBValue(over), GetBValue(under), c)) << bits << " bits, coverage " << c;
          // The neighbouring rows must keep the background.
          ASSERT_EQ(canvas.at(c, 0), under);
          ASSERT_EQ(canvas.at(c, 2), under);
        }
      }
    }
  }
}

// Draws a sheet of faces, weights and angles and saves it as an image in the working directory.
// The test itself only asks for enough ink, so wrong shapes or places must be seen by eye.
TEST(TextRender, SampleSheet) {
  TextCanvas canvas(360, 220);
  SetBkMode(canvas.dc(), TRANSPARENT);
  int y = 4;
  for (const char* face : {"Quendar Fixed", "Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
    canvas.UseFont(face, -18);
    TextOutA(canvas.dc(), 4, y, face, static_cast<int>(std::strlen(face)));
    TextOutA(canvas.dc(), 150, y, "Quick brown fox 0123", 20);
    y += 24;
  }
  canvas.UseFont("Arial", -18, FW_BOLD);
  SetTextColor(canvas.dc(), RGB(200, 0, 0));
  TextOutA(canvas.dc(), 4, y, "Bold red Arial", 14);
  // Escapement is in tenths of a degree: 900 is a quarter turn and the 300 below is 30 degrees.
  canvas.UseFont("Times New Roman", -16, FW_NORMAL, 900);
  SetTextColor(canvas.dc(), RGB(0, 0, 160));
  TextOutA(canvas.dc(), 330, 210, "Turned 90", 9);
  canvas.UseFont("Arial", -14, FW_NORMAL, 300);
  TextOutA(canvas.dc(), 150, 200, "Turned 30 degrees", 17);
  canvas.SavePng("text_sample.png");
  EXPECT_GT(canvas.Inked({0, 0, 360, 220}), 500);
}

}  // namespace
