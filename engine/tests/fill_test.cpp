/*
 * Draws fills into memory DCs and reads single pixels back to check colour, clipping and
 * direction. Most tests fill in a gfxFillSpec, build an outline where one is needed, call
 * gfxFillShape and free the outline afterwards. Others go one layer lower: they set up a gradient
 * state and draw its strip on a palette DC, or run the clip banding with a callback that only
 * records. The item painter and the texture module are shared beyond a single test, so the tests
 * that touch them put them back at the end.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <algorithm>
#include <vector>

#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include "library/media_binding.h"
#include "loader/flburst.h"
#include "render/draw_state.h"
#include "render/fill.h"
#include "render/item_painter.h"
#include "render/pen_state.h"
#include "model/model.h"
#include "render/shapes.h"
#include "tests/solid_picture.h"
#include "tests/fakes.h"
#include "transdib/texture_picture.h"

namespace {

constexpr qxColor kRed{255, 0, 0, 0};
constexpr qxColor kBlue{0, 0, 255, 0};

// A memory DC holding a white bitmap of the given depth.
class Canvas {
 public:
  Canvas(int w, int h, int bits) : dc_(CreateCompatibleDC(0)) {
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 is the top row. This header serves
    // the 24-bit case only; a 1-bit canvas comes from CreateBitmap.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits24 = nullptr;
    bitmap_ = bits == 1 ? CreateBitmap(w, h, 1, 1, nullptr) : CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits24, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    // A 1-bit canvas starts black, not white, so the white expected after a fill on it can only
    // come from that fill.
    PatBlt(dc_, 0, 0, w, h, bits == 1 ? BLACKNESS : WHITENESS);
  }
  ~Canvas() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  // Coordinates must lie on the canvas: outside it GetPixel returns CLR_INVALID, which the mask
  // turns into the same value as white.
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The result keeps the pointer to colours, so the caller's array must outlive it.
gfxGradient TwoStops(LONG type, const qxColor* colours) { return {2, colours, nullptr, type, 0, {}}; }

}  // namespace

class FillTest : public EngineTest {};

TEST_F(FillTest, ColourComputationRunsFromFirstToLastStop) {
  const qxColor stops[2] = {kRed, kBlue};
  const gfxGradient gradient = TwoStops(1, stops);
  std::vector<COLORREF> colours(32, 0x123456);
  gfxFillSpec fill;
  fill.gradient = &gradient;
  fill.colorCount = 32;
  fill.colors = colours.data();
  EXPECT_TRUE(gfxFillShape(0, {0, 0, 100, 100}, nullptr, fill, FALSE));
  EXPECT_EQ(colours.front(), RGB(255, 0, 0));
  EXPECT_EQ(colours.back(), RGB(0, 0, 255));
  // Entry 16 of 32 lies 16/31 of the way: blue is 255 * 16 / 31 = 131.6, rounded to 132, and red
  // is 123.4, rounded to 123.
  EXPECT_EQ(colours[16], RGB(123, 0, 132));

  colours.assign(2, 0x123456);
  // With a count of 1 there is no span to divide, and the entry must keep its old value.
  fill.colorCount = 1;
  gfxFillShape(0, {0, 0, 100, 100}, nullptr, fill, FALSE);
  EXPECT_EQ(colours[0], 0x123456u);
}

TEST_F(FillTest, TypesChooseKindsAndNarrowRadialTurnsVertical) {
  const qxColor stops[2] = {kRed, kBlue};
  const struct {
    LONG type, subtype;
    RECT rect;
    LONG kind, x1, y1;
  } cases[] = {{0, 0, {0, 0, 3, 50}, kGradientLinear, 0, 100}, {0, 0, {0, 0, 50, 50}, kGradientRadial, 0, 0},
               {2, 0, {0, 0, 50, 50}, kGradientLinear, 0, 100}, {8, 0, {0, 0, 50, 50}, kGradientLinear, 100, 0},
               {3, 9, {0, 0, 50, 50}, kGradientCorner, 0, 0},   {3, 0, {0, 0, 50, 50}, kGradientRectangular, 0, 0}};
  for (const auto& c : cases) {
    gfxGradient g = TwoStops(c.type, stops);
    g.subtype = c.subtype;
    gfxGradientState s;
    // Only the 3-pixel-wide case starts out degenerate. Setup turns its radial gradient into a
    // vertical linear one, with end point (0, 100), and clears the flag through the reference,
    // which is why 0 is expected for it too.
    LONG degenerate = (c.rect.right - c.rect.left < 4 ? 1 : 0);
    gfxSetupGradient(s, g, c.rect, degenerate);
    EXPECT_EQ(s.kind, c.kind) << c.type;
    if (c.kind == kGradientLinear) {
      EXPECT_EQ(s.vector[2], c.x1);
      EXPECT_EQ(s.vector[3], c.y1);
      EXPECT_EQ(degenerate, 0);
    }
  }
}

TEST_F(FillTest, EqualStopsPaintOneColour) {
  Canvas canvas(40, 40, 24);
  const qxColor stops[3] = {kRed, kRed, kRed};
  const gfxGradient gradient{3, stops, nullptr, 1, 0, {}};
  gfxFillSpec fill;
  fill.gradient = &gradient;
  qxShapeOutline* box = gfxShapeOutline({0, 0, 40, 40}, 1, nullptr, 0);
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 40, 40}, box, fill, FALSE));
  for (int y : {0, 20, 39}) EXPECT_EQ(canvas.at(20, y), RGB(255, 0, 0)) << y;
  gfxFreeOutline(box);
}

TEST_F(FillTest, GradientsStayInsideTheOutline) {
  Canvas canvas(100, 100, 24);
  const qxColor stops[2] = {kRed, kBlue};
  const gfxGradient gradient = TwoStops(2, stops);
  gfxFillSpec fill;
  fill.gradient = &gradient;
  qxShapeOutline* ellipse = gfxShapeOutline({0, 0, 100, 100}, 2, nullptr, 0);
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 100, 100}, ellipse, fill, FALSE));
  // The corner lies outside the ellipse and keeps the canvas white. In a COLORREF red is the low
  // byte and blue the third, hence the mask and the shift by 16 below.
  EXPECT_EQ(canvas.at(1, 1), RGB(255, 255, 255));
  EXPECT_GT(canvas.at(50, 2) & 0xFF, 230u);  // red near the top
  EXPECT_GT(canvas.at(50, 97) >> 16, 200u);       // blue near the bottom
  gfxFreeOutline(ellipse);
}

TEST_F(FillTest, EveryFillOnAOneBitDCIsWhite) {
  Canvas canvas(20, 20, 1);
  gfxFillSpec fill;
  fill.solid = TRUE;
  fill.solidColor = RGB(0, 0, 0);
  fill.solidRect = {0, 0, 20, 20};
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 20, 20}, nullptr, fill, FALSE));
  EXPECT_EQ(canvas.at(10, 10), RGB(255, 255, 255));
}

namespace {

// Returns every band the walk tries, in order, failed tries included. A band taller than
// regionRows is answered with kNoRegion; the default never fails, and -1 fails every band, even
// one of no rows.
std::vector<std::pair<LONG, LONG>> Bands(LONG top, LONG bottom, bool printer, LONG regionRows = 1 << 30) {
  std::vector<std::pair<LONG, LONG>> bands;
  gfxForClipBands(top, bottom, printer, [&](LONG from, LONG to) {
    bands.emplace_back(from, to);
    return to - from > regionRows ? gfxBandResult::kNoRegion : gfxBandResult::kDone;
  });
  return bands;
}

}  // namespace

TEST_F(FillTest, PrinterBandsOverlapByARow) {
  // Printer bands are 600 rows high and start one row before the previous end: 600 - 1 = 599, then
  // 1199 - 1 = 1198. The last is cut off at 1500.
  const auto bands = Bands(0, 1500, true);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0], (std::pair<LONG, LONG>{0, 600}));
  EXPECT_EQ(bands[1], (std::pair<LONG, LONG>{599, 1199}));
  EXPECT_EQ(bands[2], (std::pair<LONG, LONG>{1198, 1500}));
  EXPECT_EQ(Bands(0, 1500, false).size(), 1u);
}

TEST_F(FillTest, ABandWhoseRegionCannotBeMadeIsHalvedAndTriedAgain) {
  // Regions of at most 200 rows: 600 fails, 300 fails, then bands of 150.
  const auto bands = Bands(0, 700, true, 200);
  // The reduced height stays in force after the first success, and the one-row overlap holds as
  // well: 150 - 1 = 149. The last band would reach 596 + 150 = 746 and is cut to 700.
  const std::vector<std::pair<LONG, LONG>> expected{{0, 600},     {0, 300},     {0, 150},     {149, 299},
                                                    {298, 448},   {447, 597},   {596, 700}};
  EXPECT_EQ(bands, expected);
}

TEST_F(FillTest, RegionsThatNeverComeEndTheFillAtABandOfNoRows) {
  // Three rows fail, 3 / 2 = 1 row fails, and 1 / 2 = 0 ends the walk before rows 1 and 2 are
  // tried.
  const std::vector<std::pair<LONG, LONG>> tiny{{0, 3}, {0, 1}};
  EXPECT_EQ(Bands(0, 3, false, -1), tiny);
  // After four halvings a band of four rows or less is passed over.
  const auto bands = Bands(0, 40, false, -1);
  // Six tries shrink the first band to one row. The height then stays at one, and rows 1 to 39 get
  // one try each, 39 more, without the overlap used for printers.
  ASSERT_EQ(bands.size(), 6u + 39u);
  const std::vector<std::pair<LONG, LONG>> first{{0, 40}, {0, 20}, {0, 10}, {0, 5}, {0, 2}, {0, 1}};
  EXPECT_EQ(std::vector(bands.begin(), bands.begin() + 6), first);
  EXPECT_EQ(bands.back(), (std::pair<LONG, LONG>{39, 40}));
}

TEST_F(FillTest, SideRectangles) {
  const RECT outer{0, 0, 100, 80}, inner{10, 20, 90, 70};
  // The sides are top, left, right and bottom. The top strip takes both upper corners, left and
  // right take the lower ones, and the bottom fills the gap, so nothing overlaps: 2000 + 600 + 600
  // + 800 = 4000, which is the outer area 8000 less the inner 4000.
  const RECT expected[4] = {{0, 0, 100, 20}, {0, 20, 10, 80}, {90, 20, 100, 80}, {10, 70, 90, 80}};
  for (LONG side = 0; side < 4; ++side) {
    RECT r{};
    EXPECT_TRUE(gfxSideRect(outer, inner, &r, side));
    EXPECT_TRUE(EqualRect(&r, &expected[side])) << side;
  }
  RECT r{};
  EXPECT_FALSE(gfxSideRect(outer, inner, &r, 4));
}

TEST_F(FillTest, EachKindPutsItsStopsWhereTheyBelong) {
  const qxColor stops[2] = {kRed, kBlue};
  // first is a pixel that must be nearly the first stop and last one nearly the second. Directions
  // differ by type: type 0 runs from the centre outwards, while type 3 with subtype 0 runs from
  // the edge to the centre.
  const struct {
    LONG type, subtype;
    POINT first, last;
  } cases[] = {{5, 0, {1, 1}, {58, 58}},   {6, 0, {58, 1}, {1, 58}},  {3, 5, {1, 1}, {58, 58}},
               {3, 10, {58, 58}, {1, 1}},  {0, 0, {30, 30}, {1, 1}},  {3, 0, {1, 30}, {30, 30}}};
  for (const auto& c : cases) {
    Canvas canvas(60, 60, 24);
    gfxGradient g = TwoStops(c.type, stops);
    g.subtype = c.subtype;
    gfxFillSpec fill;
    fill.gradient = &g;
    qxShapeOutline* box = gfxShapeOutline({0, 0, 60, 60}, 1, nullptr, 0);
    EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 60, 60}, box, fill, FALSE));
    const COLORREF first = canvas.at(c.first.x, c.first.y), last = canvas.at(c.last.x, c.last.y);
    EXPECT_GT(first & 0xFF, 200u) << c.type << "/" << c.subtype << std::hex << " " << first;
    EXPECT_GT(last >> 16, 200u) << c.type << "/" << c.subtype << std::hex << " " << last;
    gfxFreeOutline(box);
  }
}

namespace {

// Records what the fill asks of the item painter.
class RecordingPainting : public engine::ItemPainter {
 public:
  void gfxPaintItemMapped(qxItem* item, const RECT&, const RECT& target, BOOL) override {
    // The nested flag is copied during the call because the fill clears it again before it
    // returns.
    mapped.push_back({item, target, gfxState().nestedDrawing});
  }
  struct Mapped {
    qxItem* item;
    RECT target;
    BOOL nested;
  };
  std::vector<Mapped> mapped;
};

}  // namespace

class PictureFillTest : public FillTest {
 protected:
  void SetUp() override {
    FillTest::SetUp();
    engine::InstallItemPainter(&painting);
  }
  void TearDown() override {
    // The installed painter is a member of this fixture, so it must be taken out before the
    // fixture is destroyed.
    engine::InstallItemPainter(nullptr);
    gfxSetPenState(0, 0, nullptr, 0);
    FillTest::TearDown();
  }
  RecordingPainting painting;
};

TEST_F(PictureFillTest, AScreenedFillColoursEveryOtherPixel) {
  Canvas canvas(16, 16, 24);
  gfxFillSpec fill;
  fill.screened = TRUE;
  fill.screenColors[0] = kRed;
  fill.screenColors[1] = kBlue;
  fill.screenMode = 0;
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 16, 16}, nullptr, fill, FALSE));
  int red = 0, white = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      red += canvas.at(x, y) == RGB(255, 0, 0);
      white += canvas.at(x, y) == RGB(255, 255, 255);
    }
  }
  // 32 red and 32 white make up all 64 pixels, so the second screen colour is not drawn in this
  // mode; the other half keeps the canvas.
  EXPECT_EQ(red, 32);
  EXPECT_EQ(white, 32);
}

TEST_F(PictureFillTest, APictureFillsInsideItsOutline) {
  Canvas canvas(60, 60, 24);
  SolidPicture picture(10, 10, RGB(0, 128, 0));
  gfxFillSpec fill;
  fill.picture = picture.get();
  qxShapeOutline* ellipse = gfxShapeOutline({0, 0, 60, 60}, 2, nullptr, 0);
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 60, 60}, ellipse, fill, FALSE));
  EXPECT_EQ(canvas.at(30, 30), RGB(0, 128, 0));
  EXPECT_EQ(canvas.at(2, 2), RGB(255, 255, 255));
  // Media that cannot be loaded (a picture without pixels or a file to read them from) paints nothing.
  qxPicture missing{};
  missing.head.type = type_code::kPicture;
  fill.picture = &missing.head;
  PatBlt(canvas.dc(), 0, 0, 60, 60, WHITENESS);
  gfxFillShape(canvas.dc(), {0, 0, 60, 60}, ellipse, fill, FALSE);
  EXPECT_EQ(canvas.at(30, 30), RGB(255, 255, 255));
  gfxFreeOutline(ellipse);
}

// Fill kind 5: a picture that carries a texture description is generated by
// the engine's texture module when the fill first needs its pixels.
TEST_F(PictureFillTest, ATexturePictureIsGeneratedForTheFill) {
  // The binder and media modules are set before the fill asks for the texture module. Forgetting
  // that module here and again at the end keeps its state from passing between tests.
  engRegisterBinder(TRUE);
  engine::InstallMediaModules(nullptr);
  flbForgetTextureModule();
  Canvas canvas(40, 40, 24);
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->frame = RECT{0, 0, 40, 40};
  auto* extra = static_cast<qxPictureExtra*>(bxNewPtrN(sizeof(qxPictureExtra)));
  extra->type = type_code::kPictureExtra;
  extra->kind = kTextureDescription;
  extra->id = 3;  // "Flat" of the shipped list: every level 0, the end of its colour table
  picture->texture = reinterpret_cast<qxObject*>(extra);
  gfxFillSpec fill;
  fill.picture = &picture->head;
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 40, 40}, nullptr, fill, FALSE));
  // The generated pixels are kept in the picture itself, which had no DIB before the fill.
  EXPECT_NE(picture->dib, HGLOBAL{});
  EXPECT_EQ(canvas.at(20, 20), RGB(40, 80, 170));
  EXPECT_EQ(canvas.at(1, 38), RGB(40, 80, 170));
  objFreeResource(&picture->head);
  flbForgetTextureModule();
}

TEST_F(PictureFillTest, FourCornerOutlinesWarpThePicture) {
  Canvas canvas(60, 60, 24);
  SolidPicture picture(8, 8, RGB(0, 0, 200));
  gfxFillSpec fill;
  fill.picture = picture.get();
  fill.pictureMode = kPictureFourCorners;
  // Four corners take five points, because the outline is closed by repeating the first.
  qxShapeOutline* quad = gfxNewOutline(5);
  for (POINT p : {POINT{10, 10}, POINT{50, 20}, POINT{40, 50}, POINT{20, 40}, POINT{10, 10}}) {
    gfxRecordPoint(p.x, p.y, quad);
  }
  // The bounds are worked out from the recorded points, so this must follow them and precede the
  // fill, which takes quad->bounds as its rectangle.
  gfxShapeBounds(quad, FALSE);
  EXPECT_TRUE(gfxFillShape(canvas.dc(), quad->bounds, quad, fill, FALSE));
  // The warped copy spans the outline's 40 x 40 bounds: the picture reaches into every corner.
  for (POINT inside : {POINT{13, 13}, POINT{46, 21}, POINT{39, 46}, POINT{21, 38}}) {
    EXPECT_EQ(canvas.at(inside.x, inside.y), RGB(0, 0, 200)) << inside.x << "," << inside.y;
  }
  EXPECT_EQ(canvas.at(30, 30), RGB(0, 0, 200));
  // This point is inside the bounds but outside the quadrilateral, so it shows that the warp does
  // not simply fill the rectangle.
  EXPECT_EQ(canvas.at(12, 45), RGB(255, 255, 255));
  gfxFreeOutline(quad);
}

TEST_F(PictureFillTest, AFillItemIsPaintedMappedAndNested) {
  Canvas canvas(20, 20, 24);
  qxItem item{};
  gfxFillSpec fill;
  fill.fillItem = &item;
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {2, 3, 18, 19}, nullptr, fill, FALSE));
  ASSERT_EQ(painting.mapped.size(), 1u);
  EXPECT_EQ(painting.mapped[0].item, &item);
  EXPECT_EQ(painting.mapped[0].target.left, 2);
  EXPECT_EQ(painting.mapped[0].target.bottom, 19);
  EXPECT_TRUE(painting.mapped[0].nested);
  EXPECT_FALSE(gfxState().nestedDrawing);
}

TEST_F(PictureFillTest, TheMaskedPathShowsTheFillInsideTheOutlineOnly) {
  Canvas canvas(40, 40, 24), offscreen(40, 40, 24);
  // Black differs from both the fill colour and the usual white canvas, so a pixel outside the
  // ellipse proves that the mask left the destination alone.
  PatBlt(canvas.dc(), 0, 0, 40, 40, BLACKNESS);
  gfxFillSpec fill;
  fill.solid = TRUE;
  fill.solidColor = RGB(0, 200, 0);
  fill.solidRect = {0, 0, 40, 40};
  fill.offscreen = offscreen.dc();
  qxShapeOutline* ellipse = gfxShapeOutline({0, 0, 40, 40}, 2, nullptr, 0);
  EXPECT_TRUE(gfxFillShape(canvas.dc(), {0, 0, 40, 40}, ellipse, fill, FALSE));
  EXPECT_EQ(canvas.at(20, 20), RGB(0, 200, 0));
  EXPECT_EQ(canvas.at(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(offscreen.at(1, 1), RGB(0, 200, 0));  // the fill went whole into the off-screen DC
  gfxFreeOutline(ellipse);
}

namespace {

// A memory DC on an 8-bit DIB whose colour table and selected palette hold the given colours.
class PaletteCanvas {
 public:
  // The DIB colour table and the logical palette get the same colours in the same order, so an
  // index means one colour in both. At most 256 colours fit the table.
  PaletteCanvas(int w, int h, std::vector<COLORREF> colours) : dc_(CreateCompatibleDC(0)) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD table[256];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), w, -h, 1, 8, BI_RGB, 0, 0, 0, static_cast<DWORD>(colours.size()), 0};
    std::vector<BYTE> logical(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(logical.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
      // RGBQUAD starts with blue and PALETTEENTRY with red, hence the opposite order in these two
      // lines.
      info.table[i] = {GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]), 0};
      palette->palPalEntry[i] = {GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
    }
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    palette_ = CreatePalette(palette);
    oldPalette_ = SelectPalette(dc_, palette_, FALSE);
    RealizePalette(dc_);
  }
  ~PaletteCanvas() {
    SelectPalette(dc_, oldPalette_, FALSE);
    DeleteObject(palette_);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  PaletteCanvas(const PaletteCanvas&) = delete;
  PaletteCanvas& operator=(const PaletteCanvas&) = delete;
  HDC dc() const { return dc_; }
  HPALETTE palette() const { return palette_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  HPALETTE palette_;
  HPALETTE oldPalette_;
};

// Prepares a state for gfxDrawGradientStrip without going through gfxFillShape, so the palette
// drawing is tested on its own, whatever the fill would choose for the DC.
gfxGradientState StripState(HDC dc, HPALETTE palette, const gfxGradient& g, const RECT& rect) {
  gfxGradientState s;
  s.dc = dc;
  s.palette = palette;
  LONG degenerate = 0;
  gfxSetupGradient(s, g, rect, degenerate);
  return s;
}

}  // namespace

TEST_F(FillTest, PaletteStripsDitherBetweenNeighbouringEntries) {
  const std::vector<COLORREF> greys = {RGB(0, 0, 0), RGB(64, 64, 64), RGB(128, 128, 128), RGB(192, 192, 192),
                                       RGB(255, 255, 255)};
  PaletteCanvas canvas(64, 64, greys);
  const qxColor stops[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  const gfxGradient gradient = TwoStops(1, stops);
  gfxGradientState s = StripState(canvas.dc(), canvas.palette(), gradient, {0, 0, 64, 64});
  ASSERT_TRUE(gfxDrawGradientStrip(s));
  for (int x = 0; x < 64; ++x) EXPECT_EQ(canvas.at(x, 0), RGB(0, 0, 0));
  // Every pixel is an entry, rows mix at most two neighbours, and the mean
  // over each block of 8 rows follows the ramp within a step of the table.
  int mixed = 0;
  for (int block = 0; block < 8; ++block) {
    int sum = 0;
    for (int y = block * 8; y < block * 8 + 8; ++y) {
      std::vector<COLORREF> seen;
      for (int x = 0; x < 64; ++x) {
        const COLORREF c = canvas.at(x, y);
        EXPECT_NE(std::find(greys.begin(), greys.end(), c), greys.end()) << x << "," << y;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        sum += GetRValue(c);
      }
      EXPECT_LE(seen.size(), 2u) << y;
      mixed += seen.size() == 2;
    }
    // 512 is 8 rows of 64 pixels. The ramp climbs 4 levels a row and is taken at the middle of the
    // block, 16 for block 0 and 240 for block 7; the tolerance of 16 is a quarter of the 64
    // between entries.
    const int mean = sum / 512, ramp = (block * 8 + 4) * 4;
    EXPECT_NEAR(mean, ramp, 16) << block;
  }
  EXPECT_GT(mixed, 32);
}

TEST_F(FillTest, PaletteStripsPutEachKindsStopsWhereTheyBelong) {
  const std::vector<COLORREF> colours = {RGB(255, 0, 0), RGB(128, 0, 128), RGB(0, 0, 255), RGB(255, 255, 255)};
  const qxColor stops[2] = {kRed, kBlue};
  // For type 3 the subtype picks the corner that gets the first stop: 5 top left, 9 bottom left, 6
  // top right, 10 bottom right. Exact colours can be expected here because each pixel must be a
  // palette entry and both stops are entries.
  const struct {
    LONG type, subtype;
    POINT first, last;
  } cases[] = {{3, 5, {0, 0}, {59, 59}},  {3, 9, {0, 59}, {59, 0}},   {3, 6, {59, 0}, {0, 59}},
               {3, 10, {59, 59}, {0, 0}}, {3, 0, {0, 30}, {30, 30}},  {5, 0, {0, 0}, {59, 59}},
               {4, 0, {0, 30}, {59, 30}}, {0, 0, {30, 30}, {0, 0}}};
  for (const auto& c : cases) {
    PaletteCanvas canvas(60, 60, colours);
    gfxGradient g = TwoStops(c.type, stops);
    g.subtype = c.subtype;
    gfxGradientState s = StripState(canvas.dc(), canvas.palette(), g, {0, 0, 60, 60});
    ASSERT_TRUE(gfxDrawGradientStrip(s));
    EXPECT_EQ(canvas.at(c.first.x, c.first.y), RGB(255, 0, 0)) << c.type << "/" << c.subtype;
    EXPECT_EQ(canvas.at(c.last.x, c.last.y), RGB(0, 0, 255)) << c.type << "/" << c.subtype;
  }
}
