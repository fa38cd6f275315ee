/*
 * Draws shapes through gfxDrawShapeItem into a 60 x 50 bitmap in memory and judges the result by
 * single pixels or by counts of a colour. Blue is the style's fill, red its frame and green a fill
 * from the drawing options, so the colour of a pixel tells which step reached it. The fixture
 * makes its own DC the current one for the drawing code, which is state shared beyond the test,
 * and puts the previous DC back before it deletes its own.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <vector>

#include "model/model.h"
#include "render/draw_state.h"
#include "render/pen_state.h"
#include "render/shape_item.h"
#include "tests/fakes.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

}  // namespace

// A white 24-bit canvas as the current DC, and a style that fills blue and frames red.
class ShapeItemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down, and 24 bits without a palette let
    // GetPixel return exactly the colour that was drawn.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 60, -50, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, 60, 50, WHITENESS);
    previous_ = gfxSetCurrentDC(dc_);
    style_ = objNewItemStyle();
    style_->flags = kStyleFills | kStyleFrames;
    style_->colors[0] = {0, 0, 255, 0};
    style_->colors[2] = {255, 0, 0, 0};
    style_->fillPattern = 0;
    style_->linePattern = 0;
  }
  void TearDown() override {
    objFreeItemStyle(style_);
    gfxSetCurrentDC(previous_);
    gfxSetPenState(0, 0, nullptr, 0);
    // The bitmap has to leave the DC before it is deleted, as GDI does not free a bitmap that is
    // still selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    EngineTest::TearDown();
  }
  // Keep x below 60 and y below 50: outside the bitmap GetPixel gives CLR_INVALID, which the mask
  // turns into 0xFFFFFF, the same as white.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 60; ++x) n += At(x, y) == colour;
    }
    return n;
  }
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HDC previous_ = 0;
  qxItemStyle* style_ = nullptr;
};

TEST_F(ShapeItemTest, FillThenFrameByTheStyle) {
  EXPECT_EQ(gfxDrawShapeItem({10, 10, 50, 40}, 1, nullptr, 0, style_, FALSE, nullptr), 0);
  EXPECT_EQ(At(30, 25), kBlue);
  EXPECT_EQ(At(9, 25), kRed);  // a 1-pixel pen frames just outside
  EXPECT_EQ(At(5, 5), kWhite);
  // Without the fill flag only the frame is drawn.
  PatBlt(dc_, 0, 0, 60, 50, WHITENESS);
  style_->flags = kStyleFrames;
  gfxDrawShapeItem({10, 10, 50, 40}, 1, nullptr, 0, style_, FALSE, nullptr);
  EXPECT_EQ(At(30, 25), kWhite);
  EXPECT_EQ(At(9, 25), kRed);
}

TEST_F(ShapeItemTest, ALineIsNeverFilled) {
  gfxDrawShapeItem({10, 10, 50, 40}, 3, nullptr, 0, style_, FALSE, nullptr);
  EXPECT_EQ(Count(kBlue), 0);
  // The count only shows that the line crosses the box; which pixels it takes is left open.
  EXPECT_GT(Count(kRed), 30);
}

TEST_F(ShapeItemTest, RoundedCornersByKind) {
  // A rounded rectangle 40 x 20 has corners of 5; an oblong 20 x 20 is round.
  gfxDrawShapeItem({0, 0, 40, 20}, 4, nullptr, 0, style_, FALSE, nullptr);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(20, 0), kRed);
  EXPECT_EQ(At(20, 10), kBlue);
  EXPECT_EQ(At(1, 1), kRed);  // 5 x 5 corners: the frame cuts across the corner pixel
  EXPECT_EQ(At(0, 1), kWhite);
  gfxDrawShapeItem({40, 25, 60, 45}, 31, nullptr, 0, style_, FALSE, nullptr);
  // The circle has its centre at (50, 35) and a radius of 10. This point is 8 away on both axes,
  // about 11.3 in all, so it stays outside.
  EXPECT_EQ(At(42, 27), kWhite);
  EXPECT_EQ(At(50, 35), kBlue);
}

TEST_F(ShapeItemTest, DrawingOptionsFillRoundShapesThroughTheirOutline) {
  qxDrawOptions options{};
  options.hasFill = TRUE;
  options.solid = TRUE;
  options.solidColour = kGreen;
  gfxDrawShapeItem({10, 10, 50, 40}, 2, nullptr, 0, style_, FALSE, &options);
  EXPECT_EQ(At(30, 25), kGreen);
  EXPECT_EQ(At(11, 11), kWhite);
  EXPECT_EQ(Count(kBlue), 0);
  // A star (an outline kind) too, with its frame after the fill.
  PatBlt(dc_, 0, 0, 60, 50, WHITENESS);
  gfxDrawShapeItem({10, 0, 50, 40}, 13, nullptr, 0, style_, FALSE, &options);
  EXPECT_EQ(At(30, 22), kGreen);
  EXPECT_GT(Count(kRed), 20);
}

TEST_F(ShapeItemTest, AGivenOutlineIsFittedAndLeftWhereItWas) {
  qxShapeOutline* triangle = gfxNewOutline(4);
  for (POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{0, 10}, POINT{0, 0}}) gfxRecordPoint(p.x, p.y, triangle);
  gfxShapeBounds(triangle, FALSE);
  const RECT before = triangle->bounds;
  gfxDrawShapeItem({20, 20, 30, 30}, 5, triangle, 0, style_, FALSE, nullptr);
  // The legs are 10 long, so a point is inside while its two offsets add up to less than 10: 2 + 2
  // here, but 8 + 8 for the next one.
  EXPECT_EQ(At(22, 22), kBlue);
  EXPECT_EQ(At(28, 28), kWhite);
  EXPECT_EQ(triangle->bounds.left, before.left);
  EXPECT_EQ(triangle->points[0].x, 0);
  EXPECT_EQ(triangle->points[0].y, 0);
  gfxDrawShapeItem({0, 0, 40, 40}, 5, triangle, 1, style_, FALSE, nullptr);  // mirrored copy
  EXPECT_EQ(At(35, 5), kBlue);
  EXPECT_EQ(triangle->points[0].x, 0);
  EXPECT_EQ(triangle->points[0].y, 0);
  gfxFreeOutline(triangle);
}

TEST_F(ShapeItemTest, AFullRecordingStackFillsThroughTheMaskStep) {
  // Outlines are begun until the stack refuses one, so the ellipse below cannot record an outline
  // of its own.
  std::vector<qxShapeOutline*> nested;
  while (qxShapeOutline* o = gfxBeginOutline(4)) nested.push_back(o);
  const LONG mode = gfxSetRecordingMode(kRecordOff);
  // On black, any white or green spilling out of the ellipse shows at the corner pixels.
  PatBlt(dc_, 0, 0, 60, 50, BLACKNESS);
  style_->flags = kStyleFills;
  qxDrawOptions options{};
  options.hasFill = TRUE;
  options.solid = TRUE;
  options.solidColour = kGreen;
  gfxDrawShapeItem({10, 10, 50, 40}, 2, nullptr, 0, style_, FALSE, &options);
  EXPECT_EQ(At(30, 25), kGreen);
  EXPECT_EQ(At(11, 11), RGB(0, 0, 0));
  EXPECT_EQ(At(5, 5), RGB(0, 0, 0));
  gfxSetRecordingMode(mode);
  // gfxEndOutline takes no argument, so the outlines are released from the innermost outwards to
  // keep each free matched to the one just ended.
  for (auto it = nested.rbegin(); it != nested.rend(); ++it) {
    gfxEndOutline();
    gfxFreeOutline(*it);
  }
}
