// Builds charts and checks the primitives their passes hand the operations
// table against reviewed streams in tests/data/chart_streams.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/chart_fixture.h"
#include "tests/chart_goldens.h"

namespace {

// 640 x 480 pixels at 96 pixels per inch, in 16.16 inches.
constexpr chtBox kFrame{0, 0, 0, 436907, 327680, 0};

// QND_TEST_DATA has to be set, since a std::string cannot be made from a null pointer.
std::string StreamPath(const std::string& name) {
  return std::string(std::getenv("QND_TEST_DATA")) + "/chart_streams/" + name + ".txt";
}

// A test shapes a chart, BuildAndDraw lays it out and draws it through recording operations, and
// the recorded lines become one string. ExpectStream compares that whole string with a file, while
// the tests also search it for single ids, so that a rewritten file cannot hide a broken rule.
class ChartRenderTest : public ChartTest {
 protected:
  // Builds the chart finished and draws every group; the recorded stream.
  std::string BuildAndDraw(chtChart* chart, WORD flags = CHT_PASS_FRAME | CHT_PASS_PLOT, const chtBox& frame = kFrame) {
    // The order matters: the text setup precedes the layout, and the recorder is emptied after it,
    // so the stream holds the calls of this draw pass and nothing from earlier ones.
    UseFixedText(chart);
    build_ = chtSetScale(chart, &frame);
    Recorded().clear();
    const RECT device{0, 0, 640, 480};
    // The mapping uses the flat frame even when the chart was built in a deeper box, as only x and
    // y reach the device.
    const LONG data[4] = {kFrame.x0, kFrame.y0, kFrame.x1, kFrame.y1};
    pass_ = chtDrawPass(chart, 1, &device, flags, data);
    std::string stream;
    for (const std::string& line : Recorded()) stream += line + "\n";
    return stream;
  }

  // Compares with the reviewed stream; QND_UPDATE_GOLDENS=1 rewrites it.
  void ExpectStream(const std::string& name, const std::string& stream) {
    const std::string path = StreamPath(name);
    // In update mode nothing is compared, so such a run passes with any stream and the changed
    // files have to be looked at.
    if (const char* update = std::getenv("QND_UPDATE_GOLDENS"); update != nullptr && std::string(update) == "1") {
      std::ofstream(path) << stream;
      return;
    }
    std::ifstream in(path);
    // A missing file ends this helper only; the calling test runs on and is reported as failed.
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(stream, golden.str()) << name;
  }

  // Automatic limits are turned off first, otherwise the scaling in BuildAndDraw could replace the
  // numbers given here.
  static void FixY1(chtChart* chart, double minimum, double maximum) {
    chtAxis& y1 = chart->axes[1];
    y1.autoMinimum = y1.autoMaximum = 0;
    y1.minimum = minimum;
    y1.maximum = maximum;
  }

  // The recorders go into the operations of the document, so the base has to set that up before.
  void SetUp() override {
    ChartTest::SetUp();
    InstallRecorders(document_.operations);
  }

  // Both results start at -1, so a test that reads them without having drawn does not see success.
  LONG build_ = -1;
  LONG pass_ = -1;
};

TEST_F(ChartRenderTest, ColumnsAroundTheBaseline) {
  chtChart* chart = Chart(1, {{10, -20, 0}, {40, 30, -50}});
  // The limits put the baseline in the middle. The -20 covers 166571 to 225189, a height of 58618
  // or about 2931 per unit.
  FixY1(chart, -50, 50);
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_OK);
  EXPECT_EQ(pass_, CHT_OK);
  ExpectStream("column", stream);
  // -20 reaches below the baseline at the middle; 0 draws nothing.
  EXPECT_NE(stream.find("rect 175495,166571,212316,225189 id=80018000"), std::string::npos);
  // Point 2 of series 0 holds the 0, and its id never appears.
  EXPECT_EQ(stream.find("id=80028000"), std::string::npos);
}

TEST_F(ChartRenderTest, Lines) {
  chtChart* chart = Chart(4, {{10, -20, 0, 25}, {40, 30, -50, 5}});
  FixY1(chart, -50, 50);
  // Markers are switched on so that the stream covers the points as well as the lines joining
  // them.
  chart->showMarkers = 1;
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_OK);
  ExpectStream("line", stream);
}

TEST_F(ChartRenderTest, Bars) {
  chtChart* chart = Chart(2, {{10, -20, 0}, {40, 30, -50}});
  FixY1(chart, -50, 50);
  ExpectStream("bar", BuildAndDraw(chart));
  EXPECT_EQ(build_, CHT_OK);
  // The same chart is drawn again with one setting changed, so the two files differ only by what
  // that setting does.
  chart->alternateLayout = 1;
  const std::string upward = BuildAndDraw(chart);
  ExpectStream("bar_upward", upward);
  // Category 0 sits at the bottom.
  EXPECT_NE(upward.find("rect 221184,264433,262508,289989 id=80008000"), std::string::npos);
}

TEST_F(ChartRenderTest, StackedColumnsAndBars) {
  chtChart* columns = Chart(0x4001, {{10, 20, -5}, {30, 0, -10}});
  ExpectStream("stacked_column", BuildAndDraw(columns));
  EXPECT_EQ(build_, CHT_OK);
  chtChart* bars = Chart(0x4002, {{10, 20, -5}, {30, 0, -10}});
  bars->alternateLayout = 1;
  // The lines joining the stacked bars are the reason a polyline must turn up in this stream.
  bars->showValueLines = 1;
  const std::string stream = BuildAndDraw(bars);
  ExpectStream("stacked_bar_lines", stream);
  EXPECT_NE(stream.find("polyline"), std::string::npos);
}

TEST_F(ChartRenderTest, HundredPercentColumns) {
  // The categories add up to 4, 0 and 4. The first splits into a quarter, a quarter and a half,
  // the last into three quarters and one quarter, and the middle one has nothing to divide.
  chtChart* chart = Chart(0x4001, {{1, 0, 3}, {1, 0, 1}, {2, 0, 0}});
  chart->percent100 = 1;
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_OK);
  EXPECT_DOUBLE_EQ(chart->axes[1].maximum, 1);
  ExpectStream("percent_column", stream);
  // A category whose values add up to 0 draws nothing.
  EXPECT_EQ(stream.find("id=80018000"), std::string::npos);
}

TEST_F(ChartRenderTest, PictographColumns) {
  chtChart* chart = Chart(0x0201, {{0, 1}, {1, 0.3}});
  FixY1(chart, 0, 1);
  chart->series->pictograph = 77;
  chart->series->next->optionA = 1;  // stacked images
  chart->series->next->optionB = 1;  // the last image cropped
  // One image stands for 0.2, so the value 1 takes five images and 0.3 takes one and a half.
  chart->series->next->value = 0.2;
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_OK);
  ExpectStream("pictograph_column", stream);
  // A value of 0 is still drawn, with picture scale 0.
  EXPECT_NE(stream.find("id=80008000 style=00000000 scale=0"), std::string::npos);
  // 0.3 in images of 0.2: one whole image and one cut to about half.
  EXPECT_NE(stream.find("scale=65536 stacked=1"), std::string::npos);
  // Half in 16.16 is 32768. Only the leading digits are searched for, so small rounding
  // differences still match.
  EXPECT_NE(stream.find("scale=3276"), std::string::npos);
  // Drawing must not write back into the series, or the next draw would start from a different
  // image size.
  EXPECT_EQ(chart->series->next->value, 0.2);
}

TEST_F(ChartRenderTest, PieWithExplodedSliceAndLabels) {
  chtChart* chart = Chart(7, {{10}, {20}, {0}, {30}});
  // Exploding is switched on for the chart and the distance given per slice, here for the slice
  // worth 20.
  chart->explodeSegments = 1;
  chart->explode[1] = 15;
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_OK);
  EXPECT_EQ(pass_, CHT_OK);
  // The zero slice has neither an outline nor a label.
  EXPECT_EQ(stream.find("id=80008002"), std::string::npos);
  size_t labels = 0;
  // Restarting one character further on finds each label once; three of the four slices are above
  // zero.
  for (size_t at = stream.find("id=20000001"); at != std::string::npos; at = stream.find("id=20000001", at + 1))
    ++labels;
  EXPECT_EQ(labels, 3u);
}

TEST_F(ChartRenderTest, EveryTwoDimensionalType) {
  for (const GoldenChart& golden : GoldenCharts()) {
    // Names the chart in each failure, since all of them share this loop.
    SCOPED_TRACE(golden.name);
    chtChart* chart = Chart(golden.type, golden.values);
    golden.shape(chart);
    const std::string stream = BuildAndDraw(chart);
    EXPECT_EQ(build_, CHT_OK);
    EXPECT_EQ(pass_, CHT_OK);
    ExpectStream(golden.name, stream);
    if (golden.name == "bubble") {
      EXPECT_NE(stream.find("id=20000003 style=00000000 \"8\""), std::string::npos);
    }
  }
  // The table is built by a function of its own, so it cannot go through the loop above.
  chtChart* table = GoldenTable(&document_);
  ASSERT_NE(table, nullptr);
  const std::string stream = BuildAndDraw(table);
  EXPECT_EQ(build_, CHT_OK);
  ExpectStream("table", stream);
  EXPECT_NE(stream.find("\"East\""), std::string::npos);
}

TEST_F(ChartRenderTest, ScatterWithASharedXRowDrawsOneSeriesPerYRow) {
  // Row 0 holds the x values, rows 1 and 2 one series each; no labels.
  chtChart* chart = Chart(6, {{10, 30, 40, 70, 90}, {2, 8, 5, 9, 4}, {1, 2, 2, 5, 3}});
  chart->alternateLayout = 1;
  chart->showMarkers = 1;
  // The layout decides which rows are series, so the series are rebuilt after it changes: three
  // rows leave two series.
  chtRebuildSeries(chart);
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_OK);
  EXPECT_EQ(pass_, CHT_OK);
  EXPECT_EQ(chart->seriesCount, 2);
  // Y scales over the series only, X over the x row.
  EXPECT_EQ(chart->axes[1].maximum, 10);
  EXPECT_EQ(chart->axes[0].maximum, 100);
  for (uint32_t point = 0; point < 5; ++point)
    for (uint32_t series = 0; series < 2; ++series) {
      // Point 4 of series 1, the last one checked, is 80048001.
      char id[32];
      std::snprintf(id, sizeof id, "id=%08X", 0x80008000u | point << 16 | series);
      EXPECT_NE(stream.find(id), std::string::npos) << id;
    }
  // A third series would mean that the x row had been drawn as data.
  EXPECT_EQ(stream.find("id=80008002"), std::string::npos);
}

TEST_F(ChartRenderTest, ThreeDimensionalBoxWallsAndGrid) {
  chtChart* chart = Chart(0x8001, {{10, 20, 15}, {5, 25, 10}});
  ShapeWalls3D(chart);
  chtBox deep = kFrame;
  // The box becomes as deep as it is wide; kFrame itself has no depth for the side walls and the
  // floor to use.
  deep.z1 = kFrame.x1;
  const std::string stream = BuildAndDraw(chart, CHT_PASS_FRAME | CHT_PASS_PLOT, deep);
  EXPECT_EQ(build_, CHT_OK);
  EXPECT_EQ(pass_, CHT_OK);
  ExpectStream("walls_3d", stream);
  EXPECT_NE(stream.find("face"), std::string::npos);
  EXPECT_NE(stream.find("edge"), std::string::npos);
}

TEST_F(ChartRenderTest, TypeWithoutRendererShowsTheErrorBox) {
  chtChart* chart = Chart(9, {{1, 2}});
  const std::string stream = BuildAndDraw(chart, CHT_PASS_FRAME);
  // The build fails, but the pass succeeds, because drawing the message in place of the chart is a
  // valid result.
  EXPECT_EQ(build_, CHT_NO_RENDERER);
  EXPECT_EQ(pass_, CHT_OK);
  EXPECT_EQ(stream,
            "rect 0,0,436907,327680 id=00100000 style=00000000\n"
            "text 0,0,436907,327680 id=00100000 style=00000000 \"An error occurred while trying to plot this chart.\"\n");
  // A plot-only pass leaves out the message too, so nothing is recorded.
  EXPECT_EQ(BuildAndDraw(chart, CHT_PASS_PLOT_ONLY), "");
}

TEST_F(ChartRenderTest, EmptyRangeAsksForMoreData) {
  // Without any values the build stops with a status of its own, and the message differs from the
  // one for a missing renderer.
  chtChart* chart = Chart(1, {});
  const std::string stream = BuildAndDraw(chart);
  EXPECT_EQ(build_, CHT_NOT_ENOUGH_DATA);
  EXPECT_NE(stream.find("The required amount of data to plot this chart was not provided."), std::string::npos);
}

TEST_F(ChartRenderTest, PassFlags) {
  chtChart* chart = Chart(1, {{10, 20}});
  // No flags means nothing to draw, which is not an error.
  EXPECT_EQ(BuildAndDraw(chart, 0), "");
  EXPECT_EQ(pass_, CHT_OK);
  // Reports a state of 4 for the first column alone. The plot-only pass then draws that element
  // and leaves the second column out.
  document_.operations.elementState = [](chtChart*, uint32_t, uint32_t id) -> LONG {
    return id == 0x80008000u ? 4 : 0;
  };
  const std::string marked = BuildAndDraw(chart, CHT_PASS_PLOT_ONLY);
  EXPECT_NE(marked.find("id=80008000"), std::string::npos);
  EXPECT_EQ(marked.find("id=80018000"), std::string::npos);

  // A plot-only pass on a 3D pie is refused after the mapping is set.
  chart->type = 0x8007;
  // The mapping is emptied first, so a right answer below can only come from the refused pass.
  chtSetDataRect(0, 0, 0, 0);
  const RECT device{0, 0, 640, 480};
  const LONG data[4] = {0, 0, 100, 100};
  EXPECT_EQ(chtDrawPass(chart, 1, &device, CHT_PASS_PLOT_ONLY, data), CHT_NO_RENDERER);
  const POINT in{50, 50};
  POINT out;
  ASSERT_EQ(chtMapPoints(nullptr, &in, &out, 1), CHT_OK);
  // 50 of 100 lands in the middle of the 640 pixels.
  EXPECT_EQ(out.x, 320);
  EXPECT_EQ(chtDrawPass(chart, 0, &device, CHT_PASS_PLOT, data), CHT_BAD_ARGUMENT);
}

TEST_F(ChartRenderTest, EmitNestsGroups) {
  chtChart* chart = Chart(0x0201, {{1}});
  FixY1(chart, 0, 2);
  // Stacked images put the pictures of one column into a group, which gives the second level of
  // nesting.
  chart->series->optionA = 1;
  // Everything around the plot is switched off, so the few calls left can be checked by position.
  chart->legend.show = chart->mainTitleShown = chart->showBackWall = 0;
  for (chtAxis& axis : chart->axes)
    axis.majorGrid = axis.ticksInside = axis.ticksOutside = axis.zeroLine = axis.labelsShown = 0;
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  Recorded().clear();
  ASSERT_EQ(chtEmit(chart), CHT_OK);
  // The empty backdrop holding the empty title group, then the plot group.
  const std::vector<std::string> backdrop{"begin 0 0", "begin 0 0", "end", "end"};
  ASSERT_EQ(Recorded().size(), 11u);
  EXPECT_EQ(std::vector<std::string>(Recorded().begin(), Recorded().begin() + 4), backdrop);
  EXPECT_EQ(Recorded()[4], "begin 0 0");
  // The number is 0x80008000, the id of the first point, printed as a signed value.
  EXPECT_EQ(Recorded()[5], "begin 1 -2147450880");
  EXPECT_EQ(Recorded()[6].substr(0, 12), "emit_picture");
  EXPECT_EQ(Recorded()[9], "end");
  EXPECT_EQ(Recorded()[10], "end");
}

TEST_F(ChartRenderTest, RebuildKeepsOnePreviousPlot) {
  chtChart* chart = Chart(1, {{10, 20}});
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  chtGroup* first = chart->plot.get();
  ASSERT_EQ(chtBuild(chart, 0x8000), CHT_OK);
  // A rebuild moves the old plot over instead of copying it, so the same pointer must turn up
  // here.
  EXPECT_EQ(chart->previousPlot.get(), first);
  chtGroup* second = chart->plot.get();
  ASSERT_EQ(chtBuild(chart, CHT_BUILD_FINISHED), CHT_OK);
  // There is room for one earlier plot, so the second takes the place of the first. From here on
  // the pointer first must not be followed.
  EXPECT_EQ(chart->previousPlot.get(), second);
  EXPECT_NE(chart->plot.get(), nullptr);
  EXPECT_EQ(chtBuild(nullptr, 0), CHT_BAD_ARGUMENT);
}

TEST_F(ChartRenderTest, HostMarginsShrinkThePlot) {
  chtChart* chart = Chart(1, {{10}});
  FixY1(chart, 0, 10);
  // Labels, titles and outside ticks would take margins of their own and blur the numbers below.
  for (chtAxis& axis : chart->axes) axis.labelsShown = axis.titleShown = axis.ticksOutside = 0;
  chart->legend.show = 0;
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  EXPECT_EQ(chart->plotBox.x1, kFrame.x1 - 3640);  // an empty slot gives only the label gap
  // The host asks for 5000 across in one slot only, but for 6000 down in every slot.
  document_.operations.extraMargins = [](chtChart*, uint32_t id, LONG* dx, LONG* dy) -> LONG {
    *dx = id == 0x20000001 ? 5000 : 0;
    *dy = 6000;
    return 1;
  };
  ASSERT_EQ(chtSetScale(chart, &kFrame), CHT_OK);
  // The 5000 replaces the gap of 3640 and is not added to it. On the left the host asks for 0, so
  // the gap stays.
  EXPECT_EQ(chart->plotBox.x1, kFrame.x1 - 5000);
  EXPECT_EQ(chart->plotBox.y1, kFrame.y1 - 6000);
  EXPECT_EQ(chart->plotBox.x0, 3640);
}

}  // namespace
