// Grid lines of imported charts whose axes carry extreme division counts or
// scales that are not finite (lengths in 16.16 inches: at most 600 lines an inch).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_layout.h"
#include "tests/chart_fixture.h"

namespace {

// Feeds the grid and scale functions of the chart engine division counts, ranges and limits far
// beyond what a normal axis carries, and checks how many lines come back and where they stand. The
// tests start from a small chart whose second axis, axes[1], runs from 0 to 40, then overwrite
// single fields before calling the engine. Because the fields are set directly, a test that also
// runs chtSetScale must set the range again afterwards.
class ImportChartGridTest : public ChartTest {
 protected:
  chtChart* ValueChart() {
    chtChart* chart = Chart(1, {{1, 2, 3}});
    chtAxis& y = chart->axes[1];
    y.minimum = y.scaleMinimum = 0;
    y.maximum = y.scaleMaximum = y.range = 40;
    y.minorGrid = 1;
    return chart;
  }
};

TEST_F(ImportChartGridTest, LinesAreHeldToWhatTheAxisLengthCanShow) {
  chtChart* chart = ValueChart();
  chtAxis& y = chart->axes[1];
  // The limit is at most one line a position on short axes, so a length of 1000 allows 1001. With
  // 4 divisions and 5 minor steps there are 5 major lines and 4 minor ones in each division, 5 +
  // 16.
  const struct {
    int16_t divisions, minor;
    LONG length;
    size_t most;
  } cases[] = {{32767, 32767, 1000, 1001},
               {32767, 0, 50, 51},
               {4, 32767, 400, 401},
               {4, 5, 400000, 5 + 16},
               // An axis thousands of inches long holds as many lines as ten inches at 600 an inch.
               {576, 25186, 207149424, 6000 + 576 + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisions);
    y.divisions = c.divisions;
    y.minorDivisions = c.minor;
    // Starting at 100 instead of 0 shows that positions are offset by the start of the axis; the
    // first and last lines must fall exactly on its two ends.
    const std::vector<chtGridLine> lines = chtGridPositions(chart, 1, 100, c.length, 1, true, true);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), c.most);
    EXPECT_EQ(lines.front().position, 100);
    EXPECT_EQ(lines.back().position, 100 + c.length);
    for (const chtGridLine& l : lines) {
      EXPECT_GE(l.position, 100);
      EXPECT_LE(l.position, 100 + c.length);
    }
  }
  // The ordinary case keeps every line: five major and four minor ones a division.
  y.divisions = 4;
  y.minorDivisions = 5;
  EXPECT_EQ(chtGridPositions(chart, 1, 0, 400000, 1, true, true).size(), 5u + 16u);
}

TEST_F(ImportChartGridTest, A2DGridHasNoMoreThan600LinesAnInch) {
  chtChart* chart = ValueChart();
  chtAxis& y = chart->axes[1];
  y.autoMinimum = y.autoMaximum = y.autoDivisions = y.autoMinorDivisions = 0;
  y.divisions = y.minorDivisions = 32767;
  y.majorGrid = y.minorGrid = 1;
  const chtBox frame{0, 0, 0, 436907, 327680, 0};
  ASSERT_EQ(chtSetScale(chart, &frame), CHT_OK);
  // Assigned after the scaling call, so the backdrop is built from a range of 40 whatever
  // chtSetScale left in these fields.
  y.range = y.maximum = y.scaleMaximum = 40;
  y.scaleMinimum = 0;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  size_t lines = 0;
  for (chtElement* e = chart->backdrop->First(); e != nullptr; e = e->Next())
    if (e->id == 0x10010001u || e->id == 0x10020001u) ++lines;
  const LONG height = chart->innerPlotBox.y1 - chart->innerPlotBox.y0;
  EXPECT_GT(lines, 0u);
  // 65536 / 600 is 109 in whole units, the least distance between lines; the limit is doubled
  // because major and minor grids are both on.
  EXPECT_LE(lines, static_cast<size_t>(height / (65536 / 600) + 1) * 2);
}

TEST_F(ImportChartGridTest, ScalesThatAreNotFinitePlaceNoLines) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The last case has finite members, but 1e300 / 1e-300 overflows to infinity, so testing each
  // member alone would not catch it.
  const struct {
    double maximum, range;
  } cases[] = {{inf, inf}, {nan, nan}, {40, nan}, {inf, 40}, {1e300, 1e-300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    chtChart* chart = ValueChart();
    chtAxis& y = chart->axes[1];
    y.divisions = 4;
    y.maximum = c.maximum;
    y.range = c.range;
    y.scaleMinimum = -1;
    EXPECT_TRUE(chtGridPositions(chart, 1, 0, 1000, 1, true, true).empty());
    y.zeroLine = 1;
    // The 7 is a marker: a refused call must leave the caller's variable untouched.
    LONG zero = 7;
    if (!std::isfinite(c.range) || c.range < 1e-200) {
      EXPECT_FALSE(chtZeroPosition(&y, 0, 1000, &zero));
      EXPECT_EQ(zero, 7);
    }
  }
}

TEST_F(ImportChartGridTest, RangesTooSmallToMapPlaceNothing) {
  // 4e-320 is above zero, yet 800 / 4e-320 exceeds the largest double. The scale must then be 0,
  // not infinite.
  const struct {
    double range;
    bool maps;
  } cases[] = {{40, true}, {4e-320, false}, {std::numeric_limits<double>::infinity(), false},
               {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    chtChart* chart = ValueChart();
    chart->axes[1].range = c.range;
    const chtBox box{0, 0, 0, 1000, 800, 0};
    ASSERT_EQ(chtMapValueAxes(chart, &box, 1), CHT_OK);
    EXPECT_TRUE(std::isfinite(chart->valueMapping.y1Scale));
    EXPECT_EQ(chart->valueMapping.y1Scale != 0, c.maps);
  }
}

TEST_F(ImportChartGridTest, NiceRangesFarFromZero) {
  // Near 2.5e19 neighbouring doubles lie 4096 apart, and near 1e15 an eighth apart, so rounding to
  // nice bounds could otherwise cut off the data.
  const struct {
    double lo, hi;
  } cases[] = {{-2.5e19, -2.5e19 + 4e6}, {1e15, 1e15 + 8}, {0, 37}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lo);
    double lo = c.lo, hi = c.hi;
    const int16_t divisions = chtNiceRange(&lo, &hi, 1, 1);
    EXPECT_GE(divisions, 3);
    EXPECT_LE(lo, c.lo);
    EXPECT_GE(hi, c.hi);
  }
  double lo = 0, hi = 0;
  EXPECT_EQ(chtStepRange(&lo, &hi, std::numeric_limits<double>::infinity(), 1, 1, 1, 1), 0);
}

}  // namespace
