/*
 * Checks the chart engine's core from the sine table up to build animation, through its chtXxx
 * calls and the fields those calls leave in the chart. A chart made in a document is changed by
 * attribute codes, hung with elements in a tree of groups, and then asked how much of a cell shows
 * at a build position. Positions and coverage are fixed point, with 0x10000 as the whole. The
 * fixture gives each of its tests a fresh document_, but the sine table belongs to the process, so
 * the test that replaces it has to load the engine's own table again.
 */
#include <platform/modules.h>
#include <platform/profile.h>

#include <cmath>
#include <cstring>

#include "errors/message_box.h"
#include "tests/chart_fixture.h"

namespace {

// Sines are scaled by 65536, so 32768 at 30 degrees is 0.5. The list also leaves the first
// quadrant: 210 must give the negated value of 30, and -90 the same value as 270.
TEST(ChartSineTest, TableAngles) {
  const struct {
    LONG degrees;
    LONG sine;
  } cases[] = {{0, 0}, {30, 32768}, {90, 65536}, {180, 0}, {270, -65536}, {360, 0}, {-90, -65536}, {210, -32768}};
  for (const auto& c : cases) EXPECT_EQ(chtSin(c.degrees), c.sine) << c.degrees;
  EXPECT_EQ(chtCos(0), 65536);
  EXPECT_EQ(chtCos(90), 0);
}

TEST(ChartSineTest, ShortResourceLoadsAsFarAsItReaches) {
  // The test program's resource 25000 holds 90 entries and two stray bytes.
  HINSTANCE engine = engInstance();
  // The engine's table is dropped first so that the attach below reads the test program's short
  // one. The calls must keep this order, because the table is shared by the whole process.
  ASSERT_EQ(chtModuleInit(engine, DLL_PROCESS_DETACH, nullptr), 1);
  EXPECT_EQ(chtModuleInit(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr), 1);
  EXPECT_EQ(chtSin(89), 89 * 4096 / 4096);
  // The short table ends at entry 89, and an angle beyond it reads as 0 instead of running past
  // the data.
  EXPECT_EQ(chtSin(90), 0);
  EXPECT_EQ(chtSin(91), 0);
  EXPECT_EQ(chtModuleInit(engine, DLL_PROCESS_DETACH, nullptr), 1);
  // A second detach finds nothing loaded and must still succeed.
  EXPECT_EQ(chtModuleInit(engine, DLL_PROCESS_DETACH, nullptr), 1);
  // Loads the engine's table again for the tests that run after this one; the sine of 90 degrees
  // being 65536 again proves it.
  ASSERT_EQ(chtModuleInit(engine, DLL_PROCESS_ATTACH, nullptr), 1);
  EXPECT_EQ(chtSin(90), 65536);
}

using ChartModelTest = ChartTest;

TEST_F(ChartModelTest, NewChartDefaults) {
  chtChart* chart = nullptr;
  ASSERT_EQ(chtNewFormat(&document_, &chart), CHT_OK);
  EXPECT_EQ(chart->type, 0x8001);
  for (uint8_t spacing : {chart->chartDepth, chart->segmentDepth, chart->interSeries, chart->interColumnX,
                          chart->interColumnZ, chart->lineThickness, chart->blockSize, chart->bubbleSize})
    EXPECT_EQ(spacing, 75);
  // The OR of the three angles is 0 only if every one of them is 0.
  EXPECT_EQ(chart->rotation[0] | chart->rotation[1] | chart->rotation[2], 0);
  EXPECT_EQ(chart->obliqueX, -25);
  EXPECT_EQ(chart->obliqueY, 25);
  EXPECT_EQ(chart->viewDistance, -770048);
  EXPECT_EQ(chart->axes[3].labelsShown, 0);
  EXPECT_EQ(chart->axes[0].labelsPerpendicular, 0);
  EXPECT_STREQ(chart->axes[2].title, "Y2 Axis Title");
  EXPECT_STREQ(chart->title, "Main Title");
  EXPECT_STREQ(chart->otherAttrs.face, "Arial");
  EXPECT_EQ(chart->otherAttrs.size, -14);
  ASSERT_NE(chart->series, nullptr);
  EXPECT_EQ(chart->series->plotAs, 1);
  EXPECT_EQ(chart->series->axis, 1);
  EXPECT_EQ(chart->seriesCount, 1);
  EXPECT_EQ(chart->rangeSeries, 1);
  EXPECT_EQ(chtTextAttrsOf(chart, 0x80000009), &chart->otherAttrs);
  EXPECT_EQ(chtTextAttrsOf(chart, 0x20000002), &chart->axes[2].labelAttrs);
}

TEST_F(ChartModelTest, NumberFormatsReadIntlSettings) {
  ASSERT_TRUE(WriteProfileStringA("Intl", "iDigits", "9"));
  ASSERT_TRUE(WriteProfileStringA("Intl", "sCurrency", "EUR"));
  ASSERT_TRUE(WriteProfileStringA("Intl", "iLzero", "1"));
  chtNumberFormat format;
  chtInitNumberFormat(format);
  // A null key removes the whole Intl section. This comes before the checks, so the settings are
  // gone whatever the checks find, and the second chtInitNumberFormat sees the defaults.
  WriteProfileStringA("Intl", nullptr, nullptr);
  // Values from the profile are cut to what a format takes: 9 decimals become 7, and EUR keeps two
  // characters.
  EXPECT_EQ(format.decimals, 7);
  EXPECT_STREQ(format.currencySymbol, "EU");
  EXPECT_EQ(format.leadingZero, 1);
  EXPECT_STREQ(format.decimalSymbol, ".");
  chtInitNumberFormat(format);
  EXPECT_EQ(format.decimals, 2);
  EXPECT_STREQ(format.currencySymbol, "$");
}

TEST_F(ChartModelTest, AttributeCodes) {
  chtChart* chart = Chart(1, {{1, 2}, {3, 4}, {5, 6}});
  int16_t word = 8;
  // The third argument is a bit mask of targets: 0x30 reaches axes 0 and 1 but neither axis 2 nor
  // the data table. Eight decimals are refused, and the old 2 stays in place.
  EXPECT_EQ(chtSetAttr(chart, 7, 0x30, &word, 2), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chart->axes[0].format.decimals, 2);
  word = 3;
  EXPECT_EQ(chtSetAttr(chart, 7, 0x30, &word, 2), CHT_OK);
  EXPECT_EQ(chart->axes[0].format.decimals, 3);
  EXPECT_EQ(chart->axes[1].format.decimals, 3);
  EXPECT_EQ(chart->axes[2].format.decimals, 2);
  EXPECT_EQ(chart->table.format.decimals, 2);

  // Axis limits and goals must be finite: they become positions.
  for (const double limit : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    const double before = chart->axes[0].maximum;
    EXPECT_EQ(chtSetAttr(chart, 42, 0x10, &limit, 8), CHT_BAD_ARGUMENT) << limit;
    EXPECT_EQ(chtSetAttr(chart, 37, 0x10, &limit, 8), CHT_BAD_ARGUMENT) << limit;
    EXPECT_EQ(chart->axes[0].maximum, before);
  }
  const double limit = 80;
  EXPECT_EQ(chtSetAttr(chart, 42, 0x10, &limit, 8), CHT_OK);
  EXPECT_EQ(chart->axes[0].maximum, 80);

  // Explode amounts: all series, at most 50 entries, other indexes ignored.
  chart->seriesCount = 3;
  uint8_t amount = 20;
  // Index -1 addresses all series, here entries 0 to 2, so entry 3 must stay 0.
  EXPECT_EQ(chtSetAttr(chart, 60, -1, &amount, 1), CHT_OK);
  EXPECT_EQ(chart->explode[2], 20);
  EXPECT_EQ(chart->explode[3], 0);
  // With 60 series the fill has to stop at entry 49. One byte more would overwrite pieInclination,
  // whose 45 is checked for that reason.
  chart->seriesCount = 60;
  amount = 30;
  EXPECT_EQ(chtSetAttr(chart, 60, -1, &amount, 1), CHT_OK);
  EXPECT_EQ(chart->explode[49], 30);
  EXPECT_EQ(chart->pieInclination, 45);  // the field after the table
  EXPECT_EQ(chtSetAttr(chart, 60, 50, &amount, 1), CHT_OK);

  uint8_t axis = 3;
  EXPECT_EQ(chtSetAttr(chart, 116, 0, &axis, 1), CHT_BAD_ARGUMENT);
  axis = 2;
  // The index counts from 0 along the linked series, so 2 means the third one.
  EXPECT_EQ(chtSetAttr(chart, 116, 2, &axis, 1), CHT_OK);
  EXPECT_EQ(chart->series->next->next->axis, 2);
  // Index 3 is refused although seriesCount still says 60 from above: here the list of series
  // decides, not the count.
  EXPECT_EQ(chtSetAttr(chart, 116, 3, &axis, 1), CHT_BAD_ARGUMENT);

  // An eight-character symbol is refused but every symbol keeps its terminator.
  std::memset(chart->table.format.currencySymbol, 'x', 8);
  // The data table is not among the targets in 0x30, yet its overwritten last byte is 0 again
  // after the refused call.
  EXPECT_EQ(chtSetAttr(chart, 12, 0x30, "ABCDEFGH", 9), CHT_TOO_LONG);
  EXPECT_STREQ(chart->axes[0].format.currencySymbol, "$");
  EXPECT_EQ(chart->table.format.currencySymbol[7], 0);

  int16_t size = 0;
  // A buffer of one byte cannot take the two-byte size, so the read is refused.
  EXPECT_EQ(chtGetAttr(chart, 30, 0x10, &size, 1), CHT_TOO_LONG);
  chart->subtitleAttrs.size = 11;
  // Reading with two targets in the mask still yields one value: 0x3 names title and subtitle, and
  // the subtitle's 11 comes back.
  EXPECT_EQ(chtGetAttr(chart, 124, 0x3, &size, 2), CHT_OK);
  EXPECT_EQ(size, 11);

  // A face name longer than its field is refused, the field unchanged.
  const char* longFace = "A face name of thirty-two chars!";
  ASSERT_EQ(std::strlen(longFace), 32u);
  // Lengths include the terminator: 32 characters make 33 bytes, one more than the face field
  // takes.
  EXPECT_EQ(chtSetAttr(chart, 123, 0x1, longFace, 33), CHT_TOO_LONG);
  EXPECT_STREQ(chart->titleAttrs.face, "Arial");
  EXPECT_EQ(chtSetAttr(chart, 123, 0x1, "Times New Roman", 16), CHT_OK);
  EXPECT_STREQ(chart->titleAttrs.face, "Times New Roman");

  int32_t on = 1;
  // Mask 0x6 has the subtitle's bit 0x2 but not the title's 0x1, so only the former of these two
  // gets the style bit.
  EXPECT_EQ(chtSetAttr(chart, 128, 0x6, &on, 4), CHT_OK);
  EXPECT_EQ(chart->subtitleAttrs.style, 4u);
  EXPECT_EQ(chart->titleAttrs.style, 0u);

  EXPECT_EQ(chtSetAttr(chart, 83, 0, &on, 4), CHT_OK);
  EXPECT_EQ(chart->dataStale, 1u);
  EXPECT_EQ(chtSetAttr(chart, 3, 0, &on, 4), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chtSetAttr(chart, 145, 0, &on, 4), CHT_BAD_ARGUMENT);
  // The variable still holds 1 here, so the 0 checked next must have been written by the read.
  EXPECT_EQ(chtGetAttr(chart, 131, 0, &on, 4), CHT_OK);
  EXPECT_EQ(on, 0);

  EXPECT_EQ(chtSetAttr(chart, 6, 0x11, "New title", 10), CHT_OK);
  EXPECT_STREQ(chart->title, "New title");
  EXPECT_STREQ(chart->axes[0].title, "New title");
  std::string tooLong(50, 'x');
  EXPECT_EQ(chtSetAttr(chart, 6, 0x2, tooLong.c_str(), 51), CHT_TOO_LONG);
  EXPECT_STREQ(chart->subtitle, "Subtitle");
}

TEST_F(ChartModelTest, ChartsLiveInOneListOfTheirDocument) {
  chtChart* first = nullptr;
  chtChart* format = nullptr;
  ASSERT_EQ(chtNewChart(&document_, &first, 0), CHT_OK);
  ASSERT_EQ(chtNewFormat(&document_, &format), CHT_OK);
  // Format charts hang on a list of their own, which chtDelete does not accept from;
  // chtDeleteFormat is the call for them.
  EXPECT_EQ(chtDelete(&document_, format), CHT_BAD_ARGUMENT);
  EXPECT_EQ(document_.formatCharts, format);
  // Adding a chart that is already listed succeeds without linking it again; a second link would
  // show up in next.
  EXPECT_EQ(document_.AddChart(first, 0), CHT_OK);
  EXPECT_EQ(first->next, nullptr);
  chtChart* copy = nullptr;
  first->type = 2;
  first->interSeries = 40;
  ASSERT_EQ(chtDuplicate(&copy, first), CHT_OK);
  EXPECT_EQ(copy->type, 2);
  EXPECT_EQ(copy->interSeries, 40);
  EXPECT_EQ(chtNextChart(first), copy);
  chtDocument other;
  other.Init();
  EXPECT_EQ(chtDelete(&other, first), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chtDeleteFormat(&document_, format), CHT_OK);
  EXPECT_EQ(document_.formatCharts, nullptr);
  EXPECT_EQ(chtDelete(&document_, first), CHT_OK);
  EXPECT_EQ(document_.charts, copy);
  EXPECT_EQ(copy->previous, nullptr);
  // The target comes first: the remaining chart moves from document_ to other and changes its
  // owner. From then on other.Destroy() frees it, and copy must not be used after that.
  ASSERT_EQ(chtMergeDocuments(&other, &document_), CHT_OK);
  EXPECT_EQ(document_.charts, nullptr);
  EXPECT_EQ(chtOwner(copy), &other);
  other.Destroy();
  EXPECT_EQ(other.charts, nullptr);
}

TEST_F(ChartModelTest, RescaleClampsEverySize) {
  chtChart* chart = nullptr;
  ASSERT_EQ(chtNewChart(&document_, &chart, 0), CHT_OK);
  chart->titleAttrs.size = 300;
  chart->subtitleAttrs.size = 10;
  // A factor of -2 doubles: 10 becomes 20, while 300 would become 600 and is held to 570. The
  // factor 1 further down keeps the scale but still lifts a size of 2 to the minimum of 6.
  EXPECT_EQ(chtRescale(chart, -2), CHT_OK);
  EXPECT_EQ(chart->titleAttrs.size, 570);
  EXPECT_EQ(chart->subtitleAttrs.size, 20);
  EXPECT_EQ(chart->otherAttrs.size, 6);
  EXPECT_EQ(chart->axes[3].labelAttrs.size, 16);
  chart->footnoteAttrs.size = 2;
  EXPECT_EQ(chtRescale(chart, 1), CHT_OK);
  EXPECT_EQ(chart->footnoteAttrs.size, 6);
  EXPECT_EQ(chtRescale(nullptr, 1), CHT_BAD_ARGUMENT);
}

TEST(ChartPairArrayTest, GrowsAddsAndRemoves) {
  chtPairArray pairs;
  EXPECT_EQ(pairs.Add(7, 1), 0);
  EXPECT_EQ(pairs.Add(8, 2), 1);
  EXPECT_EQ(pairs.Add(9, 3), 2);
  pairs.RemoveAt(1);
  ASSERT_EQ(pairs.GetSize(), 2);
  EXPECT_EQ(pairs[1].sheet, 9u);
  pairs.SetSize(5);
  EXPECT_EQ(pairs[4].sheet, 0u);
  pairs.SetSize(1);
  EXPECT_EQ(pairs.GetSize(), 1);
}

TEST(ChartPairArrayTest, TheCapacityGrowsByItsStep) {
  // The rows build on each other, since every SetSize starts from the capacity the row before
  // left. For 101 the step is 12 and 100 + 12 gives 112; for 20001 it would be 2500, is held to
  // 1024 and gives 21024. The step of 10 then stays in force for -1: 21034 + 10 is 21044.
  const struct {
    LONG growth, count, capacity;
  } steps[] = {
      {-1, 1, 4},        // count / 8 is held to at least 4
      {-1, 4, 4},        // fits
      {-1, 5, 8},        // the old capacity plus the step
      {-1, 100, 100},    // the count when it is larger
      {-1, 101, 112},    // 101 / 8
      {-1, 20000, 20000},
      {-1, 20001, 21024},  // the step held to 1024
      {10, 21026, 21034},  // a step of its own
      {-1, 21036, 21044},  // kept
      {-1, 0, 0},        // storage freed
  };
  chtPairArray pairs;
  for (const auto& s : steps) {
    pairs.SetSize(s.count, s.growth);
    EXPECT_EQ(pairs.GetSize(), s.count);
    EXPECT_EQ(pairs.GetCapacity(), s.capacity) << s.count;
  }
}

using ChartElementTest = ChartTest;

TEST_F(ChartElementTest, TreeWalkAndReordering) {
  chtChart* chart = Chart(1, {{1}});
  chtGroupPtr root(new chtGroup(chart));
  auto* inner = new chtGroup(chart);
  auto* a = new chtRect(chart, 0);
  auto* b = new chtRect(chart, 0);
  auto* after = new chtRect(chart, 0);
  root->Add(inner, true);
  root->Add(after, true);
  inner->Add(a, true);
  inner->Add(b, true);
  EXPECT_EQ(root->Next(), inner);
  EXPECT_EQ(inner->Next(), a);
  // The walk goes depth first: b has no sibling after it, so Next climbs to inner and goes on with
  // inner's sibling.
  EXPECT_EQ(b->Next(), after);
  EXPECT_EQ(after->Next(), nullptr);
  // The element is already first, so nothing moves; the same call on b then puts it before a.
  inner->MoveForward(a);
  EXPECT_EQ(inner->First(), a);
  inner->MoveForward(b);
  EXPECT_EQ(inner->First(), b);
  EXPECT_EQ(inner->Last(), a);
  // Only a direct child can be removed, and a belongs to inner, so root answers 2, as it does for
  // a null element.
  EXPECT_EQ(root->Remove(a), 2);
  EXPECT_EQ(root->Add(nullptr, true), 2);
  delete b;  // unlinks itself
  EXPECT_EQ(inner->First(), a);
  EXPECT_EQ(a->prev, nullptr);
}

TEST_F(ChartElementTest, PrismCornersAndCentres) {
  chtChart* chart = Chart(0x8001, {{1}});
  chtGroupPtr root(new chtGroup(chart));
  const chtBox box{0, 0, 0, 10, 20, 30};
  chtSolid* solid = nullptr;
  ASSERT_EQ(chtMake(&solid, chart, box, 4L, 0x80000000u), CHT_OK);
  root->Add(solid, true);
  // The first four ring entries are the corners at y 20, and those from index 4 on lie at y 0.
  // Anchors are centres of sides: 15 is halfway along z from 0 to 30, and 10 halfway along y from
  // 0 to 20.
  EXPECT_EQ(solid->ring[0][1], 20);
  EXPECT_EQ(solid->ring[4][1], 0);
  EXPECT_EQ(solid->anchors[0][2], 15);
  EXPECT_EQ(solid->anchors[3][0], 0);
  EXPECT_EQ(solid->anchors[3][1], 10);
  chtSolid* odd = nullptr;
  ASSERT_EQ(chtMake(&odd, chart, box, 6L, 0u), CHT_OK);
  root->Add(odd, true);
  EXPECT_EQ(odd->ring[2][0], 0);
  EXPECT_EQ(odd->anchors[1][1], 0);
  EXPECT_EQ(odd->anchors[2][1], 20);
}

TEST_F(ChartElementTest, FailedPointArrayFailsConstruction) {
  chtChart* chart = Chart(1, {{1}});
  chtPolygon* polygon = nullptr;
  // The point count is too large to allocate. chtMake must report that and leave the pointer null
  // rather than hand out an element without points.
  EXPECT_EQ(chtMake(&polygon, chart, 0x80000000u, 0x7FFFFFFFL, false), CHT_NO_MEMORY);
  EXPECT_EQ(polygon, nullptr);
  chtFace* face = nullptr;
  EXPECT_EQ(chtMake(&face, chart, 0u, 0x7FFFFFFFL, false), CHT_NO_MEMORY);
  ASSERT_EQ(chtMake(&polygon, chart, 0x80000000u, 3L, true), CHT_OK);
  EXPECT_EQ(polygon->PointCount(), 3);
  // This polygon was never added to a group, so the test has to delete it itself.
  delete polygon;
}

TEST_F(ChartElementTest, SkipsFollowTheHostsElementState) {
  chtChart* chart = Chart(1, {{1}});
  document_.operations.elementState = [](chtChart*, uint32_t, uint32_t id) -> LONG { return id == 5 ? 1 : id == 6 ? 4 : 0; };
  chtPassRecord pass{};
  pass.chart = chart;
  chtRect rect(chart, 0);
  const struct {
    WORD flags;
    uint32_t id;
    bool skipped;
  } cases[] = {{1, 5, false}, {2, 5, true}, {2, 6, false}, {4, 6, false}, {4, 5, true}, {4, 0, false}, {2, 0, false}};
  for (const auto& c : cases) {
    pass.flags = c.flags;
    rect.id = c.id;
    EXPECT_EQ(rect.IsSkipped(pass), c.skipped) << c.flags << " " << c.id;
  }
}

TEST_F(ChartElementTest, CellCoverageFollowsTheBuildPosition) {
  chtChart* chart = Chart(1, {{1, 1, 1}});
  chart->seriesCount = 1;
  chart->pointCount = 3;
  // Defaults: the first sweep runs over the first third, cell after cell.
  ASSERT_EQ(chtComputeCoverage(chart, 3641), CHT_OK);
  // The first third ends at 21845, so three cells get about 7282 each. Position 3641 is half of
  // the first cell's share, hence 0x8000, and the second cell has not begun.
  EXPECT_EQ(chtCellCoverage(chart, 0, 0), 0x8000);
  EXPECT_EQ(chtCellCoverage(chart, 0, 1), 0);
  ASSERT_EQ(chtComputeCoverage(chart, 0x10000), CHT_OK);
  for (LONG p = 0; p < 3; ++p) EXPECT_EQ(chtCellCoverage(chart, 0, p), 0x10000);
  EXPECT_EQ(chtCellCoverage(chart, 1, 0), 0);
  int32_t interval[4];
  EXPECT_EQ(chtCellInterval(chart, interval, 0, 1), CHT_OK);
  EXPECT_EQ(interval[0], 7282);
  EXPECT_EQ(interval[1], 14563);
  EXPECT_EQ(chtCellInterval(chart, interval, 0, 3), CHT_BAD_ARGUMENT);
}

}  // namespace

TEST_F(ChartElementTest, ZeroLengthWindowJumpsToFull) {
  chtChart* chart = Chart(1, {{1}});
  chart->seriesCount = 1;
  chart->pointCount = 1;
  // A window whose ends meet has no length to divide by, so coverage switches instead of growing:
  // still 0 at 0x4000 itself, full one unit later.
  chart->build.sweep[0] = chart->build.sweep[1] = 0x4000;
  const struct {
    LONG position, coverage;
  } cases[] = {{0x3FFF, 0}, {0x4000, 0}, {0x4001, 0x10000}, {0x10000, 0x10000}};
  for (const auto& c : cases) {
    ASSERT_EQ(chtComputeCoverage(chart, c.position), CHT_OK);
    EXPECT_EQ(chtCellCoverage(chart, 0, 0), c.coverage) << c.position;
  }
  chtSetCellCoverage(chart, 0, 0, 5);
  // The chart has one series, so this cell does not exist: it reads back as 0, and the 5 in the
  // valid cell stays.
  chtSetCellCoverage(chart, 1, 0, 6);
  EXPECT_EQ(chtCellCoverage(chart, 0, 0), 5);
  EXPECT_EQ(chtCellCoverage(chart, 1, 0), 0);
}

TEST_F(ChartElementTest, BuildStepsByMode) {
  chtChart* chart = Chart(1, {{1, 1, 1}, {1, 1, 1}});
  chart->seriesCount = 2;
  chart->pointCount = 3;
  int32_t steps[8];
  const struct {
    uint8_t mode, firstSweep;
    // Steps are the ends of equal shares of 21845. Mode 1 has one per cell, 21845 / 6 rounded to
    // 3641. Mode 2 goes by series (two shares) or, with firstSweep 1, by point (three shares).
    // Mode 3 has only the end, and mode 0 none.
    std::vector<int32_t> steps;
  } cases[] = {
      {1, 0, {3641, 7282, 10923, 14563, 18204, 21845}},
      {2, 0, {10923, 21845}},
      {2, 1, {7282, 14563, 21845}},
      {3, 0, {21845}},
      {0, 0, {}},
  };
  for (const auto& c : cases) {
    chart->build.stepMode = c.mode;
    chart->build.firstSweep = c.firstSweep;
    const LONG n = chtListBuildSteps(chart, steps, 8);
    EXPECT_EQ(std::vector<int32_t>(steps, steps + n), c.steps) << int(c.mode) << " " << int(c.firstSweep);
  }
  EXPECT_EQ(chtListBuildSteps(nullptr, steps, 8), 0);
}

TEST_F(ChartElementTest, BuildStepListKeepsTheFirstThatFit) {
  chtChart* chart = Chart(1, {std::vector<double>(600, 1.0)});
  chart->seriesCount = 1;
  chart->pointCount = 600;
  chart->build.stepMode = 1;
  chart->build.sweep[1] = 0x10000;
  std::vector<int32_t> steps(512);
  // The chart has 600 cells but the list takes 512, and the result is the number written, not the
  // number wanted. The last entry must be the end of cell 511, which shows that the later cells
  // were dropped and not the earlier ones.
  ASSERT_EQ(chtListBuildSteps(chart, steps.data(), 512), 512);
  int32_t interval[4];
  ASSERT_EQ(chtCellInterval(chart, interval, 0, 511), CHT_OK);
  EXPECT_EQ(steps[511], interval[1]);
}
