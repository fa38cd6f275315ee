// The frame an item takes when the medium it shows changes shape under it.
#include "objects/medium_shape.h"

#include <gtest/gtest.h>

namespace {

struct ReshapeCase {
  const char* what;
  std::array<LONG, 4> frame;
  bxExtent before, after;
  std::array<LONG, 4> reshaped;
};

class ReshapedFrameTest : public testing::TestWithParam<ReshapeCase> {};

TEST_P(ReshapedFrameTest, TakesTheNewShapeAboutTheCentre) {
  const ReshapeCase& c = GetParam();
  EXPECT_EQ(ReshapedFrame(c.frame, c.before, c.after), c.reshaped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReshapedFrameTest,
    testing::Values(
        ReshapeCase{"a quarter turn at its own size", {100, 200, 80, 40}, {80, 40}, {40, 80}, {120, 180, 40, 80}},
        ReshapeCase{"a quarter turn at twice its size", {0, 0, 160, 80}, {80, 40}, {40, 80}, {40, -40, 80, 160}},
        ReshapeCase{"stretched unevenly: the mean scale", {0, 0, 160, 40}, {80, 40}, {40, 80}, {51, -36, 57, 113}},
        ReshapeCase{"an eighth turn grows it", {0, 0, 80, 40}, {80, 40}, {85, 85}, {-2, -22, 85, 85}},
        ReshapeCase{"a half turn or a flip keeps the frame", {5, 6, 70, 30}, {80, 40}, {80, 40}, {5, 6, 70, 30}},
        ReshapeCase{"no size before", {5, 6, 70, 30}, {0, 40}, {40, 80}, {5, 6, 70, 30}},
        ReshapeCase{"no size after", {5, 6, 70, 30}, {80, 40}, {40, 0}, {5, 6, 70, 30}}));

}  // namespace
