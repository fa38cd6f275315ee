// The Selection tool's geometry that needs no scene: which fixed point a
// dragged handle scales about, and where each fixed point lies.
#include <gtest/gtest.h>

#include "tools/selection_tool.h"

namespace {

constexpr RECT kRect{100, 50, 300, 150};

TEST(PickScaleCentreTest, TheFixedPointIsOppositeTheDraggedHandle) {
  struct Case {
    POINT point;
    int code;
  };
  const Case cases[] = {
      {{102, 52}, kCentreBottomRight},  // near the top-left corner
      {{298, 52}, kCentreBottomLeft},   // top-right
      {{102, 148}, kCentreTopRight},    // bottom-left
      {{298, 148}, kCentreTopLeft},     // bottom-right
      {{200, 48}, kCentreBottomEdge},   // on the middle line, above: the bottom edge stays
      {{200, 152}, kCentreTopEdge},     // below: the top edge stays
      {{98, 100}, kCentreRightEdge},    // on the horizontal middle line, left
      {{302, 100}, kCentreLeftEdge},    // right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickScaleCentre(kRect, c.point), c.code) << c.point.x << "," << c.point.y;
  }
}

TEST(PickScaleCentreTest, TheMiddleBandIsTwentyPercentOfTheWidth) {
  // |a - b| must stay below 0.2 x width = 40: 19 pixels either side of the middle.
  EXPECT_EQ(PickScaleCentre(kRect, POINT{219, 52}), kCentreBottomEdge);
  EXPECT_EQ(PickScaleCentre(kRect, POINT{181, 52}), kCentreBottomEdge);
  EXPECT_EQ(PickScaleCentre(kRect, POINT{220, 52}), kCentreBottomLeft);
  EXPECT_EQ(PickScaleCentre(kRect, POINT{180, 52}), kCentreBottomRight);
}

TEST(ScaleCentrePointTest, EachCodeNamesAPointOfTheRectangle) {
  struct Case {
    int code;
    POINT point;
  };
  const Case cases[] = {
      {kCentreTopLeft, {100, 50}},     {kCentreTopRight, {300, 50}},     {kCentreBottomLeft, {100, 150}},
      {kCentreBottomRight, {300, 150}}, {kCentreMiddle, {200, 100}},      {kCentreLeftEdge, {100, 100}},
      {kCentreRightEdge, {300, 100}},  {kCentreTopEdge, {200, 50}},      {kCentreBottomEdge, {200, 150}},
      // The move codes have no point of their own.
      {kMoveConstrained, {300, 150}},  {kMoveInPlane, {300, 150}},      {kMoveInDepth, {300, 150}},
  };
  for (const Case& c : cases) {
    const POINT p = ScaleCentrePoint(kRect, c.code);
    EXPECT_EQ(p.x, c.point.x) << c.code;
    EXPECT_EQ(p.y, c.point.y) << c.code;
  }
}

}  // namespace
