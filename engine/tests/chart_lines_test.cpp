// The 2D line renderer and the line routines other renderers share.
#include <array>
#include <set>
#include <vector>

#include "chart/cht_render.h"
#include "tests/chart_fixture.h"

namespace {

class ChartLineTest : public ChartTest {
 protected:
  chtChart* Line(const std::vector<std::vector<double>>& lines) {
    chtChart* chart = Chart(4, lines);
    chart->seriesCount = static_cast<int32_t>(lines.size());
    chart->pointCount = static_cast<int32_t>(lines[0].size());
    chtAxis& y1 = chart->axes[1];
    y1.autoMinimum = y1.autoMaximum = 0;
    y1.minimum = 0;
    y1.maximum = y1.scaleMaximum = y1.range = 10;
    y1.scaleMinimum = 0;
    chart->plotBox = {0, 0, 0, 600, 1000, 0};
    chart->lineThickness = 20;
    return chart;
  }

  chtPolyline* Polyline(chtChart* chart, std::vector<POINT> points) {
    chtPolyline* line = nullptr;
    EXPECT_EQ(chtMake(&line, chart, 0u, static_cast<LONG>(points.size()), false), CHT_OK);
    for (size_t i = 0; i < points.size(); ++i) line->SetPoint(static_cast<LONG>(i), points[i].x, points[i].y);
    return line;
  }
};

TEST_F(ChartLineTest, PointsRunFromEdgeToEdge) {
  chtChart* chart = Line({{2, 5, 8}});
  chart->showMarkers = 1;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderLines(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  auto* wrapped = static_cast<chtGroup*>(group->First());
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->id, 0x80038000u);
  auto* line = static_cast<chtPolyline*>(wrapped->First());
  ASSERT_EQ(line->GetKind(), CHT_KIND_POLYLINE);
  ASSERT_EQ(line->PointCount(), 3);
  EXPECT_EQ(line->GetPoint(0).x, 0);
  EXPECT_EQ(line->GetPoint(1).x, 300);
  EXPECT_EQ(line->GetPoint(2).x, 600);
  EXPECT_EQ(line->GetPoint(0).y, 800);
  EXPECT_EQ(line->GetPoint(2).y, 200);
  // Three square markers follow the line.
  int markers = 0;
  for (chtElement* e = line->next; e != nullptr; e = e->next) markers += e->GetKind() == CHT_KIND_POLYGON;
  EXPECT_EQ(markers, 3);
}

TEST_F(ChartLineTest, AreaRunsDownToTheBaseline) {
  chtChart* chart = Line({{2, 5, 8}});
  chart->type = 3;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtComputeCoverage(chart, 0x8000), CHT_OK);
  chtSetCellCoverage(chart, 0, 0, 0x8000);
  ASSERT_EQ(chtRenderAreas(chart, box, 0x8000, group.get()), CHT_OK);
  auto* area = static_cast<chtPolygon*>(group->First());
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->PointCount(), 6);
  const std::vector<std::pair<LONG, LONG>> expected{{0, 1000}, {0, 900}, {300, 750}, {600, 600}, {600, 1000}, {0, 1000}};
  for (LONG i = 0; i < 6; ++i) {
    EXPECT_EQ(area->GetPoint(i).x, expected[static_cast<size_t>(i)].first) << i;
    EXPECT_EQ(area->GetPoint(i).y, expected[static_cast<size_t>(i)].second) << i;
  }
}

TEST_F(ChartLineTest, LevelLineOutlineIsARectangle) {
  chtChart* chart = Line({{1, 1}});
  chtPolyline* line = Polyline(chart, {{0, 500}, {300, 500}, {600, 500}});
  chtPolygon* outline = nullptr;
  ASSERT_EQ(chtThickLineOutline(chart, line, 0, &outline), CHT_OK);
  const LONG t = 10;  // 1000 high at thickness 20
  std::set<std::pair<LONG, LONG>> corners;
  for (LONG i = 0; i < outline->PointCount(); ++i) corners.insert({outline->GetPoint(i).x, outline->GetPoint(i).y});
  EXPECT_TRUE(corners.contains({0, 500 - t}));
  EXPECT_TRUE(corners.contains({600, 500 - t}));
  EXPECT_TRUE(corners.contains({600, 500 + t}));
  EXPECT_TRUE(corners.contains({0, 500 + t}));
  for (const auto& [x, y] : corners) {
    EXPECT_TRUE(y == 500 || y == 500 - t || y == 500 + t) << x << "," << y;
    EXPECT_TRUE(x >= 0 && x <= 600);
  }
  delete outline;
  delete line;
}

TEST_F(ChartLineTest, TruncationFollowsCoverage) {
  chtChart* chart = Line({{1, 1, 1}});
  ASSERT_EQ(chtComputeCoverage(chart, 0), CHT_OK);
  const struct {
    LONG coverage, count, lastX;
  } cases[] = {{0, 2, 0}, {0x6000, 2, 225}, {0x8000, 3, 300}, {0x10000, 3, 600}};
  for (const auto& c : cases) {
    chtSetCellCoverage(chart, 0, 0, c.coverage);
    chtPolyline* line = Polyline(chart, {{0, 0}, {300, 0}, {600, 0}});
    chtTruncatePolyline(chart, line, 0);
    EXPECT_EQ(line->PointCount(), c.count) << c.coverage;
    EXPECT_EQ(line->GetPoint(line->PointCount() - 1).x, c.lastX) << c.coverage;
    delete line;
  }
}

TEST_F(ChartLineTest, MarkerShapes) {
  chtChart* chart = Line({{1, 1}});
  chtGroupPtr group(new chtGroup(chart));
  ASSERT_EQ(chtAddMarker(chart, group.get(), 0, 100, 100, 1, 10), CHT_OK);
  ASSERT_EQ(chtAddMarker(chart, group.get(), 0, 100, 100, 8, 10), CHT_OK);
  auto* square = static_cast<chtPolygon*>(group->First());
  ASSERT_EQ(square->GetKind(), CHT_KIND_POLYGON);
  ASSERT_EQ(square->PointCount(), 5);
  EXPECT_EQ(square->GetPoint(0).x, 90);
  EXPECT_EQ(square->GetPoint(2).y, 110);
  chtElement* circle = square->next;
  ASSERT_EQ(circle->GetKind(), CHT_KIND_ELLIPSE);
  EXPECT_EQ(circle->bounds[0], 90);
  EXPECT_EQ(circle->bounds[3], 110);
}

TEST_F(ChartLineTest, CombinationCentresLinesAndNarrowsAreas) {
  chtChart* chart = Line({{2, 5, 8}, {1, 3, 5}});
  chart->type = CHT_COMBINATION;
  chart->showMarkers = 1;
  chart->series->plotAs = 3;
  chart->series->next->plotAs = 4;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderCombination(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  auto* area = static_cast<chtPolygon*>(group->First());
  ASSERT_EQ(area->GetKind(), CHT_KIND_POLYGON);
  ASSERT_EQ(area->PointCount(), 6);
  EXPECT_EQ(area->GetPoint(0).x, 100);
  EXPECT_EQ(area->GetPoint(3).x, 500);
  EXPECT_EQ(area->GetPoint(1).y, 800);
  auto* wrapped = static_cast<chtGroup*>(area->next);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->id, 0x80038001u);
  auto* line = static_cast<chtPolyline*>(wrapped->First());
  const std::pair<LONG, LONG> expected[] = {{100, 900}, {300, 700}, {500, 500}};
  for (LONG k = 0; k < 3; ++k) {
    EXPECT_EQ(line->GetPoint(k).x, expected[k].first) << k;
    EXPECT_EQ(line->GetPoint(k).y, expected[k].second) << k;
  }
}

TEST_F(ChartLineTest, StackedAreasSkipNegativeValuesAndDropLines) {
  chtChart* chart = Line({{2, -1, 4}, {3, 3, 3}});
  chart->type = 0x4003;
  chart->alternateLayout = 1;
  chart->showDropLines = 1;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderStackedAreas(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  // The top series comes first so that the lower one is drawn over it.
  const struct {
    uint32_t id;
    std::vector<POINT> points;
  } areas[] = {{0x80008000u, {{600, 1000}, {0, 1000}, {0, 500}, {300, 700}, {600, 300}}},
               {0x80008001u, {{600, 1000}, {0, 1000}, {0, 800}, {300, 1000}, {600, 600}}}};
  chtElement* e = group->First();
  for (const auto& a : areas) {
    ASSERT_NE(e, nullptr);
    auto* area = static_cast<chtPolygon*>(e);
    EXPECT_EQ(area->id, a.id);
    ASSERT_EQ(area->PointCount(), 5);
    for (LONG i = 0; i < 5; ++i) {
      EXPECT_EQ(area->GetPoint(i).x, a.points[static_cast<size_t>(i)].x) << i;
      EXPECT_EQ(area->GetPoint(i).y, a.points[static_cast<size_t>(i)].y) << i;
    }
    e = e->next;
  }
  const LONG tops[] = {500, 700};
  for (LONG p = 0; p < 2; ++p) {
    ASSERT_NE(e, nullptr);
    auto* drop = static_cast<chtPolyline*>(e);
    ASSERT_EQ(drop->GetKind(), CHT_KIND_POLYLINE);
    EXPECT_EQ(drop->id, 0x80008000u | static_cast<uint32_t>(p + 3) << 16);
    EXPECT_EQ(drop->GetPoint(0).y, 1000);
    EXPECT_EQ(drop->GetPoint(1).y, tops[p]);
    EXPECT_EQ(drop->GetPoint(1).x, p * 300);
    e = e->next;
  }
  EXPECT_EQ(e, nullptr);
}

TEST_F(ChartLineTest, StackedPercentAreasStandOnTheLastSeries) {
  chtChart* chart = Line({{1, 3}, {3, 1}, {4, 4}});
  chart->type = 0x4003;
  chart->percent100 = 1;
  chart->axes[1].maximum = chart->axes[1].scaleMaximum = chart->axes[1].range = 1;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderStackedAreas(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  auto* background = static_cast<chtPolygon*>(group->First());
  ASSERT_EQ(background->PointCount(), 4);
  EXPECT_EQ(background->id, 0x80008002u);
  EXPECT_EQ(background->GetPoint(2).y, 0);
  // Shares of the total 8 at each point: the first series 1/8 then 3/8.
  auto* top = static_cast<chtPolygon*>(background->next);
  auto* bottom = static_cast<chtPolygon*>(top->next);
  EXPECT_EQ(bottom->GetPoint(2).y, 875);
  EXPECT_EQ(bottom->GetPoint(3).y, 625);
  EXPECT_EQ(top->GetPoint(2).y, 500);
  EXPECT_EQ(top->GetPoint(3).y, 500);
}

TEST_F(ChartLineTest, ScatterDrawsPointsUpToTheMaximum) {
  // Series 0: x row 0, y row 1; the second point lies just beyond X's maximum.
  chtChart* chart = Line({{10, 10.001, 5}, {5, 5, 0}});
  chart->type = 6;
  chart->seriesCount = 1;
  chart->blockSize = 10;
  chtAxis& x = chart->axes[0];
  x.minimum = 0;
  x.maximum = 10;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderScatter(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  const struct {
    uint32_t id;
    LONG left, top;
  } marks[] = {{0x80008000u, 594, 494}, {0x80028000u, 294, 994}};
  chtElement* e = group->First();
  for (const auto& mark : marks) {
    ASSERT_NE(e, nullptr);
    auto* square = static_cast<chtPolygon*>(e);
    EXPECT_EQ(square->id, mark.id);
    EXPECT_EQ(square->GetPoint(0).x, mark.left);
    EXPECT_EQ(square->GetPoint(0).y, mark.top);
    e = e->next;
  }
  EXPECT_EQ(e, nullptr);
  chart->axes[0].maximum = 0;
  EXPECT_EQ(chtRenderScatter(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_ZERO_RANGE);
}

// The strokes of a high-low cell group as (x0, y0, x1, y1).
std::vector<std::array<LONG, 4>> HighLowStrokes(const chtGroup* cell) {
  std::vector<std::array<LONG, 4>> strokes;
  for (chtElement* e = cell->First(); e != nullptr; e = e->next) {
    if (e->GetKind() != CHT_KIND_POLYLINE) continue;
    auto* line = static_cast<chtPolyline*>(e);
    strokes.push_back({line->GetPoint(0).x, line->GetPoint(0).y, line->GetPoint(1).x, line->GetPoint(1).y});
  }
  return strokes;
}

TEST_F(ChartLineTest, HighLowCloseSharesTheSlot) {
  // Two series of high, low and close rows.
  const std::vector<std::vector<double>> rows{{8}, {2}, {5}, {6}, {4}, {5}};
  chtChart* chart = Line(rows);
  chart->type = 5;
  SetValues(chart, rows);
  chart->seriesCount = 2;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderHighLow(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  // Each series gets half the slot (300) and a close tick of 0.4 of that.
  const std::vector<std::array<LONG, 4>> expected[] = {{{150, 200, 150, 800}, {150, 500, 270, 500}},
                                                       {{450, 400, 450, 600}, {450, 500, 570, 500}}};
  chtElement* e = group->First();
  for (uint32_t series = 0; series < 2; ++series) {
    ASSERT_NE(e, nullptr);
    auto* cell = static_cast<chtGroup*>(e);
    EXPECT_EQ(cell->id, 0x80008000u | series);
    EXPECT_EQ(HighLowStrokes(cell), expected[series]);
    e = e->next;
  }
  EXPECT_EQ(e, nullptr);
}

TEST_F(ChartLineTest, GroupedHighLowOpenCloseDrawsCandles) {
  // One series read as open, high, low, close.
  chtChart* chart = Line({{3}, {9}, {1}, {7}});
  chart->type = 8;
  chart->alternateLayout = 1;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderHighLow(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  auto* cell = static_cast<chtGroup*>(group->First());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->next, nullptr);
  const std::vector<std::array<LONG, 4>> wicks{{300, 100, 300, 300}, {300, 700, 300, 900}};
  EXPECT_EQ(HighLowStrokes(cell), wicks);
  chtElement* body = cell->Last();
  ASSERT_EQ(body->GetKind(), CHT_KIND_RECT);
  EXPECT_EQ(body->bounds[0], 180);
  EXPECT_EQ(body->bounds[1], 300);
  EXPECT_EQ(body->bounds[2], 420);
  EXPECT_EQ(body->bounds[3], 700);
}

TEST_F(ChartLineTest, BubbleAreasGrowWithTheSize) {
  // One series of x, y and size rows: sizes at Z's minimum, maximum and below it.
  const std::vector<std::vector<double>> rows{{0, 10, 5}, {0, 10, 5}, {1, 5, 0}};
  chtChart* chart = Line(rows);
  chart->type = 0x0406;
  SetValues(chart, rows);
  chart->seriesCount = 1;
  chart->bubbleSize = 100;
  chart->axes[0].minimum = 0;
  chart->axes[0].maximum = 10;
  chart->axes[3].minimum = 1;
  chart->axes[3].maximum = 5;
  chtGroupPtr group(new chtGroup(chart));
  const chtBox box{0, 0, 0, 600, 1000, 0};
  ASSERT_EQ(chtRenderBubbles(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  // r0 = 600 / 20 = 30 and R = 60.
  const struct {
    uint32_t id;
    LONG bounds[4];
  } bubbles[] = {{0x80008000u, {-30, 970, 30, 1030}}, {0x80018000u, {510, -90, 690, 90}}};
  chtElement* e = group->First();
  for (const auto& b : bubbles) {
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetKind(), CHT_KIND_ELLIPSE);
    EXPECT_EQ(e->id, b.id);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e->bounds[k], b.bounds[k]) << b.id;
    e = e->next;
  }
  EXPECT_EQ(e, nullptr);
}

TEST_F(ChartLineTest, SpiderSpokes) {
  chtChart* chart = Line({{10, 5, 10, 0}});
  chart->type = 11;
  const chtBox box{0, 0, 0, 600, 1000, 0};
  // Radius 300 around (300, 500); grouped, the first spoke points up.
  const struct {
    uint8_t grouped;
    int16_t fill;
    std::vector<POINT> points;
  } cases[] = {{0, 0, {{600, 500}, {300, 350}, {0, 500}, {300, 500}, {600, 500}}},
               {1, 1, {{300, 200}, {450, 500}, {300, 800}, {300, 500}, {300, 200}}}};
  for (const auto& c : cases) {
    chart->alternateLayout = c.grouped;
    chart->areaFill = c.fill;
    chtGroupPtr group(new chtGroup(chart));
    ASSERT_EQ(chtRenderSpider(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
    auto* line = static_cast<chtPolyline*>(group->First());
    ASSERT_EQ(line->GetKind(), CHT_KIND_POLYLINE);
    EXPECT_EQ(line->id, 0x80008000u);
    ASSERT_EQ(line->PointCount(), 5);
    for (LONG p = 0; p < 5; ++p) {
      EXPECT_EQ(line->GetPoint(p).x, c.points[static_cast<size_t>(p)].x) << p;
      EXPECT_EQ(line->GetPoint(p).y, c.points[static_cast<size_t>(p)].y) << p;
    }
  }
  chart->pointCount = 2;
  chtGroupPtr group(new chtGroup(chart));
  EXPECT_EQ(chtRenderSpider(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_NOT_ENOUGH_DATA);
}

TEST_F(ChartLineTest, HistogramBarsCountedBins) {
  chtChart* chart = Line({{1, 2, 3}});
  chart->type = 10;
  chart->interColumnX = 100;
  chart->binColumns = 3;
  chart->bins = static_cast<int32_t*>(bxNewPtrN(3 * sizeof(int32_t)));
  const int32_t counts[] = {5, 0, 20};
  std::copy(counts, counts + 3, chart->bins);
  const chtBox box{0, 0, 0, 600, 1000, 0};
  chtGroupPtr group(new chtGroup(chart));
  ASSERT_EQ(chtRenderHistogram(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  // Counts above the axis maximum (10) stop at the top; an empty bin draws nothing.
  const struct {
    uint32_t id;
    LONG bounds[4];
  } bars[] = {{0x80008000u, {0, 500, 200, 1000}}, {0x80028000u, {400, 0, 600, 1000}}};
  chtElement* e = group->First();
  for (const auto& b : bars) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, b.id);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e->bounds[k], b.bounds[k]) << b.id;
    e = e->next;
  }
  EXPECT_EQ(e, nullptr);
}

}  // namespace
