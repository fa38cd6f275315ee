/*
 * Checks the chart engine from coordinate mapping and face culling through view matrices, axis
 * scaling and histogram bins to the default drawing and file callbacks and a small view preview.
 * The mapping rectangles are set without a chart or document, so they act as state shared between
 * tests, and a test first sets the ones it relies on. Tests that need a chart take one from the
 * fixture's Chart, given a type number and one inner list of values per series, then adjust its
 * fields and run an engine step on it. Matrices are in fixed point, where 65536 stands for 1.0.
 */
#include <platform/files.h>
#include <platform/gdi.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "tests/chart_fixture.h"

namespace {

// Half of the 65536 data units falls halfway along the device: 10 + 100 / 2 = 60 across and 20 +
// 200 / 2 = 120 down. The corners land exactly on the device edges, 10 and 220.
TEST(ChartMappingTest, MapsDataUnitsToTheDevice) {
  chtSetDataRect(0, 0, 65536, 65536);
  const RECT device{10, 20, 110, 220};
  ASSERT_EQ(chtSetDeviceRect(nullptr, &device), CHT_OK);
  const POINT in[] = {{32768, 32768}, {0, 0}, {65536, 65536}};
  POINT out[3];
  ASSERT_EQ(chtMapPoints(nullptr, in, out, 3), CHT_OK);
  EXPECT_EQ(out[0].x, 60);
  EXPECT_EQ(out[0].y, 120);
  EXPECT_EQ(out[1].x, 10);
  EXPECT_EQ(out[2].y, 220);
  // Box points take three numbers apiece; the third, 99 here, must not disturb the mapped x.
  const int32_t in3[] = {32768, 0, 99};
  ASSERT_EQ(chtMapBoxPoints(nullptr, in3, out, 1), CHT_OK);
  EXPECT_EQ(out[0].x, 60);
  EXPECT_EQ(chtMapPoints(nullptr, nullptr, out, 1), CHT_BAD_ARGUMENT);
}

// One empty side is enough to refuse: first a data width of 0, then a device height of 0 with the
// data rectangle good again.
TEST(ChartMappingTest, ZeroSizesRefuseToMap) {
  const POINT in{1, 1};
  POINT out;
  const RECT device{0, 0, 100, 100};
  chtSetDeviceRect(nullptr, &device);
  chtSetDataRect(0, 0, 0, 100);
  EXPECT_EQ(chtMapPoints(nullptr, &in, &out, 1), CHT_TOO_SMALL);
  chtSetDataRect(0, 0, 100, 100);
  const RECT flat{0, 0, 100, 0};
  chtSetDeviceRect(nullptr, &flat);
  EXPECT_EQ(chtMapPoints(nullptr, &in, &out, 1), CHT_TOO_SMALL);
}

TEST(ChartMappingTest, WideChartOnADenseDeviceMapsExactly) {
  // 13 inches across 2560 pixels: the products pass 32 bits.
  chtSetDataRect(0, 0, 13 * 65536, 65536);
  const RECT device{0, 0, 2560, 100};
  chtSetDeviceRect(nullptr, &device);
  // 851968 * 2560 is 2181038080, above the signed 32-bit limit of 2147483647, so the product needs
  // a wider type before the division. Half the width must still give exactly 1280.
  const POINT in[] = {{13 * 65536, 65536}, {13 * 65536 / 2, 0}};
  POINT out[2];
  ASSERT_EQ(chtMapPoints(nullptr, in, out, 2), CHT_OK);
  EXPECT_EQ(out[0].x, 2560);
  EXPECT_EQ(out[1].x, 1280);
}

TEST(ChartFaceTest, CullingByNormalPoints) {
  // With a third argument of 0 the third coordinates decide: 5 against 9 is visible, 9 against 5
  // is not.
  const int32_t nearer[3] = {0, 0, 5}, farther[3] = {0, 0, 9};
  EXPECT_TRUE(chtFaceVisible(nearer, farther, 0, 0));
  EXPECT_FALSE(chtFaceVisible(farther, nearer, 0, 0));
  // Equal third coordinates still count as visible when the third argument is 0. With 1 the
  // quadrant decides instead. These points differ in x alone, so bit 1 without bit 2 means visible
  // (1, 5, 9), bits 4 and 8 change nothing, and 3, which has both low bits, hides the face.
  const int32_t a[3] = {4, 1, 7}, b[3] = {2, 1, 7};
  EXPECT_TRUE(chtFaceVisible(a, b, 0, 3));
  EXPECT_FALSE(chtFaceVisible(a, b, 1, 3));
  const struct {
    LONG quadrant;
    bool visible;
  } cases[] = {{1, true}, {2, false}, {4, false}, {8, false}, {5, true}, {6, false}, {9, true}, {10, false}};
  for (const auto& c : cases) EXPECT_EQ(chtFaceVisible(a, b, 1, c.quadrant) != 0, c.visible) << c.quadrant;
}

using ChartViewTest = ChartTest;

// The angles 7, 12 and 13 become 5, 10 and 15, the nearest multiples of five. The expected matrix
// is the chart's base matrix turned by the rounded angles, and the two must agree to the last bit.
TEST_F(ChartViewTest, RotationsRoundToFiveDegrees) {
  chtChart* chart = Chart(0x8001, {{1}});
  chart->rotation[0] = 7;
  chart->rotation[1] = 12;
  chart->rotation[2] = 13;
  chtComputeViewMatrix(chart);
  int32_t expected[9];
  chtRotateVectors(chart->baseMatrix, expected, 3, 5, 10, 15);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(chart->viewMatrix[i], expected[i]) << i;
  // Rules out a pass in which neither side turned anything.
  EXPECT_NE(chart->viewMatrix[0], 65536);
}

// The rotation of 40 leaves no trace: the matrix is a plain turn of 45 degrees about the x axis. A
// difference of 1 is allowed for fixed-point rounding.
TEST_F(ChartViewTest, PieTiltsByItsInclinationAlone) {
  chtChart* chart = Chart(0x8007, {{1}});
  chart->rotation[1] = 40;
  chtComputeViewMatrix(chart);
  const int32_t c45 = chtCos(45), s45 = chtSin(45);
  const int32_t expected[9] = {65536, 0, 0, 0, c45, s45, 0, -s45, c45};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(chart->viewMatrix[i], expected[i], 1) << i;
}

TEST_F(ChartViewTest, ObliqueViewPicksQuadrantAndWalls) {
  chtChart* chart = Chart(0x8001, {{1}});
  chart->oblique = 1;
  chart->workBox = {0, 0, 0, 65536, 65536, 65536};
  // One wall of each facing pair comes out visible: z1, y1 and x0.
  ASSERT_EQ(chtFindVisibleWalls(chart), CHT_OK);
  EXPECT_EQ(chart->viewQuadrant, 6);
  const uint8_t walls[6] = {0, 1, 0, 1, 1, 0};  // z0, z1, y0, y1, x0, x1
  for (int i = 0; i < 6; ++i) EXPECT_EQ(chart->visibleWalls[i], walls[i]) << i;
}

TEST_F(ChartViewTest, ProjectingTheOriginGivesTheOriginOffset) {
  chtChart* chart = Chart(0x8001, {{1}});
  chtComputeViewMatrix(chart);
  chart->projectScaleX = chart->projectScaleY = 0x3000;
  chart->origin[0] = 640;
  chart->origin[1] = 480;
  // A zero vector stays zero under any matrix and scale, so what is left is the origin offset, 640
  // and 480, in the flat and the deep result alike.
  const int32_t zero[3] = {0, 0, 0};
  int32_t flat[2];
  int32_t deep[3];
  chtProject(chart, zero, deep, flat, 1, 1, 0);
  EXPECT_EQ(flat[0], 640);
  EXPECT_EQ(flat[1], 480);
  EXPECT_EQ(deep[0], 640);
}

using ChartScaleTest = ChartTest;

TEST(ChartNiceRangeTest, RoundNumbers) {
  // 0..87 widens to 0..100 in five steps of 20, while 0..70 fits seven steps of 10 and keeps its
  // ends. The last row passes its ends the wrong way round and gets them back sorted, as 3..12 in
  // nine steps.
  const struct {
    double lo, hi, niceLo, niceHi;
    int divisions;
  } cases[] = {{0, 100, 0, 100, 5}, {0, 87, 0, 100, 5}, {0, 70, 0, 70, 7}, {3, 7, 3, 7, 4}, {12, 3, 3, 12, 9}};
  for (const auto& c : cases) {
    // Copies, because chtNiceRange writes the rounded ends back through its pointers.
    double lo = c.lo, hi = c.hi;
    EXPECT_EQ(chtNiceRange(&lo, &hi, 1, 1), c.divisions) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(lo, c.niceLo);
    EXPECT_DOUBLE_EQ(hi, c.niceHi);
  }
  // An empty range has no step: zero divisions come back and the value stays as it was, so a
  // caller must not divide by the result unchecked.
  double lo = 5, hi = 5;
  EXPECT_EQ(chtNiceRange(&lo, &hi, 1, 1), 0);
  EXPECT_EQ(lo, 5);
}

TEST_F(ChartScaleTest, AlternateLayoutAnchorsAtZero) {
  chtChart* chart = Chart(4, {{1}});
  chart->alternateLayout = 1;
  // The scale reaches to zero for 20..100 but not for 60..100, where more than half the axis would
  // be empty. Negative ranges mirror this at their upper end.
  const struct {
    double minimum, maximum, scaledLo, scaledHi;
  } cases[] = {{20, 100, 0, 100}, {60, 100, 60, 100}, {-100, -20, -100, 0}, {-100, -60, -100, -60}};
  for (const auto& c : cases) {
    chtAxis& axis = chart->axes[1];
    axis.minimum = c.minimum;
    axis.maximum = c.maximum;
    ASSERT_EQ(chtAutoScaleAxis(chart, 1, 1), CHT_OK);
    EXPECT_DOUBLE_EQ(axis.scaleMinimum, c.scaledLo) << c.minimum;
    EXPECT_DOUBLE_EQ(axis.scaleMaximum, c.scaledHi) << c.maximum;
  }
}

TEST_F(ChartScaleTest, BarBaselineTruncatesTowardZero) {
  chtChart* chart = Chart(2, {{1}});
  chart->axes[1].minimum = -20;
  chart->axes[1].maximum = 80;
  chart->axes[1].range = 100;
  // The box is 100 wide and 50 high. A scale of 1.0 over a range of 100 shows that values run
  // along the width; the height would give 0.5.
  const chtBox box{0, 0, 0, 100, 50, 0};
  ASSERT_EQ(chtMapValueAxes(chart, &box, 2), CHT_OK);
  // Exact arithmetic puts zero at 20, a fifth of the width. The expected 19 pins the truncating
  // conversion, so a change to rounding would show up here.
  EXPECT_EQ(chart->valueMapping.y1Base, 19);
  EXPECT_DOUBLE_EQ(chart->valueMapping.y1Scale, 1.0);
  EXPECT_EQ(chart->valueMapping.plottedSeries, 1);
}

TEST_F(ChartScaleTest, ValueQueries) {
  // Stacks add up point by point across the series: 3 + 4 = 7 at the first point, -2 - 5 = -7 at
  // the second. Indices count from 0, so 2 is out of range for both series and points.
  chtChart* chart = Chart(1, {{3, -2}, {4, -5}});
  double v = 0;
  EXPECT_EQ(chtMaxPositiveStack(chart, &v), CHT_OK);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(chtMinNegativeStack(chart, &v), CHT_OK);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(chtGetValue(chart, &v, 1, 2), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chtSeriesMinimum(chart, &v, 1), CHT_OK);
  EXPECT_EQ(v, -5);
  chtChart* empty = Chart(1, {});
  // With no data the minimum reports a failure and leaves the 42 alone, but the maximum succeeds
  // and writes 0. A caller can't tell an empty series from a zero one by the maximum.
  v = 42;
  EXPECT_EQ(chtSeriesMinimum(empty, &v, 0), CHT_NOT_ENOUGH_DATA);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(chtMaxOfValues(empty, &v), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chtSeriesMaximum(empty, &v, 0), CHT_OK);
  EXPECT_EQ(v, 0);
}

TEST_F(ChartScaleTest, AutoscaleByChartType) {
  const chtBox frame{0, 0, 0, 65536, 65536, 0};
  // The mixed-sign stack reaches 6 upward and -9 downward, which rounds to -10..10. The pie adds
  // absolute values, 3 + 4 + 5 = 12; a signed sum would be 4.
  const struct {
    uint16_t type;
    std::vector<std::vector<double>> lines;
    uint8_t percent100;
    double minimum, maximum;
  } cases[] = {
      {1, {{5, 9}}, 0, 0, 10},          // columns start at zero
      {4, {{5, 9}}, 0, 5, 9},           // lines start at their data
      {0x4001, {{5, 9}, {1, 2}}, 1, 0, 1},  // 100 % stacks
      {0x4001, {{5, -9}, {1, 2}}, 0, -10, 10},
      {7, {{3}, {-4}, {5}}, 0, 0, 12},  // pies add their first points
  };
  for (const auto& c : cases) {
    chtChart* chart = Chart(c.type, c.lines);
    chart->percent100 = c.percent100;
    chart->cumulative = 1;
    ASSERT_EQ(chtAutoscale(chart, &frame), CHT_OK) << c.type;
    EXPECT_DOUBLE_EQ(chart->axes[1].minimum, c.minimum) << c.type;
    EXPECT_DOUBLE_EQ(chart->axes[1].maximum, c.maximum) << c.type;
    // Accumulating makes no sense for a pie, and autoscaling switches the flag off in the chart
    // itself.
    if (c.type == 7) {
      EXPECT_EQ(chart->cumulative, 0);
    }
  }
  chtChart* empty = Chart(1, {});
  EXPECT_EQ(chtAutoscale(empty, &frame), CHT_NOT_ENOUGH_DATA);
  chtChart* unknown = Chart(0x1234, {{1}});
  EXPECT_EQ(chtAutoscale(unknown, &frame), CHT_BAD_ARGUMENT);
}

TEST_F(ChartScaleTest, HistogramBins) {
  const chtBox frame{0, 0, 0, 65536, 65536, 0};
  chtChart* chart = Chart(10, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}});
  // The 25 divisions asked for are cut to 20, so bins over 0..10 are 0.5 wide and the value 1
  // lands in bin 2. The value 10 would index bin 20, one past the end, and must be counted in bin
  // 19.
  chart->axes[0].autoDivisions = 0;
  chart->axes[0].divisions = 25;
  chart->axes[0].autoMaximum = 0;
  chart->axes[0].maximum = 10;
  ASSERT_EQ(chtAutoscale(chart, &frame), CHT_OK);
  EXPECT_EQ(chart->binColumns, 20);
  EXPECT_EQ(chart->bins[19], 1);  // the value at the maximum
  EXPECT_EQ(chart->bins[0], 1);
  EXPECT_EQ(chart->bins[2], 1);

  // The deep form refuses a single series of three values, while the flat form below accepts two
  // values. Zero divisions are raised to one bin.
  chtChart* deep = Chart(0x800A, {{1, 2, 3}});
  EXPECT_EQ(chtAutoscale(deep, &frame), CHT_NOT_ENOUGH_DATA);
  chtChart* one = Chart(10, {{1, 2}});
  one->axes[0].autoDivisions = 0;
  one->axes[0].divisions = 0;
  ASSERT_EQ(chtAutoscale(one, &frame), CHT_OK);
  EXPECT_EQ(one->binColumns, 1);
}

}  // namespace

namespace {

// The face callback is a plain function with no context pointer, so it reaches its results through
// this shared list. Clear it before each recording.
std::vector<int>& FaceShades() {
  static std::vector<int> shades;
  return shades;
}

// Packs shade and point count into one number: shade 75 with 4 points gives 7504. This stays
// readable while counts are below 100.
LONG RecordFace(chtDocument*, HDC, chtPrimitive* p) {
  FaceShades().push_back(p->shade * 100 + p->count);
  return 0;
}

using ChartDefaultsTest = ChartTest;

TEST_F(ChartDefaultsTest, NewTableAnswersStylesAndPictographs) {
  chtOperations table{};
  ASSERT_EQ(chtInitOperations(&table), CHT_OK);
  // The default passes the style number through unchanged, high bit included.
  EXPECT_EQ(table.acquireStyle(&document_, 0x80000003), 0x80000003);
  uint32_t pictograph = 9;
  EXPECT_EQ(table.checkPictograph(0, &pictograph), 1);
  EXPECT_EQ(table.drawText(&document_, 1, nullptr), 0);
  // This slot has no default, so code must test it before calling through it.
  EXPECT_EQ(table.extraMargins, nullptr);
  EXPECT_EQ(chtInitOperations(nullptr), CHT_BAD_ARGUMENT);
}

// A ring of four corners gives two ends and four sides, six faces in all. The vector also fixes
// their drawing order and shades. The prism borrows its points from the solid, which must outlive
// the call, and the device context of 1 is never used because RecordFace ignores it.
TEST_F(ChartDefaultsTest, PrismDrawsItsFacesThroughTheFaceSlot) {
  chtChart* chart = Chart(0x8001, {{1}});
  chtSolid solid(chart, {0, 0, 0, 10, 20, 30}, 4, 0);
  chtPrimitive prism{};
  prism.points3D = &solid.ring[0][0];
  prism.reference = &solid.anchors[0][0];
  prism.count = 4;
  document_.operations.drawFace = RecordFace;
  FaceShades().clear();
  EXPECT_EQ(chtDrawPrism(&document_, 1, &prism), CHT_OK);
  EXPECT_EQ(FaceShades(), (std::vector<int>{7504, 7504, 5004, 10004, 5004, 10004}));
}

TEST_F(ChartDefaultsTest, DefaultPrimitivesReportMappingFailures) {
  chtChart* chart = Chart(1, {{1}});
  (void)chart;
  HDC dc = CreateCompatibleDC(0);
  const POINT points[3] = {{0, 0}, {10, 0}, {0, 10}};
  chtPrimitive p{};
  p.points = points;
  p.count = 3;
  p.style = 1;
  p.shade = 60;
  // An empty data rectangle makes the mapping fail, and each primitive has to pass that status on
  // instead of drawing.
  chtSetDataRect(0, 0, 0, 0);
  EXPECT_EQ(chtDrawPolygon(&document_, dc, &p), CHT_TOO_SMALL);
  EXPECT_EQ(chtDrawPolyline(&document_, dc, &p), CHT_TOO_SMALL);
  EXPECT_EQ(chtDrawRect(&document_, dc, &p), CHT_TOO_SMALL);
  chtSetDataRect(0, 0, 100, 100);
  const RECT device{0, 0, 100, 100};
  chtSetDeviceRect(nullptr, &device);
  EXPECT_EQ(chtDrawPolygon(&document_, dc, &p), CHT_OK);
  EXPECT_EQ(chtDrawPolygon(&document_, 0, &p), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chtSelectPattern(0, 1, 60), CHT_BAD_ARGUMENT);
  // For style 1 the shade picks the brush: 60 gives white, 0 gives black. Style 0 gives black even
  // at shade 75.
  EXPECT_EQ(chtSelectPattern(dc, 1, 60), CHT_OK);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(chtSelectPattern(dc, 1, 0), CHT_OK);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(chtSelectPattern(dc, 0, 75), CHT_OK);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(BLACK_BRUSH));
  DeleteDC(dc);
}

TEST(ChartFileCallbacksTest, DefaultFileCallbacks) {
  char path[] = "/tmp/qnd_chart_file_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // The same file under a drive letter. Opening succeeds only if the path resolves to the file
  // mkstemp just created.
  const std::string windows = std::string("C:") + path;
  HFILE file = 0;
  ASSERT_EQ(chtFileOpen(&file, windows.c_str(), OF_READWRITE), CHT_OK);
  EXPECT_EQ(chtFileWrite(file, "chart", 5), CHT_OK);
  LONG position = -1;
  EXPECT_EQ(chtFileSeek(file, 1, FILE_BEGIN, &position), CHT_OK);
  EXPECT_EQ(position, 1);
  char buffer[8] = {};
  LONG read = 0;
  // Asking for 8 bytes with 4 left is a success with a short count, so callers must look at the
  // count. The zeroed buffer supplies the string's terminator.
  EXPECT_EQ(chtFileRead(file, buffer, 8, &read), CHT_OK);
  EXPECT_EQ(read, 4);
  EXPECT_STREQ(buffer, "hart");
  EXPECT_EQ(chtFileRead(file, nullptr, 8, &read), CHT_BAD_ARGUMENT);
  EXPECT_EQ(chtFileClose(file), CHT_OK);
  EXPECT_EQ(chtFileClose(file), CHT_SAVE_FAILED);
  EXPECT_EQ(chtFileOpen(&file, "C:/no/such/file", OF_READ), CHT_SAVE_FAILED);
  EXPECT_EQ(chtFileOpen(nullptr, windows.c_str(), OF_READ), CHT_BAD_ARGUMENT);
  unlink(path);
}

}  // namespace

namespace {

using ChartPreviewTest = ChartTest;

// The preview borrows the chart to draw another view, so rotation, scale and matrix must all be
// back afterwards. The scale is still 0 because this chart was never fitted.
TEST_F(ChartPreviewTest, PreviewDrawsTheWiresAndKeepsTheView) {
  chtChart* chart = Chart(0x8003, {{1}});
  chart->rotation[0] = 20;
  chtComputeViewMatrix(chart);
  int32_t matrix[9];
  std::copy(chart->viewMatrix, chart->viewMatrix + 9, matrix);
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 100);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT rect{0, 0, 120, 100};
  const int32_t view[3] = {30, 40, 0};
  chtDrawViewPreview(dc, &rect, view, 0, 0, chart);
  int black = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) black += GetPixel(dc, x, y) == 0;
  EXPECT_GT(black, 100);
  EXPECT_EQ(chart->rotation[0], 20);
  EXPECT_EQ(chart->projectScaleX, 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(chart->viewMatrix[i], matrix[i]);
  // A bitmap can't be deleted while it is selected into a device context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
