/*
 * A border selector built from two null pointers still counts five sub-pages.
 */
#include "tunepad/color_page.h"
#include "tunepad/style_selectors.h"

#include <gtest/gtest.h>

TEST(TunepadDeclared, SelectorsKnowTheirSubPages) {
  bxCTunepadBorderSelector border(nullptr, nullptr);
  EXPECT_EQ(border.GetSubPageCount(), 5);
}
