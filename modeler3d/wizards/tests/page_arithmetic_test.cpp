// The Enter Text page's arithmetic: the preview box in the working area's
// proportions, the lines the placements aim at, and the size that fits.
#include <gtest/gtest.h>

#include <vector>

#include "wizards/page_arithmetic.h"

namespace {

// The corner lies away from the origin, so a result that ignores the area's position fails.
constexpr RECT kArea{100, 50, 500, 350};  // 400 x 300, the edit's own 4 : 3

struct PreviewCase {
  const char* what;
  int width, height;
  RECT expected;
};

// For 800 x 300 the width stays 400 and the height becomes 150, so the top is 50 + (300 - 150) / 2
// = 125. With a width of 0 the proportion is 1 / 480, and 300 / 480 is cut to 0: left and right
// meet at 300, the middle of the area.
TEST(PageArithmetic, ThePreviewTakesTheWorkingAreasProportionsCentredInTheTextArea) {
  const PreviewCase cases[] = {
      {"as wide in proportion: the whole area", 640, 480, {100, 50, 500, 350}},
      {"wider: as wide as the area, centred vertically", 800, 300, {100, 125, 500, 275}},
      {"narrower: as high as the area, centred horizontally", 300, 600, {225, 50, 375, 350}},
      {"a width of 0 is one pixel: a sliver, no division by zero", 0, 480, {300, 50, 300, 350}},
      {"a height of 0 is one pixel", 640, 0, {100, 200, 500, 200}},
  };
  for (const PreviewCase& c : cases) {
    const RECT r = LayOutPreview(400, 300, kArea, c.width, c.height);
    // RECT has no comparison of its own; as vectors, all four sides are compared and printed
    // together.
    EXPECT_EQ(std::vector<long>({r.left, r.top, r.right, r.bottom}),
              std::vector<long>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << c.what;
  }
}

TEST(PageArithmetic, ASideOfZeroIsOnePixelAndTheScaleStaysFinite) {
  EXPECT_EQ(AtLeastOnePixel(0), 1);
  EXPECT_EQ(AtLeastOnePixel(-5), 1);
  EXPECT_EQ(AtLeastOnePixel(480), 480);
  EXPECT_DOUBLE_EQ(PreviewScale(150, 0), 150.0);
  EXPECT_DOUBLE_EQ(PreviewScale(150, 300), 0.5);
}

// With 9 visible lines the top is 9 / 3 - 1 = 2, as 9 divides by 3; with 10 it is 3. The bottom
// for 9 is 6.5 cut to 6.
TEST(PageArithmetic, OneLineLandsOnTheTopMiddleOrBottomLineOfTheVisibleOnes) {
  struct Case {
    int visible;
    int top, middle, bottom;
  } const cases[] = {{9, 2, 4, 6}, {10, 3, 5, 7}, {3, 0, 1, 2}, {1, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visible);
    EXPECT_EQ(TargetLine(BlockPlacement::kTop, c.visible), c.top);
    EXPECT_EQ(TargetLine(BlockPlacement::kMiddle, c.visible), c.middle);
    EXPECT_EQ(TargetLine(BlockPlacement::kBottom, c.visible), c.bottom);
  }
}

TEST(PageArithmetic, BlankLinesCentreTheBlockOnTheTargetAndStayInsideTheBox) {
  EXPECT_EQ(BlankLines(4, 0, 9), 4) << "one line";
  EXPECT_EQ(BlankLines(4, 2, 9), 3) << "three lines: their middle on the target";
  EXPECT_EQ(BlankLines(1, 6, 9), 0) << "more lines than room above: none";
  EXPECT_EQ(BlankLines(12, 0, 9), 8) << "never past the last visible line";
}

// The answers 0 for size 80 and -1 for size 70 are both below one line, so the search goes on past
// a missing font. From 25 it tries 25, 15 and 5, then gives 0.
TEST(PageArithmetic, ASizeTooLargeDropsByTenUntilALineFits) {
  std::vector<int> tried;
  // 40 points and less fit one line; 70 has no font at all.
  const int fits = ShrinkToFit(80, [&tried](int size) {
    tried.push_back(size);
    return size == 70 ? -1 : (size <= 40 ? 2 : 0);
  });
  EXPECT_EQ(fits, 40);
  EXPECT_EQ(tried, (std::vector<int>{80, 70, 60, 50, 40}));
  EXPECT_EQ(ShrinkToFit(25, [](int) { return 0; }), 0) << "nothing fits";
  EXPECT_EQ(ShrinkToFit(140, [](int) { return 3; }), 140) << "the stored size fits";
}

TEST(PageArithmetic, ThePreviewFontScalesThePointSizeToTheFrame) {
  // 140 * 0.5 * 1.47 is 102.9 and is cut, not rounded, to 102.
  EXPECT_EQ(PreviewFontHeight(140, 0.5), 102);
  EXPECT_EQ(PreviewFontHeight(8, 0.25), 2);
  EXPECT_EQ(VisibleLines(152, 17), 8);
  // A character height of 0 gives no lines and must not be divided by.
  EXPECT_EQ(VisibleLines(152, 0), 0);
}

}  // namespace
