// The chart type codes' tables: which Chart Properties tabs a type offers,
// which Layout page it takes, and the three lines of a type's name.
#include "charts/chart_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace chart_slot;

TEST(ChartTypes, EachTypeOffersItsTabsAndTakesItsLayoutPage) {
  struct Row {
    int type;
    bool axes, legend, panels, layout, threeD, animate;
    LayoutPageKind page;
  };
  // Bit 0x8000 marks the 3D form of a type, and it can change the tabs: 0x0003 has neither Layout
  // nor 3D, while 0x8003 has both. It need not, as 0x0007 and 0x8007 have the same tabs.
  const Row rows[] = {
      {0x0001, true, true, true, true, false, true, LayoutPageKind::kGeneric},
      {0x0007, false, true, false, true, false, true, LayoutPageKind::kPie},
      {0x8007, false, true, false, true, false, true, LayoutPageKind::kPie},  // no 3D tab for a 3D pie
      {0x000C, false, false, true, true, false, false, LayoutPageKind::kTable},
      {0x0003, true, true, true, false, false, true, LayoutPageKind::kGeneric},
      {0x4003, true, true, true, false, false, true, LayoutPageKind::kGeneric},
      {0x0005, true, true, true, false, false, true, LayoutPageKind::kGeneric},
      {0x0008, true, true, true, false, false, true, LayoutPageKind::kGeneric},
      {0x8003, true, true, true, true, true, true, LayoutPageKind::kGeneric},  // a 3D area keeps Layout
      {0x0201, true, true, true, true, false, true, LayoutPageKind::kPictograph},
      {0x0202, true, true, true, true, false, true, LayoutPageKind::kPictograph},
      {0x0800, true, true, true, true, false, true, LayoutPageKind::kPictograph},
      {0x000A, true, false, true, true, false, true, LayoutPageKind::kHistogram},
      {0x800A, true, false, true, true, true, true, LayoutPageKind::kHistogram},
      {0x000B, true, true, false, true, false, true, LayoutPageKind::kPlotFill},
  };
  for (const Row& row : rows) {
    // The trace prints the type in decimal, so a failure for 0x8007 is reported as 32775.
    SCOPED_TRACE(row.type);
    // Format, Labels and Data have no column in the table because they must be on for each type
    // listed.
    EXPECT_TRUE(ChartSlotEnabled(kFormat, row.type));
    EXPECT_TRUE(ChartSlotEnabled(kLabels, row.type));
    EXPECT_TRUE(ChartSlotEnabled(kData, row.type));
    EXPECT_EQ(ChartSlotEnabled(kAxes, row.type), row.axes);
    EXPECT_EQ(ChartSlotEnabled(kLegend, row.type), row.legend);
    EXPECT_EQ(ChartSlotEnabled(kPanels, row.type), row.panels);
    EXPECT_EQ(ChartSlotEnabled(kLayout, row.type), row.layout);
    EXPECT_EQ(ChartSlotEnabled(k3D, row.type), row.threeD);
    EXPECT_EQ(ChartSlotEnabled(kAnimate, row.type), row.animate);
    EXPECT_EQ(LayoutPageFor(row.type), row.page);
  }
}

TEST(ChartTypes, ANameSplitsIntoGalleryNameShortNameAndPattern) {
  // A name holds its parts on separate lines: the gallery name first, the file pattern last and
  // the short name between them.
  const CString name("2D Column\nColumn\nAA??????.QGF");
  EXPECT_STREQ(FirstLine(name), "2D Column");
  EXPECT_STREQ(MiddleLines(name), "Column");
  EXPECT_STREQ(LastLine(name), "AA??????.QGF");
  const CString single("Table");
  EXPECT_STREQ(FirstLine(single), "Table");
  // A name of one line counts as the first line only, so the other two parts are empty rather than
  // repeating it.
  EXPECT_STREQ(MiddleLines(single), "");
  EXPECT_STREQ(LastLine(single), "");
  // Two lines are a first and a last with nothing between them.
  EXPECT_STREQ(MiddleLines(CString("a\nb")), "");
}

TEST(ChartTypes, EveryNamedTypeLoadsThreeLinesAndOthersNone) {
  for (const ChartTypeEntry& entry : ChartTypeNames()) {
    SCOPED_TRACE(entry.type);
    CString name;
    ASSERT_TRUE(LoadChartTypeName(name, entry.type));
    const std::string pattern(LastLine(name));
    // Two letters, six question marks and ".QGF" make 12 characters. The length is asserted first
    // because substr throws when it is asked to start beyond the end.
    ASSERT_EQ(pattern.size(), 12u);
    EXPECT_EQ(pattern.substr(2), "??????.QGF");
    EXPECT_FALSE(MiddleLines(name).IsEmpty());
  }
  CString name;
  EXPECT_TRUE(LoadChartTypeName(name, 0x8007));
  EXPECT_STREQ(FirstLine(name), "3D Pie");
  // A code without a name must answer FALSE. 0x8005 is one, although 0x0005 is a type with tabs of
  // its own in the table above.
  EXPECT_FALSE(LoadChartTypeName(name, 0x0009));
  EXPECT_FALSE(LoadChartTypeName(name, 0x8005));
}

// Every type of the gallery's tabs has a name, and no type is on two tabs.
TEST(ChartTypes, TheGalleryTabsListEveryNamedTypeOnce) {
  std::vector<int> listed;
  for (int t = 0; t < kGalleryTabCount; ++t)
    for (const ChartTypeEntry& entry : GalleryTabs()[t].types) listed.push_back(entry.type);
  std::vector<int> named;
  for (const ChartTypeEntry& entry : ChartTypeNames()) named.push_back(entry.type);
  // Both lists are sorted because their order does not matter, and they are compared as vectors,
  // not sets, so that duplicates count: a type on two tabs makes the first list longer and the
  // test fails.
  std::sort(listed.begin(), listed.end());
  std::sort(named.begin(), named.end());
  EXPECT_EQ(listed, named);
}

}  // namespace
