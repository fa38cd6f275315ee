// The 3D box fitting, the walls and floor of 3D charts with their edges and
// bands, the 3D grid lines, ticks and wall outlines, and the Spider Plot's web
// and labels.
#include <functional>
#include <memory>

#include "chart/cht_layout.h"
#include "tests/chart_fixture.h"

namespace {

// Indices into visibleWalls. The order must match the engine's, with the two facing walls of a
// pair next to each other.
enum { Z0, Z1, Y0, Y1, X0, X1 };

// Builds charts with known walls and searches the resulting element tree by id or kind. Column3D
// switches optional lines off so that a count contains just what a test turned on.
class ChartWallsTest : public ChartTest {
 protected:
  // A 3D column chart seen from the front left and above: back wall z1,
  // floor y1 and side wall x0 visible; no grid lines or ticks unless asked.
  chtChart* Column3D() {
    chtChart* chart = Chart(0x8001, {{1, 2, 3}});
    std::fill(chart->visibleWalls, chart->visibleWalls + 6, 0);
    chart->visibleWalls[Z1] = chart->visibleWalls[Y1] = chart->visibleWalls[X0] = 1;
    for (chtAxis& a : chart->axes) {
      a.majorGrid = a.minorGrid = a.ticksInside = a.ticksOutside = a.zeroLine = a.goalBand = 0;
      a.minimum = a.scaleMinimum = 0;
      // The range is stored apart from the two ends, so a test that changes one end has to update
      // it as well.
      a.maximum = a.scaleMaximum = a.range = 10;
      a.divisions = 4;
    }
    // 1600 units of height over a range of 10 make 160 units per value, with y growing downwards
    // from 800 at zero.
    chart->plotBox = chart->innerPlotBox = {-1000, -800, -500, 1000, 800, 500};
    return chart;
  }

  // Every element of the backdrop for which `pick` holds.
  static std::vector<chtElement*> Find(chtElement* e, const std::function<bool(chtElement*)>& pick) {
    std::vector<chtElement*> found;
    if (e == nullptr) return found;
    // Groups are entered but never offered to pick, so results are leaves in tree order. The
    // pointers belong to the tree; search again after building a new backdrop.
    if (e->GetKind() & CHT_KIND_GROUP) {
      for (chtElement* child = static_cast<chtGroup*>(e)->First(); child != nullptr; child = child->next) {
        auto inner = Find(child, pick);
        found.insert(found.end(), inner.begin(), inner.end());
      }
    } else if (pick(e)) {
      found.push_back(e);
    }
    return found;
  }

  static size_t CountIds(chtChart* chart, uint32_t id) {
    return Find(chart->backdrop.get(), [id](chtElement* e) { return e->id == id; }).size();
  }
};

// The depth of 150 is cut to 100 in the chart itself, and the box is moved so that its centre is
// the origin: 400000 wide becomes -200000..200000.
TEST_F(ChartWallsTest, DepthAboveHundredIsCappedAndTheBoxCentred) {
  chtChart* chart = Chart(0x8001, {{1}});
  std::fill(chart->visibleWalls, chart->visibleWalls + 6, 0);
  chart->chartDepth = 150;
  chart->plotBox = {0, 0, 0, 400000, 300000, 100000};
  ASSERT_EQ(chtFitPlotBox(chart), CHT_OK);
  EXPECT_EQ(chart->chartDepth, 100);
  const chtBox& p = chart->plotBox;
  EXPECT_EQ(p.z0, -50000);
  EXPECT_EQ(p.z1, 50000);
  EXPECT_EQ(p.x0, -200000);
  EXPECT_EQ(p.x1, 200000);
  EXPECT_EQ(p.y0, -150000);
  EXPECT_GT(chart->projectScaleX, 0);
  EXPECT_NE(chart->origin[0], 0);

  // The first fit overwrote both depth and box, so they are set again. In the alternate layout the
  // cap doesn't apply and 150 survives.
  chart->alternateLayout = 1;
  chart->chartDepth = 150;
  chart->plotBox = {0, 0, 0, 400000, 300000, 100000};
  ASSERT_EQ(chtFitPlotBox(chart), CHT_OK);
  EXPECT_EQ(chart->chartDepth, 150);
}

// The smaller side, 200000, becomes the cube's edge. Width takes all of it (-100000..100000), 50
// percent height gives -50000..50000, and depth comes from chartDepth, since the box passed in is
// flat. Equal scales keep the proportions.
TEST_F(ChartWallsTest, CubeFormTakesTheSmallerSide) {
  chtChart* chart = Chart(0x8001, {{1}});
  std::fill(chart->visibleWalls, chart->visibleWalls + 6, 0);
  chart->alternateLayout = 1;
  chart->heightPercent = 50;
  chart->chartDepth = 100;
  chart->plotBox = {0, 0, 0, 400000, 200000, 0};
  ASSERT_EQ(chtFitPlotBox(chart), CHT_OK);
  const chtBox& p = chart->plotBox;
  EXPECT_EQ(p.x0, -100000);
  EXPECT_EQ(p.x1, 100000);
  EXPECT_EQ(p.y0, -50000);
  EXPECT_EQ(p.y1, 50000);
  EXPECT_EQ(p.z1, 100000);
  EXPECT_EQ(chart->projectScaleX, chart->projectScaleY);
}

TEST_F(ChartWallsTest, ZeroWidthKeepsTheUnitScale) {
  chtChart* chart = Chart(0x8001, {{1}});
  chtFace* made = nullptr;
  ASSERT_EQ(chtMake(&made, chart, 0u, 8L, false), CHT_OK);
  std::unique_ptr<chtFace> face(made);
  // The box has no width, so no x scale can be derived by division and x must stay at 1.0. The
  // height of 200 still has to grow to fill 300000.
  const chtBox box{0, -100, -10, 0, 100, 10};
  const chtBox area{0, 0, 0, 400000, 300000, 0};
  ASSERT_EQ(chtFitProjection(chart, face.get(), &box, &area), CHT_OK);
  EXPECT_EQ(chart->projectScaleX, 0x10000);
  EXPECT_GT(chart->projectScaleY, 0x10000);
}

// Stale projection values are planted first, since a scale left over from a 3D view would distort
// a flat chart. A margin of 3640 remains even without ticks and titles.
TEST_F(ChartWallsTest, TwoDimensionalChartsClearTheProjection) {
  chtChart* chart = Chart(1, {{1}});
  chart->projectScaleX = chart->projectScaleY = 5;
  chart->origin[0] = 7;
  for (chtAxis& a : chart->axes) a.ticksOutside = a.titleShown = 0;
  chart->plotBox = {0, 0, 0, 400000, 300000, 0};
  ASSERT_EQ(chtFitPlotBox(chart), CHT_OK);
  EXPECT_EQ(chart->projectScaleX, 0);
  EXPECT_EQ(chart->projectScaleY, 0);
  EXPECT_EQ(chart->origin[0], 0);
  EXPECT_EQ(chart->plotBox.x0, 3640);
}

// The 2000 wide labels reach 1000 past either end. Below, 80000 - 600 - 3640 leaves 75760 for the
// work box; the tick length of 100 comes off the plot box alone, giving 75660.
TEST_F(ChartWallsTest, ObliqueMarginsMakeRoomForLabelsAndTicks) {
  chtChart* chart = Column3D();
  chart->oblique = 1;
  for (chtAxis& a : chart->axes) a.labelsShown = a.titleShown = 0;
  chtAxis& x = chart->axes[0];
  x.labelsShown = 1;
  x.labelsPerpendicular = 0;
  x.labelWidth = 2000;
  x.labelHeight = 600;
  chart->axes[1].ticksOutside = 1;
  chart->tickLength = 100;
  chart->plotBox = {0, 0, 0, 100000, 80000, 0};
  ASSERT_EQ(chtMargins3DOblique(chart), CHT_OK);
  // X labels below (y0 wall hidden) take their height; half their width goes to either side.
  EXPECT_EQ(chart->workBox.y1, 80000 - 600 - 3640);
  EXPECT_EQ(chart->workBox.x0, 1000 + 3640);
  EXPECT_EQ(chart->plotBox.y1, 80000 - 600 - 3640 - 100);
  EXPECT_EQ(chart->plotBox.y0, 3640 + 100);
}

TEST_F(ChartWallsTest, WallsWithoutThicknessHaveNoEdges) {
  chtChart* chart = Column3D();
  std::fill(chart->wallThickness, chart->wallThickness + 3, 0);
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  auto faces = Find(chart->backdrop.get(), [](chtElement* e) { return e->GetKind() == CHT_KIND_FACE; });
  ASSERT_EQ(faces.size(), 3u);
  // The walls are checked in drawing order, each with its own shade.
  const struct {
    uint32_t id;
    int32_t shade;
  } walls[] = {{0x20000001, 100}, {0x20000002, 50}, {0x20000003, 75}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(faces[i]->id, walls[i].id);
    EXPECT_EQ(static_cast<chtShape*>(faces[i])->shade, walls[i].shade) << i;
  }
  // Thick walls add an edge on each hidden side of each visible wall.
  std::fill(chart->wallThickness, chart->wallThickness + 3, 100);
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  // Each wall borders two hidden ones: the back wall z1, for instance, meets the hidden y0 and x1.
  // That makes three walls plus six edges, and an edge carries the id of its wall, hence three
  // faces per id.
  EXPECT_EQ(Find(chart->backdrop.get(), [](chtElement* e) { return e->GetKind() == CHT_KIND_FACE; }).size(), 9u);
  EXPECT_EQ(CountIds(chart, 0x20000001), 3u);
}

TEST_F(ChartWallsTest, AlternateLayoutKeepsWallsBrightButDarkensSideBands) {
  chtChart* chart = Column3D();
  std::fill(chart->wallThickness, chart->wallThickness + 3, 0);
  chart->alternateLayout = 1;
  chtAxis& y1 = chart->axes[1];
  y1.goalBand = 1;
  y1.goalMinimum = 2;
  y1.goalMaximum = 20;  // clipped to the axis maximum
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  auto bands = Find(chart->backdrop.get(), [](chtElement* e) { return e->id == 0x400001u; });
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(static_cast<chtShape*>(bands[0])->shade, 100);
  EXPECT_EQ(static_cast<chtShape*>(bands[1])->shade, 50);
  auto* onBack = static_cast<chtFace*>(bands[0]);
  // Entries are three numbers per point, so index 1 is the first corner's y. The goal maximum of
  // 20 is clipped to 10, which lands at 800 - 10 * 160 = -800; the minimum of 2 lands at 800 - 320
  // = 480.
  EXPECT_EQ(onBack->plot[1], 800 - 1600);     // top at the maximum
  EXPECT_EQ(onBack->plot[3 * 2 + 1], 800 - 320);
  for (chtElement* wall : Find(chart->backdrop.get(), [](chtElement* e) { return (e->id >> 28) == 2; }))
    EXPECT_EQ(static_cast<chtShape*>(wall)->shade, 100);
}

TEST_F(ChartWallsTest, GridLinesOnEveryVisibleWall) {
  chtChart* chart = Column3D();
  chtAxis& x = chart->axes[0];
  x.majorGrid = x.minorGrid = 1;
  // Four divisions have five bounds, and five minor parts leave four inner lines in each, so 4 * 4
  // = 16. Minor lines are not repeated where a major line lies.
  x.minorDivisions = 5;
  chart->axes[1].majorGrid = 1;
  // The value axis has its grid switched on, yet a zero range would mean dividing by zero, so
  // nothing may be drawn for it.
  chart->axes[1].range = 0;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  // Walls y1 and z1 run along x: 5 major and 16 minor lines on each.
  EXPECT_EQ(CountIds(chart, 0x10010000), 10u);
  EXPECT_EQ(CountIds(chart, 0x10020000), 32u);
  EXPECT_EQ(CountIds(chart, 0x10010001), 0u);  // a zero range draws no grid
}

TEST_F(ChartWallsTest, AlternateLayoutDropsMirroredTicks) {
  chtChart* chart = Column3D();
  chart->axes[0].ticksInside = 1;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  // Five ticks on each of the two walls that run along x; the alternate layout keeps one of the
  // two sets.
  EXPECT_EQ(CountIds(chart, 0x8000000), 10u);
  chart->alternateLayout = 1;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  EXPECT_EQ(CountIds(chart, 0x8000000), 5u);
}

TEST_F(ChartWallsTest, ZeroLineAtTheBoxEdgeIsLeftOutOfTheOutlines) {
  chtChart* chart = Column3D();
  chart->alternateLayout = 1;
  chtAxis& y1 = chart->axes[1];
  y1.zeroLine = 1;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  // Zero is the axis minimum here, so its line would fall on the box edge. The count is kept as a
  // baseline because other lines share this id.
  const size_t atEdge = CountIds(chart, 0x10010001);
  // With -10..10 zero moves to the middle of the wall, and four more elements appear.
  y1.minimum = y1.scaleMinimum = -10;
  y1.range = 20;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  EXPECT_EQ(CountIds(chart, 0x10010001), atEdge + 4);
}

class ChartWebTest : public ChartWallsTest {
 protected:
  chtChart* Spider(LONG points) {
    chtChart* chart = Chart(11, {std::vector<double>(static_cast<size_t>(points), 5.0)});
    chart->seriesCount = 1;
    chart->pointCount = static_cast<int32_t>(points);
    // The web is as large as the shorter side allows: radius 500 around (1000, 500).
    chart->plotBox = {0, 0, 0, 2000, 1000, 0};
    chtAxis& y = chart->axes[1];
    y.minimum = y.scaleMinimum = 0;
    y.maximum = y.scaleMaximum = y.range = 10;
    y.divisions = 4;
    y.majorGrid = 1;
    y.zeroLine = 0;
    chart->axes[0].majorGrid = 1;
    chart->axes[0].ticksOutside = 0;
    return chart;
  }
  // Matches the kind as well as the id, since a ring keeps its id but is an ellipse in one layout
  // and a polyline in the other.
  static size_t Count(chtGroup* group, uint32_t id, uint16_t kind) {
    return Find(group, [id, kind](chtElement* e) { return e->id == id && e->GetKind() == kind; }).size();
  }
};

TEST_F(ChartWebTest, SpokesAndRings) {
  // Two points span no area, so the build fails and leaves no half-made backdrop behind.
  chtChart* chart = Spider(2);
  EXPECT_EQ(chtBuildBackdrop(chart), CHT_NOT_ENOUGH_DATA);
  EXPECT_EQ(chart->backdrop.get(), nullptr);
  chart = Spider(5);
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  EXPECT_EQ(Count(chart->backdrop.get(), 0x10010000, CHT_KIND_POLYLINE), 5u);
  auto rings = Find(chart->backdrop.get(), [](chtElement* e) { return e->id == 0x10010001u; });
  ASSERT_EQ(rings.size(), 4u);
  EXPECT_EQ(rings[0]->GetKind(), CHT_KIND_ELLIPSE);
  // Rings run from the innermost outwards, so index 3 is the full circle: 1000 plus or minus 500
  // across, 500 plus or minus 500 down.
  const int32_t outer[4] = {500, 0, 1500, 1000};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(rings[3]->bounds[k], outer[k]);
  // Without value divisions the spokes stay and the rings go.
  chart->axes[1].divisions = 0;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  EXPECT_EQ(Count(chart->backdrop.get(), 0x10010000, CHT_KIND_POLYLINE), 5u);
  EXPECT_EQ(Count(chart->backdrop.get(), 0x10010001, CHT_KIND_ELLIPSE), 0u);
}

TEST_F(ChartWebTest, AlternateLayoutTurnsRingsIntoPolygonsFromTheTop) {
  chtChart* chart = Spider(4);
  chart->alternateLayout = 1;
  chart->axes[1].zeroLine = 1;
  ASSERT_EQ(chtBuildBackdrop(chart), CHT_OK);
  auto rings = Find(chart->backdrop.get(), [](chtElement* e) { return e->id == 0x10010001u; });
  ASSERT_EQ(rings.size(), 5u);  // four divisions and the zero ring at the centre
  // The zero ring comes after the four divisions, so index 3 is still the outermost. Its four
  // corners take five points, because the last repeats the first to close the shape.
  auto* outer = static_cast<chtPolyline*>(rings[3]);
  ASSERT_EQ(outer->GetKind(), CHT_KIND_POLYLINE);
  ASSERT_EQ(outer->PointCount(), 5);
  EXPECT_EQ(outer->GetPoint(0).x, 1000);
  EXPECT_EQ(outer->GetPoint(0).y, 0);
  EXPECT_EQ(outer->GetPoint(4).y, 0);
}

TEST_F(ChartWebTest, ValueLabelsTwiceButNotAtTheOuterRing) {
  chtChart* chart = Spider(5);
  UseFixedText(chart);
  chart->axes[1].labelsShown = 1;
  chart->axes[0].labelsShown = 0;
  ASSERT_EQ(chtSpiderLabels(chart), CHT_OK);
  auto labels = Find(chart->labels.get(), [](chtElement* e) { return e->id == 0x20000001u; });
  // Seven labels fit one at the centre and two each for 2.5, 5 and 7.5; the outer ring's 10 gets
  // none.
  ASSERT_EQ(labels.size(), 7u);
  auto* last = static_cast<chtText*>(labels.back());
  EXPECT_EQ(last->text, "8");  // 7.5 with no decimals
  EXPECT_EQ(last->anchorX, 1000);
  // 7.5 of 10 is three quarters of the radius, 375 units above the centre.
  EXPECT_EQ(last->anchorY, 500 - 375);
  chart->seriesCount = 0;
  EXPECT_EQ(chtSpiderLabels(chart), CHT_BAD_ARGUMENT);
}

}  // namespace
