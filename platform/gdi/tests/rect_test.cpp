/*
 * Checks the RECT helpers against literal expected rectangles. Rectangles are half-open: left and
 * top belong to them, right and bottom do not. The set operations run from tables, while the last
 * test sends one rectangle through a chain of calls, so its later results depend on the earlier
 * ones.
 */
#include <platform/rect.h>

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST(Rect, IntersectAndUnion) {
  struct Case {
    RECT a, b, intersection, union_;
    BOOL intersects;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},  // touching only
      {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},     // empty b
  };
  for (const Case& c : cases) {
    RECT r;
    EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects);
    EXPECT_TRUE(Same(r, c.intersection));
    // The union succeeds even with an empty b, because a alone then supplies it.
    EXPECT_TRUE(UnionRect(&r, &c.a, &c.b));
    EXPECT_TRUE(Same(r, c.union_));
  }
}

TEST(Rect, SubtractOnlyWholeSides) {
  const RECT a{0, 0, 10, 10};
  struct Case {
    RECT b, result;
  };
  const Case cases[] = {
      {{0, 0, 10, 4}, {0, 4, 10, 10}},   // top band
      {{6, -5, 20, 20}, {0, 0, 6, 10}},  // right part
      {{2, 2, 5, 5}, {0, 0, 10, 10}},    // hole: unchanged
  };
  for (const Case& c : cases) {
    RECT r;
    EXPECT_TRUE(SubtractRect(&r, &a, &c.b));
    EXPECT_TRUE(Same(r, c.result));
  }
  RECT r;
  const RECT all{-1, -1, 11, 11};
  // Nothing remains of a here, so the call must return FALSE and also leave r empty.
  EXPECT_FALSE(SubtractRect(&r, &a, &all));
  EXPECT_TRUE(IsRectEmpty(&r));
}

TEST(Rect, PointsAndEmptiness) {
  RECT r;
  SetRect(&r, 1, 2, 4, 6);
  EXPECT_TRUE(PtInRect(&r, POINT{1, 2}));
  EXPECT_FALSE(PtInRect(&r, POINT{4, 2}));  // right edge is outside
  EXPECT_FALSE(PtInRect(&r, POINT{1, 6}));
  InflateRect(&r, 1, 1);
  OffsetRect(&r, 10, 0);
  // {1, 2, 4, 6} inflated by 1 is {0, 1, 5, 7}, and moving that right by 10 gives {10, 1, 15, 7}.
  EXPECT_TRUE(Same(r, RECT{10, 1, 15, 7}));
  const RECT inverted{5, 0, 1, 3};
  EXPECT_TRUE(IsRectEmpty(&inverted));
  SetRectEmpty(&r);
  EXPECT_TRUE(IsRectEmpty(&r));
  EXPECT_TRUE(IsRectEmpty(nullptr));
}

}  // namespace
