// The engine's device drawing of chart elements on a memory DC of the
// software GDI: styled boxes with shadows and chart-unit lines, closed and
// hidden segments, pictograph bars cut to their last image's fraction.
#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <qndul50/memory.h>

#include <algorithm>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_host_draw.h"
#include "chart/cht_items.h"
#include "model/model.h"
#include "model/pictographs.h"

namespace {

// Edge of the bitmap, of the chart's data rectangle and of the device rectangle alike, which makes
// a chart coordinate in these tests a pixel coordinate too.
constexpr int kSize = 200;
constexpr DWORD kWholeChart = 0x4000000u;

// Puts a chart item on a slide of a real presentation and gives it a 32-bit bitmap to draw on.
// Tests edit the chart's own styles through Kept, call a slot of the document's operations table
// or chtDraw, and then read the result back from the bitmap's memory with Pixel and InkOf.
class ChartHostDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    document_ = static_cast<chtDocument*>(presentation_->chartEngine);
    ASSERT_EQ(chtNewFormat(document_, &gallery_), CHT_OK);
    page_ = objNewSlide();
    objLinkPage(presentation_, page_, kInsertLast, nullptr);
    item_ = objNewItem(page_);
    item_->type = type_code::kItemClass | item_kind::kChart;
    // The record gets a duplicate of gallery_, so chart_ below is another object, and changes to
    // gallery_ from here on do not reach it.
    item_->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
    objLinkItem(page_, item_, kInsertLast, nullptr);
    engine::chart().chtSetUserData(item_->chart, item_);
    chart_ = static_cast<chtChart*>(reinterpret_cast<qxChart*>(item_->chart)->instance);
    chtSetDrawingChart(chart_);

    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, with row 0 at the top, and 32 bits a pixel
    // leave no padding between rows. Pixel relies on both when it indexes y * kSize + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
    // Kept for TearDown: a bitmap cannot be deleted while it is selected into a device context.
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
    // One chart unit per pixel.
    chtSetDataRect(0, 0, kSize, kSize);
    const RECT device{0, 0, kSize, kSize};
    chtSetDeviceRect(nullptr, &device);
  }
  void TearDown() override {
    // Reset before the presentation goes, so that the drawing code is not left with a pointer to a
    // freed chart.
    chtSetDrawingChart(nullptr);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    objFreePresentation(presentation_);
  }

  // The getter is called just for its side effect, and the copy it returns is freed at once. What
  // comes back is the chart's own style, so edits to it show in the next drawing; the caller must
  // not free it.
  qxItemStyle* Kept(DWORD code) {
    qxItemStyle* copy = chtGetElementStyle(chart_, code);  // makes the slot when empty
    chtFreeElementStyle(copy);
    return reinterpret_cast<qxChart*>(item_->chart)->styles[chtElementSlot(code)];
  }

  // The bitmap holds red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has them
  // the other way round: 0x00FF0000 in memory becomes RGB(255, 0, 0), which is 0x000000FF.
  COLORREF Pixel(int x, int y) const {
    const uint32_t v = static_cast<const uint32_t*>(bits_)[y * kSize + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

  // The box (in pixels) of the pixels of a colour; empty when none.
  RECT InkOf(COLORREF colour) const {
    // Starts inverted, so the first match sets all four sides. Right and bottom are the last
    // matching pixels themselves, not one past them, and a right of -1 means the colour was not
    // found.
    RECT r{kSize, kSize, -1, -1};
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (Pixel(x, y) != colour) continue;
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x),
             std::max<LONG>(r.bottom, y)};
      }
    }
    return r;
  }

  chtOperations& Ops() { return document_->operations; }

  qxPresentation* presentation_ = nullptr;
  chtDocument* document_ = nullptr;
  chtChart* gallery_ = nullptr;
  chtChart* chart_ = nullptr;
  qxPage* page_ = nullptr;
  qxItem* item_ = nullptr;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  void* bits_ = nullptr;
};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The box covers pixels 40 to 119. Its shadow, moved by 10, covers 50 to 129, so green can show
// from 120 on at the right and below, and the bounds of 125 and 46 leave some slack around that.
TEST_F(ChartHostDrawTest, ABoxPaintsItsShadowAndKeepsAChartUnitLineInsideItsRectangle) {
  qxItemStyle* style = Kept(kWholeChart);
  // Three different colours for fill, line and shadow let InkOf measure each part separately.
  style->colors[0] = {255, 0, 0, 0};
  style->colors[2] = {0, 0, 255, 0};
  style->colors[4] = {0, 255, 0, 0};
  style->flags = 0x0007;  // fill, line and shadow
  style->beforeSixth = 0x0002;
  style->groups[1].value = style->groups[2].value = 8;
  style->groups[3].value = style->groups[4].value = 10;
  chtPrimitive p{};
  p.x0 = 40;
  p.y0 = 40;
  p.x1 = 120;
  p.y1 = 120;
  p.style = static_cast<int32_t>(kWholeChart);
  p.shade = 100;
  ASSERT_EQ(Ops().drawRect(document_, dc_, &p), 0);

  EXPECT_EQ(Pixel(80, 80), kRed) << "filled";
  const RECT line = InkOf(kBlue);
  EXPECT_EQ(line.left, 40) << "the 8-pixel line lies inside the box";
  EXPECT_EQ(line.top, 40);
  EXPECT_LE(line.right, 119);
  EXPECT_GE(line.right, 118);
  EXPECT_EQ(Pixel(39, 80), kWhite);
  const RECT shadow = InkOf(kGreen);
  EXPECT_GE(shadow.right, 125) << "the shadow lies 10 pixels down and right";
  EXPECT_GE(shadow.bottom, 125);
  EXPECT_GE(shadow.left, 46);
  EXPECT_EQ(Pixel(30, 30), kWhite);
  // Row 45 lies above the shadow's first row, 50, so the strip right of the box is still white
  // there.
  EXPECT_EQ(Pixel(125, 45), kWhite) << "nothing right of the box above the shadow";
}

TEST_F(ChartHostDrawTest, MissingRequestOrDeviceContextIs2AndAnUnmappedBoxPassesTheMappingOn) {
  chtPrimitive p{};
  p.style = static_cast<int32_t>(kWholeChart);
  EXPECT_EQ(Ops().drawRect(document_, 0, &p), 2);
  EXPECT_EQ(Ops().drawEllipse(document_, dc_, nullptr), 2);
  EXPECT_EQ(Ops().drawPicture(document_, dc_, nullptr), 2);
  // An empty data rectangle leaves no scale to map with. It comes after the other checks because
  // it spoils the mapping for the rest of the test; SetUp makes a new one for the next.
  chtSetDataRect(0, 0, 0, 0);
  EXPECT_EQ(Ops().drawRoundRect(document_, dc_, &p), CHT_TOO_SMALL);
}

TEST_F(ChartHostDrawTest, ClosedSegmentsAreDrawnOnlyWhenVisible) {
  qxItemStyle* style = Kept(0x80000000u);
  style->colors[0] = {255, 0, 0, 0};
  style->colors[2] = {255, 0, 0, 0};
  style->flags = 0x0003;
  style->groups[1].value = style->groups[2].value = 1;
  // Four corners as x, y, z triples, so the count given below is 4 and not 12. The pixel read at
  // (100, 100) is the middle of the square.
  const int32_t square[] = {50, 50, 0, 150, 50, 0, 150, 150, 0, 50, 150, 0};
  struct Case {
    int32_t reference[6];
    int32_t cull;
    bool drawn;
  };
  // Each reference holds two points, P and Q, with their depths at indexes 2 and 5. Depths 1 and 2
  // draw the segment, 2 and 1 hide it; when both are 0 the direction code decides, and with code 1
  // an x of 5 for P and 1 for Q draws it.
  const Case cases[] = {
      {{0, 0, 1, 0, 0, 2}, 0, true},
      {{0, 0, 2, 0, 0, 1}, 0, false},
      {{5, 0, 0, 1, 0, 0}, 1, true},  // equal depth, direction code 1: Q left of P
      {{1, 0, 0, 5, 0, 0}, 1, false},
  };
  for (const Case& c : cases) {
    // Wipes the previous case's red, which would otherwise make a hidden segment look drawn.
    PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
    chtPrimitive p{};
    p.points3D = square;
    p.count = 4;
    p.reference = c.reference;
    p.oblique = c.cull;
    p.viewQuadrant = 1;
    p.style = static_cast<int32_t>(0x80000000u);
    p.shade = 100;
    // A hidden segment also returns 0, so the pixel alone tells the two outcomes apart.
    ASSERT_EQ(Ops().drawFace(document_, dc_, &p), 0);
    EXPECT_EQ(Pixel(100, 100) == kRed, c.drawn) << c.reference[2] << " " << c.reference[5] << " " << c.cull;
  }
}

TEST_F(ChartHostDrawTest, AChartItemsDrawingPassPaintsItsSeriesWithTheirStyles) {
  chart_->type = CHT_COLUMN;
  // The values are replaced within the engine's own allocator family, since the chart holds on to
  // the new block. The counts must match it, one series of three points, before the rebuild reads
  // them.
  bxDisposPtr(chart_->values);
  chart_->values = static_cast<double*>(bxNewPtrN(3 * sizeof(double)));
  const double values[] = {3, 5, 4};
  std::copy(std::begin(values), std::end(values), chart_->values);
  chart_->rangeSeries = 1;
  chart_->rangePoints = 3;
  chtRebuildSeries(chart_);
  qxItemStyle* series = Kept(0x80000000u);
  series->flags = 0x0001;
  const RECT rect{0, 0, kSize, kSize};
  // Drawing twice with a changed colour shows that the style is read at each pass and not kept
  // from the first one.
  for (const qxColor colour : {qxColor{255, 0, 0, 0}, qxColor{0, 255, 0, 0}}) {
    series->colors[0] = colour;
    PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
    ASSERT_EQ(chtDraw(dc_, &rect, nullptr, 0, 0, chart_), 0);
    const COLORREF want = RGB(colour.red, colour.green, colour.blue);
    const COLORREF other = colour.red != 0 ? kGreen : kRed;
    const RECT ink = InkOf(want);
    // More than 25 rows of ink are asked for, so a few stray pixels of the colour would not pass.
    EXPECT_GT(ink.bottom - ink.top, kSize / 8) << "columns in the series' colour";
    EXPECT_LT(InkOf(other).right, 0) << "the earlier colour is gone";
  }
}

// Adds a pictograph whose pages each hold one solid blue square, so that the blue pixels on the
// bitmap show which part of an image a bar kept.
class ChartPictographBarTest : public ChartHostDrawTest {
 protected:
  void SetUp() override {
    ChartHostDrawTest::SetUp();
    pictograph_ = objNewSlidePair();
    // The loop variable is a reference to the pointer, so each new slide is stored in the pair
    // itself.
    for (qxPage*& page : pictograph_->pages) {
      page = objNewSlide();
      qxItem* square = objNewItem(page);
      square->type = type_code::kItemClass | item_kind::kRectangle;
      square->frame.reference = square->frame.unscaled = square->bounds.reference = square->bounds.unscaled = {0, 0, 100, 100};
      // Line and fill share one colour, which makes the ink reach the square's edges.
      square->style->colors[0] = square->style->colors[2] = {0, 0, 255, 0};
      square->style->flags = 0x0003;
      objLinkItem(page, square, kInsertLast, nullptr);
    }
    objAddSlidePair(presentation_, pictograph_);
  }

  // Draws a bar over pixels 20 to 179 and returns its ink. The scale 0x8000 stands for half an
  // image, 80 of the 160 pixels, and the switch picks the direction of the cut: 20 to 99 across
  // with it, 100 to 179 down without it.
  RECT DrawBar(SHORT switchOn) {
    pictograph_->zero = switchOn;
    PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
    chtPrimitive p{};
    p.x0 = 20;
    p.y0 = 20;
    p.x1 = 180;
    p.y1 = 180;
    // Primitives name a pictograph by its number, not by a pointer.
    p.picture = objPictographNumber(pictograph_);
    p.pictureScale = 0x8000;
    p.cropOrOpen = 1;
    EXPECT_EQ(Ops().drawPicture(document_, dc_, &p), 0);
    return InkOf(kBlue);
  }

  qxPictograph* pictograph_ = nullptr;
};

TEST_F(ChartPictographBarTest, TheLastImageKeepsHalfItsWidthWithTheSwitchAndHalfItsHeightWithout) {
  const RECT across = DrawBar(1);
  EXPECT_NEAR(across.left, 20, 1);
  EXPECT_NEAR(across.right, 99, 2);
  EXPECT_NEAR(across.top, 20, 1);
  EXPECT_NEAR(across.bottom, 179, 2);
  const RECT down = DrawBar(0);
  EXPECT_NEAR(down.left, 20, 1);
  EXPECT_NEAR(down.right, 179, 2);
  EXPECT_NEAR(down.top, 100, 2) << "the bottom half stays";
  EXPECT_NEAR(down.bottom, 179, 2);
}

// The primitive's picture stays 0, so the slot fills the box with the element's style instead: 30
// to 89 across and 60 to 159 down, as the right and bottom sides are exclusive.
TEST_F(ChartPictographBarTest, ABarWithoutAPictographIsARectangle) {
  qxItemStyle* style = Kept(0x80000000u);
  style->colors[0] = style->colors[2] = {0, 0, 255, 0};
  style->flags = 0x0003;
  chtPrimitive p{};
  p.x0 = 30;
  p.y0 = 60;
  p.x1 = 90;
  p.y1 = 160;
  p.style = static_cast<int32_t>(0x80000000u);
  p.shade = 100;
  ASSERT_EQ(Ops().drawPicture(document_, dc_, &p), 0);
  const RECT ink = InkOf(kBlue);
  EXPECT_NEAR(ink.left, 30, 1);
  EXPECT_NEAR(ink.top, 60, 1);
  EXPECT_NEAR(ink.right, 89, 1);
  EXPECT_NEAR(ink.bottom, 159, 1);
}

TEST_F(ChartPictographBarTest, ExtentsComeFromThePictographsPairAndDefaultWithoutOne) {
  // Neither value can be a result here, so the checks below show that both were written.
  int16_t top = -1, scale = -1;
  pictograph_->scale = 900;
  pictograph_->filterWord = 2000;
  Ops().pictographExtents(document_, objPictographNumber(pictograph_), &top, &scale);
  // The 2000 set above comes back limited to 1024, while the 900 passes unchanged.
  EXPECT_EQ(top, 1024);
  EXPECT_EQ(scale, 900);
  // These equal the defaults expected below, so the check holds whether an unknown number leaves
  // the outputs alone or writes the defaults.
  top = 0;
  scale = 1024;
  Ops().pictographExtents(document_, objPictographNumber(pictograph_) + 999, &top, &scale);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(scale, 1024);
}

}  // namespace
