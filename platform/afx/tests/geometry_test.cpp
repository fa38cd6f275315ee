// CPoint, CSize and CRect: arithmetic and the rectangle helpers.
#include <platform/afx/geometry.h>

#include <gtest/gtest.h>

namespace {

TEST(CPointTest, Arithmetic) {
  CPoint p(3, 4);
  EXPECT_EQ(p + CSize(1, 2), CPoint(4, 6));
  EXPECT_EQ(p - CSize(1, 2), CPoint(2, 2));
  // Two points subtract to a CSize, the distance between them, while a point minus a size stays a
  // CPoint. Here 3 - 1 and 4 - 1 give (2, 3).
  EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3));
  EXPECT_EQ(-p, CPoint(-3, -4));
  p += CSize(10, 10);
  EXPECT_EQ(p, CPoint(13, 14));
  p.Offset(-13, -14);
  EXPECT_EQ(p, CPoint(0, 0));
  // Packed coordinates are signed 16-bit halves.
  EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(-5, 7))), CPoint(-5, 7));
  EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
  EXPECT_EQ(-CSize(1, 2), CSize(-1, -2));
}

// One row of the table below. The name is streamed into the failure text, since the coordinates
// alone would not say which case broke.
struct RectCase {
  const char* name;
  CRect a;
  CRect b;
  CRect intersection;  // all zero when they do not meet
  CRect union_;
};

class CRectSetTest : public testing::TestWithParam<RectCase> {};

TEST_P(CRectSetTest, IntersectAndUnion) {
  const RectCase& c = GetParam();
  CRect r;
  // IntersectRect returns a BOOL, so it is compared with zero to get a bool. It must report
  // success exactly when the row expects an intersection that is not all zero.
  EXPECT_EQ(r.IntersectRect(c.a, c.b) != 0, !c.intersection.IsRectNull()) << c.name;
  // The output is checked after a miss too: a failed IntersectRect has to leave zeros in r, not
  // merely return FALSE.
  EXPECT_EQ(r, c.intersection) << c.name;
  EXPECT_EQ(c.a & c.b, c.intersection) << c.name;
  EXPECT_EQ(c.a | c.b, c.union_) << c.name;
  // The row is const, so the in-place union works on a copy and must agree with the | operator
  // above.
  CRect u = c.a;
  u |= c.b;
  EXPECT_EQ(u, c.union_) << c.name;
}

// Edges that merely touch do not intersect. In "touching" the larger left is 10 and the smaller
// right is 10, so the width is 0 and the result is all zero, while the union still spans 0 to 20.
INSTANTIATE_TEST_SUITE_P(
    Table, CRectSetTest,
    testing::Values(RectCase{"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
                    RectCase{"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
                    RectCase{"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},
                    RectCase{"apart", {0, 0, 1, 1}, {5, 5, 6, 6}, {0, 0, 0, 0}, {0, 0, 6, 6}},
                    // An empty rectangle adds nothing to a union.
                    RectCase{"empty", {0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}}));

TEST(CRectTest, SizesAndCorners) {
  CRect r(10, 20, 40, 60);
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.Size(), CSize(30, 40));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(r.BottomRight(), CPoint(40, 60));
  // The centre is the mean of opposite edges: (10 + 40) / 2 = 25 and (20 + 60) / 2 = 40.
  EXPECT_EQ(r.CenterPoint(), CPoint(25, 40));
  // TopLeft refers to the rectangle's own corner, so assigning to it writes through. The right and
  // bottom edges stay put, and the size grows from 30 by 40 to 40 by 60.
  r.TopLeft() = CPoint(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 40, 60));
  EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(CRectTest, EmptyAndNull) {
  struct Case {
    CRect rect;
    bool empty;
    bool null;
  };
  // Empty means a width or height of zero or less, so the inverted {5, 5, 1, 1} counts with its
  // width of -4. Null asks for four zero coordinates, which makes null the stricter test.
  const Case cases[] = {
      {{0, 0, 0, 0}, true, true},  {{1, 1, 1, 5}, true, false}, {{5, 5, 1, 1}, true, false},
      {{0, 0, 1, 1}, false, false}, {{-3, -3, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.IsRectEmpty() != 0, c.empty) << c.rect.left << "," << c.rect.right;
    EXPECT_EQ(c.rect.IsRectNull() != 0, c.null) << c.rect.left << "," << c.rect.right;
  }
}

TEST(CRectTest, PointsInside) {
  CRect r(0, 0, 10, 5);
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  EXPECT_TRUE(r.PtInRect(CPoint(9, 4)));
  // Right and bottom edges are outside.
  EXPECT_FALSE(r.PtInRect(CPoint(10, 4)));
  EXPECT_FALSE(r.PtInRect(CPoint(9, 5)));
  EXPECT_FALSE(r.PtInRect(CPoint(-1, 0)));
}

TEST(CRectTest, NormalizeInflateDeflateOffset) {
  CRect r(10, 20, 0, 5);
  // Both pairs are reversed here: left 10 is beyond right 0 and top 20 is beyond bottom 5, so each
  // pair is swapped.
  r.NormalizeRect();
  EXPECT_EQ(r, CRect(0, 5, 10, 20));
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(-2, 2, 12, 23));
  r.DeflateRect(2, 3);
  EXPECT_EQ(r, CRect(0, 5, 10, 20));
  // Four arguments move the edges separately, in the order left, top, right, bottom: 0 - 1, 5 - 2,
  // 10 + 3, 20 + 4.
  r.InflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(-1, 3, 13, 24));
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(0, 5, 10, 20));
  r.OffsetRect(5, -5);
  EXPECT_EQ(r, CRect(5, 0, 15, 15));
  EXPECT_EQ(r + CPoint(1, 1), CRect(6, 1, 16, 16));
  EXPECT_EQ(r - CSize(5, 0), CRect(0, 0, 10, 15));
  CRect by(1, 1, 1, 1);
  // Adding a rectangle pointer inflates edge by edge instead of shifting, unlike adding a point or
  // size: (5, 0, 15, 15) becomes (5 - 1, 0 - 1, 15 + 1, 15 + 1).
  EXPECT_EQ(r + &by, CRect(4, -1, 16, 16));
  EXPECT_EQ(r - &by, CRect(6, 1, 14, 14));
  // The move keeps the size of 10 by 15 and changes the position alone.
  r.MoveToXY(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 10, 15));
  EXPECT_TRUE(r.EqualRect(CRect(0, 0, 10, 15)));
  EXPECT_NE(r, CRect(0, 0, 10, 16));
}

TEST(CRectTest, ConvertsToRectPointers) {
  CRect r(1, 2, 3, 4);
  LPRECT p = r;
  EXPECT_EQ(p->bottom, 4);
  const CRect& c = r;
  LPCRECT cp = c;
  EXPECT_EQ(cp->left, 1);
}

}  // namespace
