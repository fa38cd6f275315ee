// Grid lines of imported charts whose axes carry extreme division counts or
// scales that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/cht_layout.h"
#include "tests/chart_fixture.h"

namespace {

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
  const struct {
    int16_t divisions, minor;
    LONG length;
    size_t most;
  } cases[] = {{32767, 32767, 1000, 2001}, {32767, 0, 50, 51}, {4, 32767, 400, 401}, {4, 5, 400000, 5 + 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisions);
    y.divisions = c.divisions;
    y.minorDivisions = c.minor;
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

TEST_F(ImportChartGridTest, ScalesThatAreNotFinitePlaceNoLines) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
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
    LONG zero = 7;
    if (!std::isfinite(c.range) || c.range < 1e-200) {
      EXPECT_FALSE(chtZeroPosition(&y, 0, 1000, &zero));
      EXPECT_EQ(zero, 7);
    }
  }
}

}  // namespace
