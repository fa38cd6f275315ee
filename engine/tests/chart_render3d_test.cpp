// The 3D renderers: prisms of the block types, slabs of lines and areas,
// the 3D pie's faces and walls, and the placing of 3D axis labels.
#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <vector>

#include "chart/cht_layout.h"
#include "chart/cht_render.h"
#include "tests/chart_fixture.h"

namespace {

// Calls one renderer directly, without the scaling and layout that normally come first, so a test
// sets the axis limits itself. The result is a tree of elements under group_, which the tests pick
// apart by kind and compare in plain box units.
class ChartRender3DTest : public ChartTest {
 protected:
  // The elements were built for a chart of the base fixture, so they are released before the base
  // tears down.
  void TearDown() override {
    group_.reset();
    ChartTest::TearDown();
  }

  // No scaling pass runs here, so the limits, the scale limits and the range are all set and kept
  // in step: -50 to 50 gives a range of 100.
  static void SetY1(chtChart* chart, double minimum, double maximum) {
    chtAxis& y1 = chart->axes[1];
    y1.minimum = y1.scaleMinimum = minimum;
    y1.maximum = y1.scaleMaximum = maximum;
    y1.range = maximum - minimum;
  }

  LONG Render(chtChart* chart, chtRenderer render, const chtBox& box, LONG position = CHT_BUILD_FINISHED) {
    // Counts that a test has set are kept; only zeros are filled from the data range. The scatter
    // test relies on this to treat three rows as one series.
    if (chart->seriesCount == 0) chart->seriesCount = chart->rangeSeries;
    if (chart->pointCount == 0) chart->pointCount = chart->rangePoints;
    // Replacing the group destroys the previous one, so element pointers taken before a second
    // Render must not be used after it.
    group_.reset(new chtGroup(chart));
    return render(chart, box, position, group_.get());
  }

  // Looks at direct children only, in list order; nested groups have to be searched with a call of
  // their own. The kind has to fit T, because the cast is not checked.
  template <class T>
  std::vector<T*> Children(const chtGroup* group, uint16_t kind) const {
    std::vector<T*> found;
    for (chtElement* e = group->First(); e != nullptr; e = e->next)
      if (e->GetKind() == kind) found.push_back(static_cast<T*>(e));
    return found;
  }

  std::vector<chtSolid*> Prisms() const { return Children<chtSolid>(group_.get(), CHT_KIND_SOLID); }

  // The prism's extent as x0, y0, x1, y1 from its corner ring.
  static std::vector<int32_t> Span(const chtSolid* s) {
    // Corners 0 and 2 give the two sides, corner 4 the upper end and corner 0 the lower one. As y
    // grows downwards, the second number is the smaller y of a block with height.
    return {s->ring[0][0], s->ring[4][1], s->ring[2][0], s->ring[0][1]};
  }

  chtGroupPtr group_;
};

TEST_F(ChartRender3DTest, ColumnsSitInTheirSlots) {
  // Two points share 640, so each slot is 320 wide and the columns centre on 160 and 480. Values 5
  // and 7 of 10 reach 240 and 336 of the 480 in height.
  chtChart* chart = Chart(0x8001, {{5, 7}});
  SetY1(chart, 0, 10);
  chart->interSeries = chart->interColumnX = chart->segmentDepth = 75;
  ASSERT_EQ(Render(chart, chtRender3DColumns, {0, 0, 0, 640, 480, 100}), CHT_OK);
  const auto prisms = Prisms();
  ASSERT_EQ(prisms.size(), 2u);
  EXPECT_EQ(Span(prisms[0]), (std::vector<int32_t>{70, 480 - 240, 250, 480}));
  EXPECT_EQ(Span(prisms[1]), (std::vector<int32_t>{390, 480 - 336, 570, 480}));
  // Ids carry the point from bit 16 up and the series in the low bits, so point 1 of series 0 is
  // 0x80018000.
  EXPECT_EQ(prisms[1]->id, 0x80018000u);
  EXPECT_EQ(prisms[1]->style, static_cast<int32_t>(0x80000000u));
  // The anchor is the middle of the column's foot: half of the slot, the bottom of the box and
  // half of the depth of 100.
  EXPECT_EQ(prisms[0]->anchor[0], 160);
  EXPECT_EQ(prisms[0]->anchor[1], 480);
  EXPECT_EQ(prisms[0]->anchor[2], 50);
}

TEST_F(ChartRender3DTest, ValueAtTheMinimum) {
  // A value equal to a nonzero minimum still yields a block, while 0 at a minimum of 0 and a value
  // below the minimum yield none.
  struct Case {
    double minimum, value;
    size_t drawn;
  } const cases[] = {{0, 0, 0}, {2, 2, 1}, {2, 1, 0}, {0, 12, 1}};
  for (const Case& k : cases) {
    chtChart* chart = Chart(0x8001, {{k.value}});
    SetY1(chart, k.minimum, 10);
    ASSERT_EQ(Render(chart, chtRender3DColumns, {0, 0, 0, 640, 480, 100}), CHT_OK);
    const auto prisms = Prisms();
    ASSERT_EQ(prisms.size(), k.drawn) << k.minimum << " " << k.value;
    if (k.drawn == 0) continue;
    const auto span = Span(prisms[0]);
    // At the minimum the block has no length; above the maximum it stops there.
    EXPECT_EQ(span[1], k.value > 10 ? 0 : 480) << k.value;
    EXPECT_EQ(span[3], 480);
  }
}

TEST_F(ChartRender3DTest, StackedAroundTheBaseline) {
  // One unit is one pixel here, and the baseline lands on 51. The 30 rises from it to 21 and the
  // -20 hangs from the same line down to 71, so opposite signs do not stack on each other.
  chtChart* chart = Chart(0xC001, {{30}, {-20}});
  SetY1(chart, -50, 50);
  ASSERT_EQ(Render(chart, chtRender3DStacked, {0, 0, 0, 640, 100, 100}), CHT_OK);
  // A stacked renderer puts the prisms of each category in a group of their own, so they are not
  // direct children of the top group.
  const auto categories = Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP);
  ASSERT_EQ(categories.size(), 1u);
  const auto prisms = Children<chtSolid>(categories[0], CHT_KIND_SOLID);
  ASSERT_EQ(prisms.size(), 2u);
  EXPECT_EQ(categories[0]->anchor[1], 51);
  EXPECT_EQ(prisms[0]->ring[4][1], 21);
  EXPECT_EQ(prisms[0]->ring[0][1], 51);
  EXPECT_EQ(prisms[1]->ring[4][1], 51);
  EXPECT_EQ(prisms[1]->ring[0][1], 71);
  EXPECT_EQ(prisms[1]->id, 0x80008001u);
}

TEST_F(ChartRender3DTest, StackedPercentagesShareTheRange) {
  // The category adds up to 4, so the parts take a quarter, a quarter and half of the 400: 100,
  // 100 and 200, stacked upwards from the bottom.
  chtChart* chart = Chart(0xC001, {{1}, {1}, {2}});
  SetY1(chart, 0, 1);
  chart->percent100 = 1;
  ASSERT_EQ(Render(chart, chtRender3DStacked, {0, 0, 0, 640, 400, 100}), CHT_OK);
  const auto categories = Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP);
  ASSERT_EQ(categories.size(), 1u);
  const auto prisms = Children<chtSolid>(categories[0], CHT_KIND_SOLID);
  ASSERT_EQ(prisms.size(), 3u);
  const int32_t tops[] = {300, 200, 0}, bottoms[] = {400, 300, 200};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(prisms[i]->ring[4][1], tops[i]) << i;
    EXPECT_EQ(prisms[i]->ring[0][1], bottoms[i]) << i;
  }
}

TEST_F(ChartRender3DTest, ScatterSkipsPointsOutsideAnyRange) {
  // The rows are the three coordinates of two points. The second point has 11 on the third one,
  // beyond the limit of 10, and is dropped although its other two fit.
  chtChart* chart = Chart(0x8006, {{5, 5}, {5, 5}, {5, 11}});
  chart->seriesCount = 1;
  for (int axis : {0, 1, 3}) {
    chart->axes[axis].minimum = 0;
    chart->axes[axis].maximum = 10;
  }
  chart->blockSize = 10;
  ASSERT_EQ(Render(chart, chtRender3DScatter, {0, 0, 0, 1000, 1000, 1000}), CHT_OK);
  const auto prisms = Prisms();
  ASSERT_EQ(prisms.size(), 1u);
  EXPECT_EQ(prisms[0]->anchor[0], 500);
  EXPECT_EQ(prisms[0]->anchor[1], 500);
  EXPECT_EQ(prisms[0]->anchor[2], 500);
  // A block size of 10 reaches 10 to either side of the centre at 500.
  EXPECT_EQ(prisms[0]->ring[0][0], 490);
}

TEST_F(ChartRender3DTest, HistogramCountsAreCappedAtTheTop) {
  chtChart* chart = Chart(0x800A, {{1}});
  SetY1(chart, 0, 4.6);
  // The bins are filled by hand, so the renderer is tested without any counting; the chart's own
  // value of 1 plays no part in the heights.
  chart->bins = static_cast<int32_t*>(bxNewPtrN(2 * sizeof(int32_t)));
  chart->bins[0] = 3;
  chart->bins[1] = 9;
  chart->binColumns = 2;
  chart->binRows = 1;
  ASSERT_EQ(Render(chart, chtRender3DHistogram, {0, 0, 0, 400, 500, 100}), CHT_OK);
  const auto prisms = Prisms();
  ASSERT_EQ(prisms.size(), 2u);
  // Three counts take 300 of 500, or 100 each, so the top stands for 5 and not for 4.6. The 9 of
  // the other bin is cut off there.
  EXPECT_EQ(prisms[0]->ring[4][1], 500 - 300);
  EXPECT_EQ(prisms[1]->ring[4][1], 0);
  EXPECT_EQ(prisms[1]->id, 0x80018000u);
}

TEST_F(ChartRender3DTest, LineSlabsTakeTheMiddleOfTheirDepthSlots) {
  chtChart* chart = Chart(0x8004, {{1, 2}, {2, 3}});
  SetY1(chart, 0, 5);
  // Two series share a depth of 400 in slots of 200 with their middles at 100 and 300. The faces
  // lie 50 before and behind, so each slab fills half of its slot.
  chart->interColumnZ = 50;
  ASSERT_EQ(Render(chart, chtRender3DLines, {0, 0, 0, 640, 480, 400}), CHT_OK);
  const auto slabs = Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP);
  ASSERT_EQ(slabs.size(), 2u);
  EXPECT_EQ(slabs[0]->anchor[2], 100);
  EXPECT_EQ(slabs[1]->anchor[2], 300);
  EXPECT_EQ(slabs[1]->id, 0x80008001u);
  // Front face, back face and the group of walls, one wall per outline edge.
  const auto faces = Children<chtFace>(slabs[0], CHT_KIND_FACE);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0]->plot[2], 100 - 50);
  EXPECT_EQ(faces[1]->plot[2], 100 + 50);
  const auto walls = Children<chtGroup>(slabs[0], CHT_KIND_ANCHORED_GROUP);
  ASSERT_EQ(walls.size(), 1u);
  // The outline is closed by repeating its first point, so it has one edge fewer than points.
  EXPECT_EQ(Children<chtFace>(walls[0], CHT_KIND_FACE).size(), static_cast<size_t>(faces[0]->PointCount() - 1));
}

TEST_F(ChartRender3DTest, AreaBelowTheBaselinePullsTheBottomChain) {
  chtChart* chart = Chart(0x8003, {{2, -3}});
  SetY1(chart, -5, 5);
  chart->interColumnZ = 50;
  ASSERT_EQ(Render(chart, chtRender3DAreas, {0, 0, 0, 100, 100, 100}), CHT_OK);
  // The expected heights are measured from the baseline the chart mapped, so its rounding does not
  // enter into them. Ten units over 100 make 10 per unit: 2 rises by 20.
  const LONG base = chart->valueMapping.y1Base;
  const auto slabs = Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP);
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(slabs[0]->id, 4u);
  const chtFace* front = Children<chtFace>(slabs[0], CHT_KIND_FACE)[0];
  ASSERT_EQ(front->PointCount(), 6);
  // Points lie in the array as x, y, z triples, so the y of point i is at 3 * i + 1.
  auto y = [front](int i) { return front->plot[3 * i + 1]; };
  EXPECT_EQ(y(1), base - 20);
  EXPECT_EQ(y(2), base);
  EXPECT_EQ(y(3), base + 29);  // trunc(-30 + 0.5)
  EXPECT_EQ(y(4), base);
  EXPECT_EQ(y(0), y(1));
  EXPECT_EQ(y(5), y(1));
}

TEST_F(ChartRender3DTest, StackedAreaPercentagesOfZeroHaveNoRange) {
  // The first category adds up to 0, so its shares cannot be formed and the whole render is
  // refused. With percentages off, the same values draw.
  chtChart* chart = Chart(0xC003, {{0, 1}, {0, 2}});
  SetY1(chart, 0, 1);
  chart->percent100 = 1;
  EXPECT_EQ(Render(chart, chtRender3DStackedAreas, {0, 0, 0, 100, 100, 100}), CHT_ZERO_RANGE);
  chart->percent100 = 0;
  ASSERT_EQ(Render(chart, chtRender3DStackedAreas, {0, 0, 0, 100, 100, 100}), CHT_OK);
  // Five groups, then the floor; the top walls' group is identified as 1.
  const auto groups = Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP);
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups[0]->id, 1u);
  EXPECT_EQ(Children<chtFace>(group_.get(), CHT_KIND_FACE).size(), 1u);
}

class ChartPie3DTest : public ChartRender3DTest {
 protected:
  // One slice from `startDegrees` over `tenths` of a pie with a hole.
  chtChart* Slice(LONG startDegrees, LONG tenths, LONG innerRadius) {
    // The axis runs to 3600, so a value is a sweep in tenths of a degree: 300 asks for 30 degrees.
    // The value stored is one less than the sweep the tests expect.
    chtChart* chart = Chart(0x8007, {{static_cast<double>(tenths - 1)}});
    chart->seriesCount = 1;
    chart->pointCount = 1;
    chart->axes[1].maximum = 3600;
    chart->pieStartAngle = static_cast<int16_t>(startDegrees);
    chart->pieInclination = 30;
    chart->pieThickness = 20;
    chart->pieInnerRadius = static_cast<uint8_t>(innerRadius);
    chart->pieLabelsInside = 1;
    return chart;
  }

  struct Wall {
    LONG points;
    int16_t key0, key1;
  };
  // The faces of the wall group in order.
  std::vector<Wall> Walls() const {
    std::vector<Wall> walls;
    const auto groups = Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP);
    // A pie without height has no wall group and gives an empty list. Otherwise the walls are in
    // the last group.
    if (groups.empty()) return walls;
    for (const chtFace* f : Children<chtFace>(groups.back(), CHT_KIND_FACE))
      walls.push_back({f->PointCount(), f->angleStart, f->angleEnd});
    return walls;
  }
};

constexpr chtBox kPieBox{0, 0, 0, 200000, 200000, 100000};

TEST_F(ChartPie3DTest, FlatPieHasOnlyTopFaces) {
  chtChart* chart = Slice(30, 300, 50);
  chart->pieInclination = 0;
  ASSERT_EQ(Render(chart, chtRender3DPie, kPieBox), CHT_OK);
  EXPECT_TRUE(Children<chtGroup>(group_.get(), CHT_KIND_ANCHORED_GROUP).empty());
  EXPECT_EQ(Children<chtFace>(group_.get(), CHT_KIND_FACE).size(), 1u);
}

TEST_F(ChartPie3DTest, WallsOfSlices) {
  // Rim pieces have 19 or 25 points, cut faces 5; keys are rim or cut angles.
  struct Case {
    // A rim in front is split at 0 and 180 degrees: 100 over 150 degrees ends at 250, so the outer
    // rim stops at 180 and the hole's rim shows from there on. 300 over 180 degrees wraps round to
    // 120.
    LONG start, tenths;
    std::vector<LONG> points;
  } const cases[] = {
      {30, 300, {19, 5}},        // rim (30, 60), cut at 60 only
      {100, 1500, {19, 5, 19}},  // rim (100, 180), cut at 100, inner rim (180, 250)
      {300, 1800, {25, 19}},     // rim (0, 120), no cut, inner rim (300, 360)
  };
  for (const Case& k : cases) {
    chtChart* chart = Slice(k.start, k.tenths, 50);
    ASSERT_EQ(Render(chart, chtRender3DPie, kPieBox), CHT_OK);
    const auto walls = Walls();
    std::vector<LONG> points;
    for (const Wall& w : walls) points.push_back(w.points);
    EXPECT_EQ(points, k.points) << k.start;
  }
  // The cut of the first case stands at 60 degrees: key (60 + 90) = 150.
  chtChart* chart = Slice(30, 300, 50);
  ASSERT_EQ(Render(chart, chtRender3DPie, kPieBox), CHT_OK);
  EXPECT_EQ(Walls()[1].key0, 150);
  // A full pie without a hole at the finished position gets no cut faces.
  chart = Slice(100, 1500, 0);
  ASSERT_EQ(Render(chart, chtRender3DPie, kPieBox), CHT_OK);
  // Without a hole there is no inner rim either, so only the outer piece from 100 to 180 is left
  // of the three.
  ASSERT_EQ(Walls().size(), 1u);
  EXPECT_EQ(Walls()[0].points, 19);
}

TEST_F(ChartPie3DTest, RimPointsByTheirSweep) {
  chtChart* chart = Slice(0, 10, 0);
  chtGroup group(chart);
  const int32_t p[3] = {0, 0, 0};
  const LONG inner[2] = {0, 0}, outer[2] = {1000, 1000};
  // A sweep of 90 degrees still takes 19 points and one of 91 takes 25. An empty sweep succeeds
  // without adding a face, hence two faces from three calls.
  ASSERT_EQ(chtAddPieRim(chart, &group, 10, 100, p, inner, outer, 10, 0, 0), CHT_OK);
  ASSERT_EQ(chtAddPieRim(chart, &group, 10, 101, p, inner, outer, 10, 0, 0), CHT_OK);
  ASSERT_EQ(chtAddPieRim(chart, &group, 40, 40, p, inner, outer, 10, 0, 0), CHT_OK);
  const auto rims = Children<chtFace>(&group, CHT_KIND_FACE);
  ASSERT_EQ(rims.size(), 2u);
  EXPECT_EQ(rims[0]->PointCount(), 19);
  EXPECT_EQ(rims[1]->PointCount(), 25);
  // The rim starts and ends at the outer radius at the bottom of the disc.
  EXPECT_EQ(rims[0]->plot[2], 10);
  // The last of the 19 points returns to the first, which closes the outline.
  EXPECT_EQ(rims[0]->plot[3 * 18], rims[0]->plot[0]);
  EXPECT_EQ(rims[0]->id, 0x80018000u);
  EXPECT_EQ(rims[0]->shade, 50);
}

TEST_F(ChartPie3DTest, AngleKeys) {
  // An angle of 10 gives the key 100, a quarter turn further, and 270 comes round to 0. The middle
  // case shows that the two ends get their side flags separately.
  struct Case {
    LONG a, b;
    int16_t key0, key1;
    uint8_t side0, side1;
  } const cases[] = {{10, 10, 100, 100, 0, 0}, {250, 300, 18, 28, 1, 0}, {270, 270, 0, 0, 0, 0}};
  chtChart* chart = Slice(0, 10, 0);
  for (const Case& k : cases) {
    chtFace face(chart, 0, 0, false);
    chtSetAngleKeys(&face, k.a, k.b);
    EXPECT_EQ(face.angleStart, k.key0) << k.a;
    EXPECT_EQ(face.angleEnd, k.key1) << k.a;
    EXPECT_EQ(face.sideStart, k.side0) << k.a;
    EXPECT_EQ(face.sideEnd, k.side1) << k.a;
  }
}

TEST(ChartLabels3D, ReadableAngles) {
  // Angles change only by half turns of 1800, which keeps the text on its line: 1000 becomes -800,
  // 5400 takes three of them to reach 0, and 950 is left as it is.
  const LONG cases[][2] = {{1000, -800}, {-900, 900}, {0, 0}, {950, 950}, {-850, -850}, {5400, 0}, {-4500, 900}};
  for (const auto& k : cases) EXPECT_EQ(chtReadableAngle(k[0]), k[1]) << k[0];
}

TEST_F(ChartRender3DTest, PerspectiveLabelsNeedAWallCase) {
  chtChart* chart = Chart(0x8001, {{5, 7}, {2, 3}});
  UseFixedText(chart);
  chart->axes[0].labelsShown = 1;
  const chtBox frame{0, 0, 0, 436907, 327680, 0};
  ASSERT_EQ(chtSetScale(chart, &frame), CHT_OK);
  // Counts the texts with the given id. A chart without a label group counts as 0.
  auto texts = [chart](uint32_t id) {
    int n = 0;
    for (chtElement* e = chart->labels ? chart->labels->First() : nullptr; e != nullptr; e = e->Next())
      if (e->GetKind() == CHT_KIND_TEXT && e->id == id) ++n;
    return n;
  };
  std::fill(chart->visibleWalls, chart->visibleWalls + 6, 0);
  chart->visibleWalls[3] = 1;  // the floor shows, the front wall does not
  ASSERT_EQ(chtBuildLabels3D(chart), CHT_OK);
  EXPECT_EQ(texts(0x20000000u), 2);
  // With every wall visible the perspective chart finds no place for these labels. The count
  // falling from 2 to 0 also shows that a build does not keep the labels of the one before.
  std::fill(chart->visibleWalls, chart->visibleWalls + 6, 1);
  ASSERT_EQ(chtBuildLabels3D(chart), CHT_OK);
  EXPECT_EQ(texts(0x20000000u), 0);
  // Oblique charts take the first visible wall of their list instead.
  chart->oblique = 1;
  // Without any visible wall an oblique chart has nothing to place its labels by, yet the build
  // still succeeds.
  std::fill(chart->visibleWalls, chart->visibleWalls + 6, 0);
  ASSERT_EQ(chtBuildLabels3D(chart), CHT_OK);
  EXPECT_EQ(texts(0x20000000u), 0);
  chart->visibleWalls[1] = 1;  // the back wall
  ASSERT_EQ(chtBuildLabels3D(chart), CHT_OK);
  EXPECT_EQ(texts(0x20000000u), 2);
}

}  // namespace
