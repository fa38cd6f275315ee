/*
 * Checks the flattening and subdividing of Bezier chains, the chains built for ellipses, round
 * rectangles and arcs, and the drawing of an ellipse into an outline and onto a memory DC. Most
 * tests compare point counts, because a chain of n curves holds 3n + 1 points. The curve
 * resolution, the recording mode and the current DC are set through global calls, so a test that
 * changes the resolution or the DC relies on it being put back for the next one.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <qndul50/memory.h>

#include <vector>

#include "render/bezier.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "tests/fakes.h"

namespace {

// Copies the points and frees the engine's buffer, so callers own nothing. A refused call becomes
// an empty vector, which is how the tests recognise a rejected step count or chain.
std::vector<POINT> Flatten(const std::vector<POINT>& chain, LONG steps) {
  POINT* out = nullptr;
  LONG n = 0;
  if (!gfxFlattenBezier(chain.data(), static_cast<LONG>(chain.size()), steps, &out, &n)) return {};
  std::vector<POINT> points(out, out + n);
  gfxFreeFlattened(out);
  return points;
}

bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

const std::vector<POINT> kCurve{{0, 0}, {30, 90}, {70, -40}, {100, 50}};

}  // namespace

class BezierTest : public EngineTest {
 protected:
  void TearDown() override {
    // 32 is the setting the tests start from; without this the 100 set by one test would leak into
    // the next.
    gfxSetBezierResolution(32);
    EngineTest::TearDown();
  }
};

TEST_F(BezierTest, FlatteningStepsAndStraightSegments) {
  EXPECT_EQ(Flatten({{0, 0}, {0, 0}, {50, 20}, {50, 20}}, 32).size(), 2u);
  EXPECT_EQ(Flatten({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 32).size(), 2u);  // collinear steps merge
  const std::vector<POINT> curve = Flatten(kCurve, 40);
  // 40 steps give at most 41 points with the start included; merging can only lower that.
  EXPECT_LE(curve.size(), 41u);
  EXPECT_GT(curve.size(), 10u);
  // Truncated step sizes let the differences drift a little from the end point.
  EXPECT_NEAR(curve.back().x, 100, 6);
  EXPECT_NEAR(curve.back().y, 50, 6);
  // 40 is the largest step count taken in one go. The chain after it is refused because three
  // points are not of the form 3n + 1.
  EXPECT_TRUE(Flatten(kCurve, 41).empty());
  EXPECT_TRUE(Flatten({{0, 0}, {1, 1}, {2, 2}}, 10).empty());
}

TEST_F(BezierTest, FineResolutionSubdividesFirst) {
  // A refused value must leave the old one in place, which the next call shows by returning 32.
  EXPECT_EQ(gfxSetBezierResolution(0), -1);
  EXPECT_EQ(gfxSetBezierResolution(100), 32);
  POINT* divided = nullptr;
  LONG dividedCount = 0;
  ASSERT_TRUE(gfxSubdivideBezier(kCurve.data(), 4, 2, &divided, &dividedCount));
  // Two rounds of halving make 4 curves, so 4 * 3 + 1 = 13 points. At 25 steps each they add up to
  // the resolution of 100.
  EXPECT_EQ(dividedCount, 13);
  const std::vector<POINT> expected = Flatten({divided, divided + dividedCount}, 25);
  POINT* out = nullptr;
  const LONG n = gfxFlattenAuto(0, kCurve.data(), 4, &out);
  EXPECT_TRUE(Same({out, out + n}, expected));
  gfxFreeFlattened(out);
  bxDisposPtr(divided);
}

TEST_F(BezierTest, ChainsOfEllipsesAndArcs) {
  const std::vector<POINT> ellipse = gfxEllipseChain({0, 0, 101, 51});
  ASSERT_EQ(ellipse.size(), 13u);
  // The box is 100 by 50 after the trim, so the handles are about 0.5523 of the half axes: 27.6
  // rounds to 28 and 13.8 to 14.
  EXPECT_EQ(ellipse[1].x - ellipse[0].x, 28);
  EXPECT_EQ(ellipse[3].y - ellipse[2].y, 14);
  EXPECT_EQ(ellipse[3].x, 100);  // right moved in by one

  // Four corners and four sides, each a curve of its own: 8 * 3 + 1 = 25.
  EXPECT_EQ(gfxRoundRectChain({0, 0, 41, 21}, 10, 10).size(), 25u);

  const std::vector<POINT> arc = gfxArcChain({0, 0, 102, 102}, 10, 100, FALSE);
  ASSERT_EQ(arc.size(), 4u);
  EXPECT_EQ(arc.front().x, 51);  // twelve o'clock
  EXPECT_EQ(arc.back().y, 51);   // three o'clock
  EXPECT_EQ(gfxArcChain({0, 0, 102, 102}, 90, 270, TRUE).size(), 3u + 6u + 3u + 1u);
  EXPECT_TRUE(gfxArcChain({0, 0, 102, 102}, 30, 30, FALSE).empty());
}

TEST_F(BezierTest, ShapesRecordIntoTheOutline) {
  // The outline stays readable after gfxEndOutline and belongs to the test, which frees it at the
  // end.
  qxShapeOutline* raw = gfxBeginOutline(1);
  gfxSetRecordingMode(kRecordEvery);
  EXPECT_TRUE(gfxDrawBezierShape(kBezierEllipse, kBezierFill, nullptr, {0, 0, 101, 51}, 0, 0, nullptr));
  gfxEndOutline();
  EXPECT_EQ(raw->count, 13);

  qxShapeOutline* flat = gfxBeginOutline(1);
  gfxSetRecordingMode(kRecordBezier);
  gfxDrawBezierShape(kBezierEllipse, kBezierFill, nullptr, {0, 0, 101, 51}, 0, 0, nullptr);
  gfxEndOutline();
  EXPECT_GT(flat->count, 20);
  EXPECT_EQ(flat->bounds.left, 0);
  EXPECT_EQ(flat->bounds.right, 100);
  EXPECT_EQ(flat->bounds.bottom, 50);
  gfxFreeOutline(raw);
  gfxFreeOutline(flat);
}

TEST_F(BezierTest, FilledEllipseOnAMemoryDC) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 60, 40);
  ASSERT_NE(bitmap, 0u);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 60, 40, WHITENESS);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const HDC previous = gfxSetCurrentDC(dc);
  EXPECT_TRUE(gfxDrawBezierShape(kBezierEllipse, kBezierFill, nullptr, {10, 10, 50, 30}, 0, 0, nullptr));
  EXPECT_EQ(GetPixel(dc, 30, 20) & 0xFFFFFF, 0u);
  // With half axes 20 and 10 around (30, 20), this pixel gives 0.90 + 0.81 = 1.71, well over 1.
  EXPECT_EQ(GetPixel(dc, 11, 11) & 0xFFFFFF, 0xFFFFFFu);  // outside the curve in the corner
  EXPECT_EQ(GetPixel(dc, 5, 20) & 0xFFFFFF, 0xFFFFFFu);
  gfxSetCurrentDC(previous);
  // The old objects go back in before the deletes, since a GDI object should not be deleted while
  // a DC holds it.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
