// Label texts, label measuring and the margins they take from the plot box.
#include <platform/core.h>

#include <string>
#include <vector>

#include "chart/cht_layout.h"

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

class ChartLegendTest : public ChartLayoutTest {
 protected:
  // A chart of `count` series named with `nameLength` characters each, measured.
  chtChart* WithSeries(int count, size_t nameLength, uint8_t position, int16_t columns) {
    chtChart* chart = Chart(1, std::vector<std::vector<double>>(static_cast<size_t>(count), {1.0}));
    UseFixedText(chart);
    chart->seriesCount = count;
    chart->pointCount = 1;
    int i = 0;
    for (chtSeries* s = chart->series; s != nullptr; s = s->next, ++i)
      s->name = std::string(nameLength, static_cast<char>('A' + i));
    chart->legend.show = 1;
    chart->legend.showBox = 0;
    chart->legend.position = position;
    chart->legend.maxLines = columns;
    EXPECT_EQ(chtMeasureAxes(chart), CHT_OK);
    return chart;
  }

  static chtLegendFrame Fit(chtChart* chart, LONG width, LONG height) {
    chtLegendFrame frame{0, 0, width, height, chart->legend.maxLines, 0, 0, 0};
    EXPECT_EQ(chtFitLegend(chart, &frame), CHT_OK);
    return frame;
  }
};

TEST_F(ChartLegendTest, RequestedColumnsAreCutTo30AndZeroIsOne) {
  chtChart* wide = WithSeries(40, 1, 0, 50);
  const chtLegendFrame f = Fit(wide, 100 * 65536, 100 * 65536);
  EXPECT_EQ(f.doesNotFit, 0);
  EXPECT_EQ(f.columns, 30);
  EXPECT_EQ(f.rows, 2);
  chtChart* zero = WithSeries(4, 1, 0, 0);
  const chtLegendFrame g = Fit(zero, 100 * 65536, 100 * 65536);
  EXPECT_EQ(g.columns, 1);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.bottom - g.top, 4 * zero->legend.rowHeight);
}

TEST_F(ChartLegendTest, NarrowFrameDropsColumnsThenTheLegend) {
  chtChart* chart = WithSeries(7, 4, 0, 3);
  const LONG column = chart->legend.rowHeight + chart->legend.entryWidth;
  const LONG height = 100 * 65536;
  const struct {
    LONG width;
    LONG columns;
    int32_t doesNotFit;
  } cases[] = {{9 * column, 3, 0}, {6 * column, 2, 0}, {3 * column, 1, 0}, {3 * column - 3, 1, 1}};
  for (const auto& c : cases) {
    const chtLegendFrame f = Fit(chart, c.width, height);
    EXPECT_EQ(f.doesNotFit, c.doesNotFit) << c.width;
    EXPECT_EQ(f.columns, c.columns) << c.width;
  }

  chtChart* unfit = WithSeries(7, 60, 0, 3);
  ASSERT_EQ(chtSetScale(unfit, &kFrame), CHT_OK);
  EXPECT_EQ(unfit->legendGroup, nullptr);
  const LONG withoutLegend = unfit->plotBox.x0;
  unfit->legend.show = 0;
  ASSERT_EQ(chtSetScale(unfit, &kFrame), CHT_OK);
  EXPECT_EQ(unfit->plotBox.x0, withoutLegend);
}

TEST_F(ChartLegendTest, PositionChoosesTheSideItNarrows) {
  const struct {
    uint8_t position;
    bool fromBottom;
  } cases[] = {{6, true}, {4, false}};
  for (const auto& c : cases) {
    chtChart* chart = WithSeries(3, 2, c.position, 1);
    chart->workBox = kFrame;
    ASSERT_EQ(chtLayoutLegend(chart), CHT_OK);
    ASSERT_NE(chart->legendGroup, nullptr);
    const chtLegendFrame& f = chart->legend.layoutFrame;
    const LONG gap = chart->legend.rowHeight / 4;
    if (c.fromBottom) {
      EXPECT_EQ(chart->workBox.y1, kFrame.y1 - (f.bottom - f.top) - gap);
      EXPECT_EQ(chart->workBox.x0, kFrame.x0);
      EXPECT_EQ(f.bottom, kFrame.y1);
    } else {
      EXPECT_EQ(chart->workBox.x0, kFrame.x0 + (f.right - f.left) + gap);
      EXPECT_EQ(chart->workBox.y1, kFrame.y1);
      EXPECT_EQ(f.left, kFrame.x0);
    }
  }
}

TEST_F(ChartLegendTest, EmptyTitlesLeaveTheWorkingBox) {
  chtChart* chart = WithSeries(1, 1, 0, 1);
  chart->mainTitleShown = chart->subtitleShown = chart->footnoteShown = 1;
  chart->title[0] = chart->subtitle[0] = chart->footnote[0] = 0;
  chart->workBox = kFrame;
  ASSERT_EQ(chtLayoutTitles(chart), CHT_OK);
  ASSERT_NE(chart->titles, nullptr);
  EXPECT_EQ(chart->titles->First(), nullptr);
  EXPECT_EQ(chart->workBox.y0, kFrame.y0);
  EXPECT_EQ(chart->workBox.y1, kFrame.y1);
  std::snprintf(chart->title, sizeof chart->title, "Sales");
  std::snprintf(chart->footnote, sizeof chart->footnote, "one\ntwo");
  ASSERT_EQ(chtLayoutTitles(chart), CHT_OK);
  SIZE title{}, footnote{};
  ASSERT_EQ(chtMeasureText(&title, &chart->titleAttrs, "Sales", 5), CHT_OK);
  ASSERT_EQ(chtMeasureText(&footnote, &chart->footnoteAttrs, "one\ntwo", 7), CHT_OK);
  EXPECT_EQ(chart->workBox.y0, kFrame.y0 + title.cy);
  EXPECT_EQ(chart->workBox.y1, kFrame.y1 - footnote.cy);
  SIZE one{};
  ASSERT_EQ(chtMeasureText(&one, &chart->footnoteAttrs, "one", 3), CHT_OK);
  EXPECT_GT(footnote.cy, one.cy);
}

TEST_F(ChartLayoutTest, GoalBandsAreClippedToTheAxis) {
  chtChart* chart = Bare(1);
  chart->showBackWall = 1;
  chtAxis& y1 = chart->axes[1];
  y1.autoMinimum = y1.autoMaximum = 0;
  y1.minimum = 0;
  y1.maximum = 10;
  y1.goalBand = 1;
  y1.autoGoalMinimum = y1.autoGoalMaximum = 0;
  y1.goalMinimum = 5;
  y1.goalMaximum = 50;
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  y1.goalMinimum = 5;
  y1.goalMaximum = 50;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  chtElement* back = chart->backdrop->First();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, 0x20000001u);
  chtElement* band = back->next;
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->id, 0x400001u);
  const chtBox& i = chart->innerPlotBox;
  EXPECT_EQ(band->bounds[1], i.y0);
  EXPECT_EQ(band->bounds[3], i.y1 - static_cast<LONG>(5 * ((i.y1 - i.y0) / y1.range)));
}

TEST_F(ChartLayoutTest, GridLinesFollowTheDivisions) {
  const struct {
    double maximum;
    size_t major, minor;
  } cases[] = {{40, 5, 16}, {0, 0, 0}};
  for (const auto& c : cases) {
    chtChart* chart = Bare(1);
    chtAxis& y1 = chart->axes[1];
    y1.autoMinimum = y1.autoMaximum = y1.autoDivisions = y1.autoMinorDivisions = 0;
    y1.minimum = 0;
    y1.maximum = 40;
    y1.divisions = 4;
    y1.minorDivisions = 5;
    y1.majorGrid = y1.minorGrid = y1.zeroLine = 1;
    ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
    y1.maximum = y1.range = c.maximum;
    y1.scaleMinimum = 0;
    y1.scaleMaximum = c.maximum;
    ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
    std::vector<LONG> major, minor;
    for (chtElement* e = chart->backdrop->First(); e != nullptr; e = e->Next()) {
      if (e->GetKind() != CHT_KIND_POLYLINE) continue;
      const LONG y = static_cast<chtPolyline*>(e)->GetPoint(0).y;
      if (e->id == 0x10010001u) major.push_back(y);
      if (e->id == 0x10020001u) minor.push_back(y);
    }
    // The zero line at the bottom joins the five grid lines.
    EXPECT_EQ(major.size(), c.major == 0 ? 0 : c.major + 1) << c.maximum;
    EXPECT_EQ(minor.size(), c.minor) << c.maximum;
    if (!major.empty()) {
      EXPECT_EQ(major.front(), chart->innerPlotBox.y0);
      EXPECT_EQ(major[4], chart->innerPlotBox.y1);
    }
  }
}

TEST_F(ChartLayoutTest, CategoryLabelsBetweenOrOnTheTicks) {
  const struct {
    uint16_t type;
    uint8_t alternate, centred;
    bool onTicks;
  } cases[] = {{1, 0, 0, false}, {4, 0, 0, true}, {4, 1, 1, false}};
  for (const auto& c : cases) {
    chtChart* chart = Bare(c.type);
    chart->axes[0].labelsShown = 1;
    chart->alternateLayout = c.alternate;
    chart->centredPoints = c.centred;
    chart->axes[0].divisions = 3;
    chart->workBox = kFrame;
    chart->innerPlotBox = {20000, 20000, 0, 400000, 300000, 0};
    ASSERT_EQ(chtBuildLabels2D(chart), CHT_OK);
    const LONG count = chtAxisLabelCount(chart, 0);
    ASSERT_GT(count, 1);
    const chtBox& i = chart->innerPlotBox;
    std::vector<LONG> xs;
    for (chtElement* e = chart->labels->First(); e != nullptr; e = e->next)
      if (e->id == 0x20000000u) xs.push_back(static_cast<chtText*>(e)->anchorX);
    ASSERT_EQ(xs.size(), static_cast<size_t>(count)) << c.type;
    for (LONG k = 0; k < count; ++k) {
      const LONG expected = c.onTicks ? i.x0 + MulDiv(i.x1 - i.x0, k, count - 1)
                                      : i.x0 + MulDiv(i.x1 - i.x0, 2 * k + 1, 2 * count);
      EXPECT_EQ(xs[static_cast<size_t>(k)], expected) << c.type << " " << k;
    }
  }
}

TEST_F(ChartLayoutTest, ZeroPieSliceHasNoLabel) {
  chtChart* pie = Chart(7, {{3}, {0}, {1}});
  UseFixedText(pie);
  pie->seriesCount = 3;
  pie->pointCount = 1;
  pie->axes[1].labelsShown = 1;
  pie->axes[1].divisions = 1;
  pie->axes[1].maximum = 4;
  pie->workBox = kFrame;
  ASSERT_EQ(chtBuildLabels2D(pie), CHT_OK);
  std::vector<std::string> texts;
  for (chtElement* e = pie->labels->First(); e != nullptr; e = e->next) texts.push_back(static_cast<chtText*>(e)->text);
  ASSERT_EQ(texts.size(), 2u);
  char third[32];
  ASSERT_EQ(chtAxisLabelText(pie, 1, 2, third, sizeof third, 0), CHT_OK);
  EXPECT_EQ(texts[1], third);
}

}  // namespace
