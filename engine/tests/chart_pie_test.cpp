// The 2D pie renderer: slice outlines, explosion, holes, rings and the
// order of a step-by-step build.
#include <qndul50/fixed.h>

#include <vector>

#include "chart/cht_render.h"
#include "tests/chart_fixture.h"

namespace {

constexpr chtBox kSquare{0, 0, 0, 200, 200, 0};

class ChartPieTest : public ChartTest {
 protected:
  void TearDown() override {
    group_.reset();
    ChartTest::TearDown();
  }

  // A pie of one value per series whose total is the values' sum.
  chtChart* Pie(const std::vector<double>& values) {
    std::vector<std::vector<double>> lines;
    double total = 0;
    for (double v : values) {
      lines.push_back({v});
      total += v < 0 ? -v : v;
    }
    chtChart* chart = Chart(7, lines);
    chart->seriesCount = static_cast<int32_t>(values.size());
    chart->pointCount = 1;
    chart->axes[1].maximum = total;
    return chart;
  }

  std::vector<chtPolygon*> Slices(chtChart* chart, const chtBox& box, LONG position = CHT_BUILD_FINISHED) {
    group_.reset(new chtGroup(chart));
    result_ = chtRenderPie(chart, box, position, group_.get());
    std::vector<chtPolygon*> slices;
    for (chtElement* e = group_->First(); e != nullptr; e = e->next) {
      EXPECT_EQ(e->GetKind(), CHT_KIND_POLYGON);
      slices.push_back(static_cast<chtPolygon*>(e));
    }
    return slices;
  }

  static void ExpectPoint(const chtPolygon* slice, LONG i, LONG x, LONG y) {
    EXPECT_EQ(slice->GetPoint(i).x, x) << "point " << i;
    EXPECT_EQ(slice->GetPoint(i).y, y) << "point " << i;
  }

  chtGroupPtr group_;
  LONG result_ = -1;
};

TEST_F(ChartPieTest, OneFullSliceIsAFullCirclePlusATenthInFivePieces) {
  chtChart* chart = Pie({5});
  const auto slices = Slices(chart, kSquare);
  ASSERT_EQ(result_, CHT_OK);
  ASSERT_EQ(slices.size(), 1u);
  const chtPolygon* slice = slices[0];
  EXPECT_EQ(slice->outline, 1);
  EXPECT_EQ(slice->id, 0x80008000u);
  EXPECT_EQ(slice->style, static_cast<int32_t>(0x80000000u));
  // 7 + 3 × 5 points: centre, the edge out, four quarters and one tenth, the edge back.
  ASSERT_EQ(slice->PointCount(), 22);
  ExpectPoint(slice, 0, 100, 100);
  ExpectPoint(slice, 2, 200, 100);
  ExpectPoint(slice, 3, 200, 100);
  // The first quarter ends straight below the centre, its controls k × r along the tangents.
  ExpectPoint(slice, 4, 200, 100 + 55);
  ExpectPoint(slice, 6, 100, 200);
  ExpectPoint(slice, 12, 100, 0);
  ExpectPoint(slice, 15, 200, 100);
  // The last piece of 1 tenth keeps its end at whole degree 0 and short controls.
  ExpectPoint(slice, 16, 200, 100);
  ExpectPoint(slice, 18, 200, 100);
  ExpectPoint(slice, 21, 100, 100);
}

TEST_F(ChartPieTest, TooManyOrTooFewSeriesAskForData) {
  chtChart* chart = Pie(std::vector<double>(51, 1.0));
  Slices(chart, kSquare);
  EXPECT_EQ(result_, CHT_NOT_ENOUGH_DATA);
  chart->seriesCount = 50;
  chart->pointCount = 0;
  Slices(chart, kSquare);
  EXPECT_EQ(result_, CHT_NOT_ENOUGH_DATA);
  chart->pointCount = 1;
  chart->axes[1].maximum = 0;
  Slices(chart, kSquare);
  EXPECT_EQ(result_, CHT_ZERO_RANGE);
}

TEST_F(ChartPieTest, ExplodedSliceMovesAlongItsMiddle) {
  chtChart* chart = Pie({1, 7});
  chart->explodeSegments = 1;
  chart->explode[0] = 20;
  const auto slices = Slices(chart, kSquare);
  ASSERT_EQ(result_, CHT_OK);
  ASSERT_EQ(slices.size(), 2u);
  // Radius 100 × 100 / 120 = 83; the 451-tenth slice moves by 17 along 22°.
  const LONG cx = 100 + bxFixMul(17, chtCos(22)), cy = 100 + bxFixMul(17, chtSin(22));
  EXPECT_NE(cx, 100);
  ASSERT_EQ(slices[0]->PointCount(), 10);
  ExpectPoint(slices[0], 0, cx, cy);
  ExpectPoint(slices[0], 2, cx + 83, cy);
  ExpectPoint(slices[0], 6, cx + bxFixMul(83, chtCos(45)), cy + bxFixMul(83, chtSin(45)));
  // The second slice does not explode and starts where the first one ended.
  ExpectPoint(slices[1], 0, 100, 100);
  ExpectPoint(slices[1], 2, 100 + bxFixMul(83, chtCos(45)), 100 + bxFixMul(83, chtSin(45)));
}

TEST_F(ChartPieTest, ZeroSliceAddsNothingAndHoleDoublesTheArcs) {
  chtChart* chart = Pie({0, 2, 2});
  chart->pieInnerRadius = 50;
  const auto slices = Slices(chart, kSquare);
  ASSERT_EQ(result_, CHT_OK);
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[0]->id, 0x80008001u);
  // Half the pie: 1801 tenths in three pieces each way, 7 + 6 × 3 points.
  ASSERT_EQ(slices[0]->PointCount(), 25);
  ExpectPoint(slices[0], 0, 150, 100);
  ExpectPoint(slices[0], 2, 200, 100);
  ExpectPoint(slices[0], 24, 150, 100);
}

TEST_F(ChartPieTest, StartAngleAndCircularPie) {
  chtChart* chart = Pie({1, 1});
  chart->pieStartAngle = 90;
  const chtBox wide{0, 0, 0, 400, 200, 0};
  auto slices = Slices(chart, wide);
  ASSERT_EQ(slices.size(), 2u);
  // The first slice starts straight below the centre, the second straight above it.
  ExpectPoint(slices[0], 2, 200, 200);
  ExpectPoint(slices[1], 2, 200, 0);
  // Without alternateLayout the pie fills the wide box; with it the pie is round.
  ExpectPoint(slices[0], 6, 0, 100);
  chart->alternateLayout = 1;
  slices = Slices(chart, wide);
  ASSERT_EQ(slices.size(), 2u);
  ExpectPoint(slices[0], 6, 100, 100);
}

TEST_F(ChartPieTest, RingPerPointExplodesOnlyTheOuterRing) {
  chtChart* chart = Chart(7, {{1, 3}, {1, 1}});
  chart->seriesCount = 2;
  chart->pointCount = 2;
  chart->alternateLayout = 1;
  chart->ringPerPoint = 1;
  chart->explodeSegments = 1;
  chart->explode[1] = 25;
  const auto slices = Slices(chart, kSquare);
  ASSERT_EQ(result_, CHT_OK);
  ASSERT_EQ(slices.size(), 4u);
  // Radius 80 in two rings of 40: ring 0 from the centre, ring 1 from 40 out;
  // each ring's total is its point's sum.
  ExpectPoint(slices[0], 2, 140, 100);
  ExpectPoint(slices[1], 2, 60, 100);
  ExpectPoint(slices[2], 0, 140, 100);
  ExpectPoint(slices[2], 2, 180, 100);
  // Ring 1's second series takes a quarter and explodes by 20 along 315°.
  const LONG cx = 100 + bxFixMul(20, chtCos(315)), cy = 100 + bxFixMul(20, chtSin(315));
  ExpectPoint(slices[3], 0, cx + bxFixMul(40, chtCos(270)), cy + bxFixMul(40, chtSin(270)));
}

TEST_F(ChartPieTest, FirstSweepBuildsFromTheLastSeriesDown) {
  chtChart* chart = Pie({1, 3});
  chart->build.firstSweep = 1;
  ASSERT_EQ(chtComputeCoverage(chart, 0x1000), CHT_OK);
  chtSetCellCoverage(chart, 0, 0, 0x10000);
  chtSetCellCoverage(chart, 1, 0, 0x8000);
  const auto slices = Slices(chart, kSquare, 0x1000);
  ASSERT_EQ(result_, CHT_OK);
  ASSERT_EQ(slices.size(), 2u);
  // Series 1 at half its 270° ends at 360° (0°) and starts at 225°; series 0 ends there.
  EXPECT_EQ(slices[0]->id, 0x80008001u);
  ExpectPoint(slices[0], 2, 100 + bxFixMul(100, chtCos(224)), 100 + bxFixMul(100, chtSin(224)));
  EXPECT_EQ(slices[0]->GetPoint(slices[0]->PointCount() - 3).x, 200);
  EXPECT_EQ(slices[1]->id, 0x80008000u);
}

}  // namespace
