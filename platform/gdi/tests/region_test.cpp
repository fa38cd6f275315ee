/*
 * Exercises regions both through the handle-based GDI calls and through platform::gdi::Region
 * directly. Many expectations come from an independent pixel-by-pixel evaluation instead of stored
 * results: one helper gives the boolean answer for a single pixel, another sums the rectangles a
 * handle exports. The tests that create handles delete them at the end, and one goes on to use a
 * deleted handle on purpose.
 */
#include "gdi/region.h"
#include "gdi/scan.h"

#include <platform/gdi.h>
#include <platform/gdi/region.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
  }
  // RGN_COPY arrives here: the result is the first source, whatever b holds.
  return a;
}

// The first GetRegionData call, without a buffer, returns the size needed, and the second fills
// the block. The sum equals the pixel count only while the exported rectangles do not overlap.
int Area(HRGN region) {
  std::vector<uint8_t> buffer(GetRegionData(region, 0, nullptr));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  GetRegionData(region, static_cast<DWORD>(buffer.size()), data);
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  int area = 0;
  for (DWORD i = 0; i < data->rdh.nCount; ++i)
    area += (rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
  return area;
}

TEST(Region, AlgebraOfTwoSquares) {
  struct Case {
    int mode;
    int complexity;
    int area;
  };
  // The squares cover 100 pixels each and share the 5 x 5 corner from (5, 5) to (10, 10). So AND
  // is 25, OR is 100 + 100 - 25 = 175, XOR is 175 - 25 = 150 and DIFF is 100 - 25 = 75.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, 25}, {RGN_OR, COMPLEXREGION, 175}, {RGN_XOR, COMPLEXREGION, 150},
      {RGN_DIFF, COMPLEXREGION, 75}, {RGN_COPY, SIMPLEREGION, 100}};
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(15, 15, 5, 5);  // inverted corners are put in order
  for (const Case& c : cases) {
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.complexity) << c.mode;
    EXPECT_EQ(Area(out), c.area) << c.mode;
    // The union spans 0 to 14 on both axes, so the scan goes past it on every side and would catch
    // stray pixels outside the shapes.
    for (int y = -1; y < 17; ++y)
      for (int x = -1; x < 17; ++x)
        ASSERT_EQ(PtInRegion(out, x, y) != 0, Apply(c.mode, PtInRegion(a, x, y), PtInRegion(b, x, y)))
            << c.mode << " at " << x << "," << y;
    DeleteObject(out);
  }
  HRGN disjoint = CreateRectRgn(20, 20, 30, 30);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, disjoint, RGN_AND), NULLREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(out, &box), NULLREGION);
  for (HRGN r : {a, b, disjoint, out}) DeleteObject(r);
}

// Mixed shapes combined every way agree with the pixel-wise operation, and
// results are canonical: the same pixel set gives an equal region.
TEST(Region, CombinationsMatchPixelsAndAreCanonical) {
  using platform::gdi::Region;
  const POINT triangle[] = {{3, 1}, {30, 8}, {6, 25}};
  const Region shapes[] = {Region::FromEllipse({0, 0, 21, 17}), Region::FromPolygon(triangle, 3, ALTERNATE),
                           Region::FromRoundRect({5, 4, 28, 22}, 10, 8), Region(RECT{10, 0, 12, 30})};
  // The pairs include each shape with itself, so XOR and DIFF are also checked when nothing is
  // left and pixels stays empty.
  for (const Region& a : shapes)
    for (const Region& b : shapes)
      for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
        const Region r = Region::Combine(a, b, mode);
        std::vector<RECT> pixels;
        // All four shapes lie between 0 and 30 on both axes, so this window holds every pixel they
        // can produce, with a margin.
        for (int y = -1; y < 32; ++y)
          for (int x = -1; x < 32; ++x) {
            const bool want = Apply(mode, a.contains(x, y), b.contains(x, y));
            ASSERT_EQ(r.contains(x, y), want) << mode << " at " << x << "," << y;
            if (want) pixels.push_back({x, y, x + 1, y + 1});
          }
        // The same set is rebuilt from unit squares, so equality holds only if the way a region
        // was built leaves no trace in it.
        EXPECT_EQ(Region::FromRects(pixels), r);
      }
}

TEST(Region, PolygonFillModesOnAStar) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
  HRGN winding = CreatePolygonRgn(star, 5, WINDING);
  // The outline winds twice around the centre. Two is even, so ALTERNATE leaves the centre out,
  // and nonzero, so WINDING fills it.
  EXPECT_FALSE(PtInRegion(alternate, 50, 50));
  EXPECT_TRUE(PtInRegion(winding, 50, 50));
  EXPECT_TRUE(PtInRegion(alternate, 50, 10));  // a point of the star
  EXPECT_TRUE(PtInRegion(winding, 50, 10));
  HRGN diff = CreateRectRgn(0, 0, 0, 0);
  // A point with an odd number of crossings has a nonzero winding number, so the alternate region
  // lies wholly inside the winding one.
  EXPECT_EQ(CombineRgn(diff, alternate, winding, RGN_DIFF), NULLREGION);
  // 3 is neither ALTERNATE nor WINDING, so no region is created and the handle is 0.
  EXPECT_EQ(CreatePolygonRgn(star, 5, 3), 0u);
  for (HRGN r : {alternate, winding, diff}) DeleteObject(r);
}

TEST(Region, PolygonEdgesFollowTheFillRule) {
  // A square polygon holds the same pixels as the rectangle region.
  const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  HRGN polygon = CreatePolygonRgn(square, 4, ALTERNATE);
  HRGN rect = CreateRectRgn(0, 0, 10, 10);
  EXPECT_TRUE(EqualRgn(polygon, rect));
  // Two triangles sharing a diagonal share no pixel and leave none out.
  const POINT upper[] = {{0, 0}, {10, 0}, {0, 10}};
  const POINT lower[] = {{10, 0}, {10, 10}, {0, 10}};
  HRGN a = CreatePolygonRgn(upper, 3, ALTERNATE);
  HRGN b = CreatePolygonRgn(lower, 3, WINDING);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  // The ten pixels with x + y = 9 have their centres exactly on the shared diagonal. Each must go
  // to exactly one triangle: given to both, this AND would not be empty; given to neither, the OR
  // below would differ from the square.
  EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), NULLREGION);
  EXPECT_NE(CombineRgn(both, a, b, RGN_OR), ERROR);
  EXPECT_TRUE(EqualRgn(both, rect));
  for (HRGN r : {polygon, rect, a, b, both}) DeleteObject(r);
}

TEST(Region, EllipseIsSymmetricAndInsideItsBounds) {
  for (const RECT& bounds : {RECT{0, 0, 21, 13}, RECT{3, 5, 19, 37}, RECT{0, 0, 1, 1}, RECT{0, 0, 2, 7}}) {
    HRGN e = CreateEllipticRgnIndirect(&bounds);
    RECT box;
    ASSERT_NE(GetRgnBox(e, &box), NULLREGION);
    // Left and right are only bounded here; the middle-row checks below prove that the shape
    // reaches both sides.
    EXPECT_GE(box.left, bounds.left);
    EXPECT_LE(box.right, bounds.right);
    EXPECT_EQ(box.top, bounds.top);
    EXPECT_EQ(box.bottom, bounds.bottom);
    const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool in = PtInRegion(e, bounds.left + x, bounds.top + y);
        // The mirror of column x is w - 1 - x, as the last column is w - 1. With w = 21, column 0
        // pairs with 20 and column 10 with itself.
        EXPECT_EQ(in, PtInRegion(e, bounds.left + w - 1 - x, bounds.top + y) != 0);
        EXPECT_EQ(in, PtInRegion(e, bounds.left + x, bounds.top + h - 1 - y) != 0);
      }
    // The middle row spans the whole width.
    EXPECT_TRUE(PtInRegion(e, bounds.left, bounds.top + h / 2));
    EXPECT_TRUE(PtInRegion(e, bounds.right - 1, bounds.top + h / 2));
    DeleteObject(e);
  }
  HRGN empty = CreateEllipticRgn(0, 0, 0, 10);
  RECT box;
  // A box without width still yields a handle that can be queried and deleted; it just holds an
  // empty region.
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(empty);
}

// Each row of an ellipse holds exactly the pixels whose centres satisfy
// (2i+1-W)^2 H^2 + (2j+1-H)^2 W^2 <= W^2 H^2, small boxes and boxes too
// large for the products to fit 64 bits alike.
TEST(Region, EllipseRowsHoldExactlyTheCentresInside) {
  using Wide = __int128;
  // Relative to the box centre, and in units of half the box size, a pixel centre lies at
  // (2i+1-w)/w and (2j+1-h)/h. Multiplying the ellipse equation by w^2 h^2 keeps everything in
  // whole numbers. For w = h = 2 and i = j = 0 it reads 4 + 4 <= 16, so the pixel is inside.
  const auto inside = [](int w, int h, int i, int j) {
    const Wide a = Wide{2} * i + 1 - w, b = Wide{2} * j + 1 - h;
    return a * a * h * h + b * b * w * w <= Wide{w} * w * h * h;
  };
  const std::pair<int, int> boxes[] = {{1, 1},         {2, 2},         {3, 7},         {40, 13},
                                       {57, 43},       {16383, 5},     {16384, 16384}, {5, 20001},
                                       {100000, 3},    {1 << 20, 1000}};
  for (const auto& [w, h] : boxes) {
    // Heights below 194 are tested row by row. Taller boxes are sampled: 20001 rows give a step of
    // 206.
    for (int j = 0; j < h; j += std::max(1, h / 97)) {
      const platform::gdi::Span s = platform::gdi::EllipseRow(w, h, j);
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " row " + std::to_string(j));
      // For an empty span it is enough to test the middle column: it is as close to the centre as
      // a pixel can be, so if it is outside, the whole row is.
      if (s.x0 >= s.x1) {
        EXPECT_FALSE(inside(w, h, w / 2, j));
        continue;
      }
      // An ellipse meets a row in one unbroken run, so four probes fix the span: both end pixels
      // are inside and their outer neighbours are not. A neighbour beyond the box is skipped.
      EXPECT_TRUE(inside(w, h, s.x0, j));
      EXPECT_TRUE(inside(w, h, s.x1 - 1, j));
      if (s.x0 > 0) {
        EXPECT_FALSE(inside(w, h, s.x0 - 1, j));
      }
      if (s.x1 < w) {
        EXPECT_FALSE(inside(w, h, s.x1, j));
      }
    }
  }
}

TEST(Region, RoundRectCorners) {
  HRGN square = CreateRoundRectRgn(0, 0, 20, 10, 0, 0);
  HRGN rect = CreateRectRgn(0, 0, 20, 10);
  EXPECT_TRUE(EqualRgn(square, rect));
  HRGN round = CreateRoundRectRgn(0, 0, 20, 10, 8, 6);
  EXPECT_FALSE(PtInRegion(round, 0, 0));
  EXPECT_FALSE(PtInRegion(round, 19, 9));
  // Corner ellipses of 8 x 6 reach 4 columns and 3 rows into the rectangle. Rows 3 to 6 therefore
  // keep their full width, and column 10 is clear of the corners even in the top row.
  EXPECT_TRUE(PtInRegion(round, 0, 5));
  EXPECT_TRUE(PtInRegion(round, 10, 0));
  EXPECT_TRUE(PtInRegion(round, 19, 4));
  for (HRGN r : {square, rect, round}) DeleteObject(r);
}

TEST(Region, DataRoundTripAndHostileData) {
  HRGN e = CreateEllipticRgn(0, 0, 30, 20);
  const DWORD size = GetRegionData(e, 0, nullptr);
  std::vector<uint8_t> buffer(size);
  ASSERT_EQ(GetRegionData(e, size, reinterpret_cast<RGNDATA*>(buffer.data())), size);
  HRGN copy = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(buffer.data()));
  EXPECT_TRUE(EqualRgn(e, copy));
  // A count larger than the block is refused.
  EXPECT_EQ(ExtCreateRegion(nullptr, size - 1, reinterpret_cast<RGNDATA*>(buffer.data())), 0u);
  for (HRGN r : {e, copy}) DeleteObject(r);
}

TEST(Region, OffsetSetAndStaleHandles) {
  HRGN r = CreateRectRgn(0, 0, 4, 4);
  EXPECT_EQ(OffsetRgn(r, 10, 20), SIMPLEREGION);
  RECT box;
  GetRgnBox(r, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 24);
  // The region is now {10, 20, 14, 24}, so the probe shares just the pixel (13, 23) with it.
  const RECT probe{13, 23, 20, 30};
  EXPECT_TRUE(RectInRegion(r, &probe));
  // The corners come in reverse order and are sorted to {1, 1, 5, 5}, hence the left edge of 1
  // below.
  EXPECT_TRUE(SetRectRgn(r, 5, 5, 1, 1));
  GetRgnBox(r, &box);
  EXPECT_EQ(box.left, 1);
  DeleteObject(r);
  // r keeps its old value after DeleteObject, and calls given that stale handle must report
  // failure.
  EXPECT_EQ(OffsetRgn(r, 1, 1), ERROR);
  EXPECT_EQ(CombineRgn(r, r, r, RGN_OR), ERROR);
  EXPECT_FALSE(PtInRegion(r, 1, 1));
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  // A live handle of another object type is refused just like a stale one.
  EXPECT_EQ(GetRgnBox(pen, &box), ERROR);
  DeleteObject(pen);
}

TEST(Region, CoversOnlyWhatOneRectangleHolds) {
  using platform::gdi::Region;
  // An L shape: a wide band on top of a narrow one.
  const RECT parts[] = {{0, 0, 20, 10}, {0, 10, 10, 20}};
  // The bands differ in width, so no single rectangle can hold them both. A false from covers
  // therefore does not prove that a pixel is missing; only a true result is conclusive.
  const Region region = Region::FromRects(parts);
  struct Case {
    RECT rect;
    bool covered;
  } const cases[] = {
      {{2, 2, 18, 8}, true},     // inside the top band
      {{0, 0, 20, 10}, true},    // the whole top band
      {{0, 12, 10, 20}, true},   // inside the bottom band
      {{2, 8, 8, 12}, false},    // inside the shape but across two bands
      {{15, 8, 18, 12}, false},  // reaching out of the shape
      {{-1, 0, 5, 5}, false},
      {{30, 30, 31, 31}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(region.covers(c.rect), c.covered) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                                << c.rect.bottom;
  EXPECT_FALSE(Region().covers(RECT{0, 0, 1, 1}));
}

}  // namespace
