// Drawing laid-out text into a 24-bit DIB: rounding of run positions,
// underlines, clipping, and a styled paragraph against its golden picture.
#include "tests/text_fixture.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A white 24-bit DIB section selected into a memory device context.
class Canvas {
 public:
  // The negative height makes the DIB top-down, so row 0 in memory is the top row and Ink() can
  // index by y directly. The white fill is needed because ink is defined as anything that is not
  // white. bits_ belongs to the bitmap and is valid only as long as it exists.
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The old bitmap goes back in first, since a bitmap cannot be deleted while it is selected into
  // a device context.
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  // A single channel below 255 is enough, so faint smoothed edge pixels count as ink too.
  bool Ink(int x, int y) const {
    const BYTE* p = bits_ + static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 3;
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
  }
  bool RowHasInk(int y) const {
    for (int x = 0; x < width_; ++x)
      if (Ink(x, y)) return true;
    return false;
  }
  int Count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const BYTE* p = bits_ + static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 3;
        // Bytes lie in the order blue, green, red, hence the reversed indexes. The match is exact:
        // blended edge pixels are not counted.
        n += RGB(p[2], p[1], p[0]) == color ? 1 : 0;
      }
    }
    return n;
  }
  // The box around every pixel with ink; empty when there is none.
  RECT InkBounds() const {
    // Starts inside out so that the first ink pixel sets all four sides. Right and bottom are
    // exclusive, and with no ink left stays greater than right.
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Ink(x, y)) r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                            std::max<LONG>(r.bottom, y + 1)};
    return r;
  }
  bool Blank() const {
    for (int y = 0; y < height_; ++y)
      if (RowHasInk(y)) return false;
    return true;
  }

 private:
  // DIB rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes and is rounded up to
  // 16.
  size_t Stride() const { return (static_cast<size_t>(width_) * 3 + 3) & ~size_t{3}; }
  int width_, height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  BYTE* bits_ = nullptr;
};

// All else is zero: no flags, no clip and no brush, so a test sets only what it is about.
txDrawOptions OptionsFor(HDC dc, RECT box) {
  txDrawOptions o{};
  o.dc = dc;
  o.box = box;
  return o;
}

using TextDrawTest = TextTest;

TEST_F(TextDrawTest, RunPixelsCarryTheirRounding) {
  struct Row {
    double exact[3];
    LONG drawn[3];
  };
  // The rows differ only in the middle value, 20.6 against 20.7, yet the third, 30.45 in both, is
  // drawn at 30 in one and at 31 in the other. That difference travels through bias, so the calls
  // must be made in run order with the same variable.
  for (const Row& r : {Row{{10.49, 20.6, 30.45}, {10, 20, 30}}, Row{{10.49, 20.7, 30.45}, {10, 21, 31}}}) {
    // Starts at zero for each row, or the first row's remainder would leak into the second.
    LONG bias = 0;
    // Positions go in as fixed point with 16 fraction bits, hence the factor 65536.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(tx::RoundRunPixel(static_cast<int64_t>(r.exact[i] * 65536), &bias), r.drawn[i]) << r.exact[i];
  }
}

TEST_F(TextDrawTest, UnderlineThicknessAndGapFollowTheResolution) {
  struct Row {
    LONG dpi, thick, below;
  };
  for (const Row& r : {Row{72, 1, 1}, Row{240, 3, 1}}) {
    SCOPED_TRACE(r.dpi);
    // Both forms of the resolution have to agree. They are set before the instance is made, so
    // that its layout is measured with them.
    context->dpiX = context->dpiY = r.dpi;
    context->dpiFixX = context->dpiFixY = r.dpi * tx::kInch;
    qxTextInstance* spaces = txNewInstance(context);
    // Blanks carry the underline but have no glyphs, so every inked row must belong to the bar.
    ASSERT_EQ(txReplaceSelection(spaces, "    "), 4);
    const txSelection all{1, 4, 1};
    ASSERT_TRUE(txSetSelection(spaces, &all));
    ASSERT_TRUE(txSetRunAttr(spaces, 4, 4));
    Canvas canvas(200, 120);
    txDrawOptions o = OptionsFor(canvas.dc(), {0, 0, 200, 120});
    txDrawText(spaces, &o);
    // The ascent is in inches with 16 fraction bits; times dpi it gives pixels, and 0x8000 rounds
    // to the nearest. It is read before txDestroy, which takes the lines away.
    const int baseline = static_cast<int>((int64_t{spaces->lines[0].ascent} * r.dpi + 0x8000) >> 16);
    txDestroy(spaces);
    for (int y = 0; y < 120; ++y) {
      // Rows outside the bar must be empty as well. At 240 dpi the bar is the three rows from
      // baseline + 1 to baseline + 3.
      const bool inBar = y >= baseline + r.below && y < baseline + r.below + r.thick;
      EXPECT_EQ(canvas.RowHasInk(y), inBar) << y;
    }
  }
}

TEST_F(TextDrawTest, ClipThatMissesTheBoxDrawsNothing) {
  At72Dpi();
  Type("Visible text");
  Canvas canvas(200, 60);
  txDrawOptions o = OptionsFor(canvas.dc(), {0, 0, 200, 60});
  // This flag makes the clip count. Below, the same clip is still set but the flag is off, and the
  // text appears, which shows that the clip alone had kept it away.
  o.flags = 0x80;
  o.clip = {300, 300, 400, 400};
  txDrawText(text, &o);
  EXPECT_TRUE(canvas.Blank());
  o.flags = 0;
  txDrawText(text, &o);
  EXPECT_FALSE(canvas.Blank());
}

TEST_F(TextDrawTest, StyledParagraphMatchesItsGolden) {
  QND_REQUIRE_PROGRAMS("compare");
  At72Dpi();
  txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
  Type("Bold words, italic words and an underlined red phrase wrap inside a four inch box.\nA second paragraph, centred.");
  Select(1, 10);
  ASSERT_TRUE(txSetRunAttr(text, 1, 1));
  Select(13, 24);
  ASSERT_TRUE(txSetRunAttr(text, 2, 2));
  Select(33, 54);
  ASSERT_TRUE(txSetRunAttr(text, 4, 4));
  ASSERT_TRUE(txSetRunColor(text, 1));
  // Part of the second paragraph is enough for the alignment, which belongs to the paragraph. The
  // size below is in sixteenths, 256 meaning 16.
  Select(90, 95);
  ASSERT_TRUE(txParagraphAttr(text, 0, 3));
  ASSERT_TRUE(txSetFontSize(text, 256));
  Canvas canvas(300, 150);
  txDrawOptions o = OptionsFor(canvas.dc(), {4, 4, 296, 146});
  txDrawText(text, &o);
  const std::string tmp = std::getenv("QND_TEST_TMP") ? std::getenv("QND_TEST_TMP") : "/tmp";
  const std::string drawn = tmp + "/text_paragraph.png";
  ASSERT_TRUE(QndSaveBitmapPng(canvas.bitmap(), drawn.c_str()));
  const std::string golden = std::string(QND_ENGINE_TEST_DATA) + "/text_paragraph.png";
  // The metric counts differing pixels and is written to the error stream, hence the redirection
  // into the pipe; null: discards the difference picture.
  const std::string command = "compare -metric AE '" + drawn + "' '" + golden + "' null: 2>&1";
  // Owning the pipe this way closes it even when an assertion below leaves the test early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  char out[64] = {};
  ASSERT_NE(std::fgets(out, sizeof out, pipe.get()), nullptr);
  EXPECT_STREQ(out, "0") << "drawn picture: " << drawn;
}

// Turned a quarter, the block stands upright in the box: its bounding box
// starts at the box's origin, taller than wide, and reads bottom to top.
TEST_F(TextDrawTest, QuarterTurnedTextStandsAtTheBoxOrigin) {
  At72Dpi();
  Type("Turned text");
  Canvas flat(300, 300);
  txDrawOptions o = OptionsFor(flat.dc(), {20, 30, 300, 300});
  txDrawText(text, &o);
  const RECT level = flat.InkBounds();
  // Angles are in tenths of a degree. The field is written directly, so the layout has to be
  // redone before drawing.
  text->angle = 900;
  txRelayout(text, 0);
  Canvas turned(300, 300);
  o.dc = turned.dc();
  txDrawText(text, &o);
  const RECT up = turned.InkBounds();
  ASSERT_LT(up.left, up.right);
  EXPECT_NEAR(up.left, 20, 4);
  EXPECT_NEAR(up.top, 30, 4);
  // Width and height trade places. A few pixels of tolerance are left because turned glyphs are
  // rasterised differently from level ones.
  EXPECT_NEAR(up.bottom - up.top, level.right - level.left, 3);
  EXPECT_NEAR(up.right - up.left, level.bottom - level.top, 3);
  EXPECT_GT(up.bottom - up.top, up.right - up.left);
  // Ignoring the angle draws it level again.
  Canvas ignored(300, 300);
  o.dc = ignored.dc();
  // text->angle is still 900 here; the flag alone brings the level picture back.
  o.flags = 0x20000;
  txDrawText(text, &o);
  const RECT again = ignored.InkBounds();
  EXPECT_EQ(again.right - again.left, level.right - level.left);
}

// A fill brush shows its pattern inside the glyphs and nowhere else.
TEST_F(TextDrawTest, FillBrushPatternsTheGlyphs) {
  At72Dpi();
  Type("Filled");
  Select(1, 6);
  ASSERT_TRUE(txSetFontSize(text, 72 * 16));
  Canvas plain(400, 120), filled(400, 120);
  txDrawOptions o = OptionsFor(plain.dc(), {0, 0, 400, 120});
  txDrawText(text, &o);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  o.dc = filled.dc();
  o.flags = 0x8000;
  o.fillBrush = red;
  txDrawText(text, &o);
  // Safe to delete only after drawing: o.fillBrush still holds the handle, so these options must
  // not be drawn with again.
  DeleteObject(red);
  int inkPixels = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 400; ++x) {
      // The brush may change the colour of a pixel but never whether it is inked.
      EXPECT_EQ(plain.Ink(x, y), filled.Ink(x, y)) << x << "," << y;
      inkPixels += filled.Ink(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(inkPixels, 100);
  // Half leaves room for edge pixels that are blended and so are not pure red.
  EXPECT_GT(filled.Count(RGB(255, 0, 0)), inkPixels / 2);
  EXPECT_EQ(plain.Count(RGB(255, 0, 0)), 0);
}

// The frame of a metafile that plays back pixel for pixel into a w x h
// rectangle of the display.
RECT DisplayFrame(int w, int h) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // Metafile frames are given in hundredths of a millimetre, hence the factor 100. On a display
  // 250 mm and 1000 pixels wide, 420 pixels become 420 * 25000 / 1000 = 10500.
  const int mx = GetDeviceCaps(screen, HORZSIZE) * 100, my = GetDeviceCaps(screen, VERTSIZE) * 100;
  const int px = GetDeviceCaps(screen, HORZRES), py = GetDeviceCaps(screen, VERTRES);
  DeleteDC(screen);
  return RECT{0, 0, MulDiv(w, mx, px), MulDiv(h, my, py)};
}

// On a metafile a brush fill goes out as filled paths of at most four
// characters each, and plays back inside the glyphs the raster drawing
// inks: a solid brush the same glyphs, a hatched one its lines inside them.
TEST_F(TextDrawTest, FillBrushOnMetafileGoesThroughPaths) {
  At72Dpi();
  Type("Patterned text");
  Select(1, 14);
  ASSERT_TRUE(txSetFontSize(text, 48 * 16));
  constexpr int kW = 420, kH = 80;
  constexpr COLORREF kBlue = RGB(0, 0, 200);
  for (const bool hatched : {false, true}) {
    SCOPED_TRACE(hatched ? "hatched" : "solid");
    HBRUSH brush = hatched ? CreateHatchBrush(HS_DIAGCROSS, kBlue) : CreateSolidBrush(kBlue);
    Canvas direct(kW, kH), played(kW, kH);
    txDrawOptions o = OptionsFor(direct.dc(), {0, 0, kW, kH});
    o.flags = 0x8000;
    o.fillBrush = brush;
    txDrawText(text, &o);
    const RECT frame = DisplayFrame(kW, kH);
    HDC mf = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
    ASSERT_NE(mf, 0u);
    o.dc = mf;
    txDrawText(text, &o);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    ASSERT_NE(emf, 0u);
    // Filled by the callback below, which captures nothing so that it can serve as a plain
    // function pointer; its only way to these counts is the data argument.
    struct Seen {
      int paths = 0, fills = 0, texts = 0;
      DWORD longest = 0;
    } seen;
    auto collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
      auto* s = reinterpret_cast<Seen*>(data);
      s->paths += record->iType == EMR_BEGINPATH;
      s->fills += record->iType == EMR_FILLPATH;
      if (record->iType == EMR_EXTTEXTOUTW) {
        ++s->texts;
        // The character count follows the bounds, mode, scales and reference point.
        s->longest = std::max<DWORD>(s->longest, record->dParm[9]);
      }
      // Non-zero keeps the enumeration going; 0 would stop it after the first record.
      return 1;
    };
    ASSERT_TRUE(EnumEnhMetaFile(0, emf, collect, &seen, nullptr));
    // The cuts are 4 + 4 + 4 + 2, with the blank counted as a character. Each cut needs a path and
    // a fill of its own, so the three counts are equal.
    EXPECT_EQ(seen.texts, 4) << "14 characters cut every 4";
    EXPECT_EQ(seen.paths, seen.texts);
    EXPECT_EQ(seen.fills, seen.texts);
    EXPECT_LE(seen.longest, 4u);
    // The same size the frame was computed for, so playback does not scale and the canvases can be
    // compared pixel by pixel.
    const RECT rect{0, 0, kW, kH};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &rect));
    DeleteEnhMetaFile(emf);
    DeleteObject(brush);
    int ink = 0, outside = 0, missing = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ink += direct.Ink(x, y) ? 1 : 0;
        outside += played.Ink(x, y) && !direct.Ink(x, y) ? 1 : 0;
        missing += direct.Ink(x, y) && !played.Ink(x, y) ? 1 : 0;
      }
    }
    const int blue = played.Count(kBlue);
    int playedInk = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) playedInk += played.Ink(x, y) ? 1 : 0;
    EXPECT_GT(ink, 300);
    // Equal counts mean that no played pixel has any other colour, not even a blended one.
    EXPECT_EQ(blue, playedInk) << "only the brush's colour is played";
    // Filled outlines stay inside the glyph bitmaps, which are up to a pixel
    // bolder along their edges.
    EXPECT_LT(outside, ink / 20);
    if (hatched) {
      // Hatch lines cover only part of a glyph, so this asks for a minimum of blue, while the
      // solid brush is held to a maximum of missing pixels.
      EXPECT_GT(blue, ink / 8);
    } else {
      EXPECT_LT(missing, ink / 3);
    }
  }
}

// Collecting outlines draws nothing and hands out closed polygons that
// cover what drawing would ink.
TEST_F(TextDrawTest, OutlinesComeBackAsClosedPolygons) {
  At72Dpi();
  Type("Ol");
  Select(1, 2);
  ASSERT_TRUE(txSetFontSize(text, 48 * 16));
  Canvas drawn(200, 100), collected(200, 100);
  txDrawOptions o = OptionsFor(drawn.dc(), {10, 10, 200, 100});
  txDrawText(text, &o);
  // The same box on a canvas of its own, so that any stray drawing would show there and the
  // polygons can be compared with the first picture.
  o = OptionsFor(collected.dc(), {10, 10, 200, 100});
  o.flags = 0x400000;
  txDrawText(text, &o);
  EXPECT_TRUE(collected.Blank());
  ASSERT_NE(o.polygons, nullptr);
  EXPECT_EQ(o.polygonCount, static_cast<LONG>(o.polygons->polygons.size()));
  // "O" has an outer and an inner contour, "l" one.
  EXPECT_GE(o.polygonCount, 3);
  // Inside out and well beyond the 200 x 100 canvas, so that the first point replaces all four
  // values.
  RECT bounds{1000, 1000, -1000, -1000};
  for (const auto& polygon : o.polygons->polygons) {
    // The smallest closed shape is a triangle with its first point repeated at the end, which
    // makes four.
    ASSERT_GE(polygon.size(), 4u);
    EXPECT_EQ(polygon.front().x, polygon.back().x);
    EXPECT_EQ(polygon.front().y, polygon.back().y);
    for (const POINT& p : polygon) {
      bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                std::max(bounds.bottom, p.y)};
    }
  }
  const RECT ink = drawn.InkBounds();
  // The polygons are in the same device pixels as the drawing, with the box origin included. Two
  // pixels are allowed for rounding at the glyph edges.
  EXPECT_NEAR(bounds.left, ink.left, 2);
  EXPECT_NEAR(bounds.top, ink.top, 2);
  EXPECT_NEAR(bounds.right, ink.right, 2);
  EXPECT_NEAR(bounds.bottom, ink.bottom, 2);
  // The polygons stay with the options until the caller releases them here. Both fields are reset,
  // so the options hold no stale pointer.
  txFreePolygons(&o);
  EXPECT_EQ(o.polygons, nullptr);
  EXPECT_EQ(o.polygonCount, 0);
}

}  // namespace
