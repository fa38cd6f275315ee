#include <gtest/gtest.h>

#include <qnden50/objects.h>

namespace {
LONG Screen(SHORT numerator, WORD base) { return static_cast<LONG>((DWORD{base} << 16) | static_cast<WORD>(numerator)); }
}  // namespace

TEST(Measures, AddsTwipsToInches) {
  const qxMeasure inch{1, 0x10000};
  const qxMeasure twips{2, 720};
  qxMeasure out{};
  EXPECT_EQ(qxAddMeasure(&inch, &twips, &out), 1);
  EXPECT_EQ(out.unit, 1);
  EXPECT_EQ(out.value, 0x18000);
}

TEST(Measures, ConvertsTwipsToScreenAt96Dpi) {
  const qxMeasure twips{2, 1440};
  qxMeasure out{};
  EXPECT_EQ(qxConvertMeasure(&twips, 3, 1000, &out), 1000);
  EXPECT_EQ(out.unit, 3);
  EXPECT_EQ(out.value, Screen(96, 1000));
}

TEST(Measures, ComparesAcrossUnits) {
  const qxMeasure inch{1, 0x10000};
  const qxMeasure twips{2, 1440};
  const qxMeasure half{2, 720};
  EXPECT_EQ(qxCompareMeasure(&inch, &twips), 0);
  EXPECT_EQ(qxCompareMeasure(&inch, &half), 0x8000);
}

TEST(Measures, ScalesByRatio) {
  const qxMeasure two{1, 0x20000};
  const qxMeasure one{1, 0x10000};
  const qxMeasure four{1, 0x40000};
  qxMeasure out{};
  EXPECT_EQ(qxScaleMeasure(&two, &one, &four, &out), 1);
  EXPECT_EQ(out.value, 0x8000);
}

TEST(Measures, UnknownUnitLeavesValue) {
  const qxMeasure bad{7, 5};
  const qxMeasure inch{1, 0x10000};
  qxMeasure out{0, 1234};
  qxAddMeasure(&bad, &inch, &out);
  EXPECT_EQ(out.unit, 7);
  EXPECT_EQ(out.value, 1234);
}

TEST(Measures, ScreenUnitsOfOtherBaseAreRescaled) {
  const qxMeasure pixels{3, Screen(96, 1000)};
  const qxMeasure halfPixels{3, Screen(96, 500)};
  qxMeasure out{};
  EXPECT_EQ(qxAddMeasure(&pixels, &halfPixels, &out), 1000);
  EXPECT_EQ(out.value, Screen(96 + 192, 1000));
}
