// Label texts, label measuring and the margins they take from the plot box.
#include <string>

#include "tests/chart_fixture.h"

namespace {

constexpr chtBox kFrame{0, 0, 0, 436907, 327680, 0};

class ChartLayoutTest : public ChartTest {
 protected:
  chtChart* Bare(uint16_t type) {
    chtChart* chart = Chart(type, {{1, 2, 3}, {4, 5, 6}});
    UseFixedText(chart);
    for (chtAxis& axis : chart->axes) axis.labelsShown = axis.titleShown = axis.ticksOutside = 0;
    chart->legend.show = 0;
    chart->mainTitleShown = chart->subtitleShown = chart->footnoteShown = 0;
    chart->seriesCount = 2;
    chart->pointCount = 3;
    return chart;
  }
};

TEST_F(ChartLayoutTest, BareChartKeepsOnlyTheLabelGap) {
  chtChart* chart = Bare(1);
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  EXPECT_EQ(chart->plotBox.x0, 3640);
  EXPECT_EQ(chart->plotBox.y0, 3640);
  EXPECT_EQ(chart->plotBox.x1, kFrame.x1 - 3640);
  EXPECT_EQ(chart->plotBox.y1, kFrame.y1 - 3640);
}

TEST_F(ChartLayoutTest, OutsideTicksWidenTheMarginsAcrossTheAxis) {
  const struct {
    uint16_t type;
    int axis;
    bool widensX;
  } cases[] = {{2, 0, true}, {2, 1, false}, {1, 0, false}, {1, 1, true}};
  for (const auto& c : cases) {
    chtChart* chart = Bare(c.type);
    chart->tickLength = 5000;
    chart->axes[c.axis].ticksOutside = 1;
    ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
    const LONG x = c.widensX ? 8640 : 3640, y = c.widensX ? 3640 : 8640;
    EXPECT_EQ(chart->plotBox.x0, x) << c.type << " " << c.axis;
    EXPECT_EQ(chart->plotBox.x1, kFrame.x1 - x) << c.type << " " << c.axis;
    EXPECT_EQ(chart->plotBox.y0, y) << c.type << " " << c.axis;
    EXPECT_EQ(chart->plotBox.y1, kFrame.y1 - y) << c.type << " " << c.axis;
  }
}

TEST_F(ChartLayoutTest, ValueLabelsMeasureWithTheirWidestText) {
  chtChart* chart = Bare(1);
  chtAxis& y1 = chart->axes[1];
  y1.labelsShown = 1;
  y1.labelsPerpendicular = 1;
  y1.autoMinimum = y1.autoMaximum = 0;
  y1.minimum = -100;
  y1.maximum = 100;
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  ASSERT_GT(y1.divisions, 0);
  char text[32];
  ASSERT_EQ(chtAxisLabelText(chart, 1, 0, text, sizeof text, 0), CHT_OK);
  EXPECT_STREQ(text, "-100");
  SIZE four{};
  ASSERT_EQ(chtMeasureText(&four, &y1.labelAttrs, "-100", 4), CHT_OK);
  EXPECT_EQ(y1.labelWidth, four.cx);
  EXPECT_EQ(chart->plotBox.x0, 3640 + four.cx);
}

TEST_F(ChartLayoutTest, LabelTextsAndCounts) {
  chtChart* chart = Bare(1);
  char text[32] = "x";
  chart->axes[1].divisions = 0;
  EXPECT_EQ(chtAxisLabelText(chart, 1, 0, text, sizeof text, 0), CHT_OK);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(chtAxisLabelText(chart, 1, 0, nullptr, 8, 0), CHT_BAD_ARGUMENT);

  chtChart* pie = Bare(7);
  pie->pieLabelContent = 4;
  pie->axes[1].range = 0;
  ASSERT_EQ(chtAxisLabelText(pie, 1, 1, text, sizeof text, 0), CHT_OK);
  EXPECT_STREQ(text, "0%");
  pie->series->name = "North";
  pie->pieLabelContent = 6;
  ASSERT_EQ(chtAxisLabelText(pie, 1, 0, text, sizeof text, 0), CHT_OK);
  EXPECT_STREQ(text, "North\n0%");

  chtChart* stacked = Bare(0xC001);
  EXPECT_EQ(chtAxisLabelCount(stacked, 3), 0);
  EXPECT_EQ(chtAxisLabelCount(stacked, -1), 2);
  EXPECT_EQ(chtAxisLabelCount(Bare(0x8003), 3), 2);
  EXPECT_FALSE(chtAxisLabelsAllowed(Bare(12), 1));
  EXPECT_TRUE(chtAxisTitleAllowed(Bare(0x8006), 3));
  ASSERT_EQ(chtAxisLabelText(stacked, 3, 1, text, sizeof text, 1), CHT_OK);
  EXPECT_STREQ(text, "Series 1");
}

}  // namespace
