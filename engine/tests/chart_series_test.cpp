/*
 * Builds small charts through the fixture and checks how their series list and settings change
 * under the engine calls. The tests follow the linked list from chart->series, because one series
 * can plot several lines and a type change merges or splits entries. Rebuild, format copying and
 * pictograph replacement are checked by which fields survive and which are reset. Engine callbacks
 * are swapped on the document's operations table.
 */
#include "tests/chart_fixture.h"

namespace {

using ChartSeriesTest = ChartTest;

int Count(const chtChart* chart) {
  int count = 0;
  for (const chtSeries* s = chart->series; s != nullptr; s = s->next) ++count;
  return count;
}

// Five single-line series are regrouped from index 0. Type 5 takes three lines, leaving 3+1+1, so
// three series; type 8 takes four, leaving 4+1, so two. Going back to 5 and then 1 releases the
// lines again as series of their own.
TEST_F(ChartSeriesTest, CombinationSeriesChangeTheirPlottedType) {
  chtChart* chart = Chart(0x0800, {{1}, {2}, {3}, {4}, {5}});
  ASSERT_EQ(Count(chart), 5);
  // A nonzero id shows which type change keeps the pictograph (513) and which clears it (5).
  chart->series->pictograph = 7;
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 0, 513), CHT_OK);
  EXPECT_EQ(chart->series->pictograph, 7u);
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 0, 5), CHT_OK);
  EXPECT_EQ(Count(chart), 3);
  EXPECT_EQ(chart->series->plotAs, 5);
  EXPECT_EQ(chart->series->pictograph, 0u);
  EXPECT_DOUBLE_EQ(chart->series->maximum, 3);  // over its three lines
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 0, 8), CHT_OK);
  EXPECT_EQ(Count(chart), 2);
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 0, 5), CHT_OK);
  EXPECT_EQ(Count(chart), 3);
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 0, 1), CHT_OK);
  EXPECT_EQ(Count(chart), 5);
  EXPECT_EQ(chart->series->next->plotAs, 1);
  // Too few single-line series follow: nothing changes.
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 3, 8), CHT_OK);
  EXPECT_EQ(Count(chart), 5);
  // Valid indexes are 0 to 4 here, so 5 is past the end.
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 5, 1), CHT_BAD_ARGUMENT);
  // With a plain chart type the series cannot be given types of their own, even at a valid index.
  chart->type = 1;
  EXPECT_EQ(chtSetSeriesType(chart, nullptr, 0, 4), CHT_BAD_ARGUMENT);
}

TEST_F(ChartSeriesTest, RebuildKeepsSettingsOfTypesThatHaveThem) {
  chtChart* chart = Chart(1, {{1}, {2}});
  chart->series->next->axis = 2;
  chart->series->next->optionC = 3;
  chtRebuildSeries(chart);
  EXPECT_EQ(chart->series->next->axis, 2);
  // Type 7 puts the axis back to 1 but leaves optionC alone.
  chart->type = 7;
  chtRebuildSeries(chart);
  EXPECT_EQ(chart->series->next->axis, 1);
  EXPECT_EQ(chart->series->next->optionC, 3);
  document_.operations.checkPictograph = [](LONG, uint32_t*) -> LONG { return 0; };
  chart->type = 1;
  chart->series->pictograph = 9;
  chtRebuildSeries(chart);
  EXPECT_EQ(chart->series->pictograph, 0u);
}

TEST_F(ChartSeriesTest, FormatCopiesByGroup) {
  chtChart* source = Chart(2, {{1}, {2}});
  chtChart* target = Chart(1, {{1}, {2}});
  source->titleAttrs.color = 0xFF;
  source->titleAttrs.size = 30;
  source->axes[1].format.decimals = 5;
  source->axes[1].minimum = -9;
  source->series->next->axis = 2;
  source->build.firstSweep = 1;
  // Group 1 brings type, text size, decimals and series axes; colour, axis minimum and build
  // settings stay the target's own.
  EXPECT_EQ(chtApplyFormatBody(target, source, 1), CHT_OK);
  EXPECT_EQ(target->type, 2);
  EXPECT_EQ(target->titleAttrs.size, 30);
  EXPECT_EQ(target->titleAttrs.color, 0u);
  EXPECT_EQ(target->axes[1].format.decimals, 5);
  EXPECT_EQ(target->axes[1].minimum, 0);
  EXPECT_EQ(target->series->next->axis, 2);
  EXPECT_EQ(target->build.firstSweep, 0);
  EXPECT_EQ(chtApplyFormatBody(target, source, 4 | 2), CHT_OK);
  EXPECT_EQ(target->titleAttrs.color, 0xFFu);
  EXPECT_EQ(target->build.firstSweep, 1);
  chtChart* copy = nullptr;
  ASSERT_EQ(chtNewFormatFrom(&copy, source), CHT_OK);
  EXPECT_EQ(Count(copy), 2);
  EXPECT_EQ(document_.formatCharts, copy);
}

TEST_F(ChartSeriesTest, PictographsOfSeries) {
  chtChart* chart = Chart(0x0201, {{1}, {2}});
  EXPECT_EQ(chtNeedsPictograph(chart), 1);
  EXPECT_EQ(chtSetMissingPictographs(chart, 5), CHT_OK);
  EXPECT_EQ(chtNeedsPictograph(chart), 0);
  EXPECT_EQ(chtUsesPictograph(&document_, 5), 1);
  std::vector<chtChart*> replotted;
  // A static can be used in the lambda without a capture, which keeps the lambda convertible to a
  // plain function pointer.
  static std::vector<chtChart*>* seen;
  seen = &replotted;
  document_.operations.replot = [](chtChart* c) { seen->push_back(c); };
  EXPECT_EQ(chtReplacePictograph(&document_, 5, 6, 1), CHT_OK);
  EXPECT_EQ(replotted, std::vector<chtChart*>{chart});
  EXPECT_EQ(chtUsesPictograph(&document_, 5), 0);
  // The first call left no series with 5, so there is nothing to replace.
  EXPECT_EQ(chtReplacePictograph(&document_, 5, 6, 1), CHT_BAD_ARGUMENT);
}

}  // namespace
