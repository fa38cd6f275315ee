// Measure arithmetic on both kinds of measures: screen measures work on
// their numerator and keep their base.
#include "objects/measures.h"

#include <gtest/gtest.h>

namespace {

constexpr LONG screen(SHORT numerator, WORD base) {
  return static_cast<LONG>((static_cast<DWORD>(base) << 16) | static_cast<WORD>(numerator));
}

TEST(MeasuresTest, DividingAndNegatingByUnit) {
  struct Case {
    qxMeasure in;
    LONG divisor;
    LONG divided;
    LONG negated;
  };
  const Case cases[] = {
      {{qxUnitInches, 0x30000}, 2, 0x18000, -0x30000},
      {{qxUnitTwips, -1441}, 2, -720, 1441},
      {{qxUnitScreen, screen(300, 1000)}, 4, screen(75, 1000), screen(-300, 1000)},
      {{qxUnitScreen, screen(-7, 500)}, 2, screen(-3, 500), screen(7, 500)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.in.value);
    qxMeasure out{};
    DivideMeasure(test.in, out, test.divisor);
    EXPECT_EQ(out.unit, test.in.unit);
    EXPECT_EQ(out.value, test.divided);
    NegateOffset(test.in, out);
    EXPECT_EQ(out.value, test.negated);
  }
}

TEST(MeasuresTest, ConversionsToInchesAndPixelsRoundTrip) {
  EXPECT_EQ(MeasureToFixedInches({qxUnitTwips, 1440}), 0x10000);
  EXPECT_EQ(MeasureToFixedInches({qxUnitInches, 12345}), 12345);
  const LONG pixels = MeasureToPixels({qxUnitInches, 0x20000});
  EXPECT_GT(pixels, 0);
  EXPECT_EQ(MeasureToFixedInches({qxUnitScreen, screen(static_cast<SHORT>(pixels), 1000)}), 0x20000);
}

}  // namespace
