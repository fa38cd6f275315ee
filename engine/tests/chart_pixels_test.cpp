// Charts drawn by the default callbacks on a 640 x 480 memory DC, texts in
// the fixed-metric font, against reviewed pictures (ImageMagick decides).
#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <platform/user.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

#include <qndtest/outside_tools.h>

#include "tests/chart_fixture.h"
#include "tests/chart_goldens.h"

namespace {

// Draws charts into a white 24-bit bitmap, saves the bitmap as a PNG and counts the pixels that
// differ from a stored picture of the same name. SetUp gives the document a text callback and
// makes the bitmap and a scratch directory, which TearDown releases. A test builds a chart, sets
// its options and then hands it to Differs, which scales, draws and compares, so the options have
// to be in place before that call. Differs does not clear the bitmap, so a test that draws several
// charts whitens it in between.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// 640 x 480 pixels at 96 pixels per inch, in 16.16 inches.
constexpr chtBox kPixelsFrame{0, 0, 0, 436907, 327680, 0};

// Runs the command through the shell and returns what it prints. Standard error is merged in
// because compare writes its pixel count there. The exit status is dropped when the pipe closes,
// and a pipe that cannot be opened gives an empty string.
std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}


// Texts in the box they were given, else at their anchor; turned texts run
// upwards from the box's bottom-left corner in a turned fixed font.
LONG DrawFixedText(chtDocument*, HDC hdc, chtPrimitive* p) {
  POINT corners[2] = {{p->x0, p->y0}, {p->x1, p->y1}};
  POINT mapped[2];
  // A failed mapping ends the callback with its error code before the DC is touched.
  if (LONG r = chtMapPoints(nullptr, corners, mapped, 2)) return r;
  // An opaque background would paint the character cells over the chart underneath.
  SetBkMode(hdc, TRANSPARENT);
  RECT box{mapped[0].x, mapped[0].y, mapped[1].x, mapped[1].y};
  // Angles are in tenths of a degree, so 900 is a quarter turn; text at other angles is drawn
  // level.
  if (p->angle == 900) {
    LOGFONTA turned{};
    // The stock font's description is copied and turned, so the upright and the turned texts share
    // one face and size.
    GetObjectA(GetStockObject(ANSI_FIXED_FONT), sizeof turned, &turned);
    turned.lfEscapement = turned.lfOrientation = 900;
    HFONT font = CreateFontIndirectA(&turned);
    HGDIOBJ old = SelectObject(hdc, font);
    TextOutA(hdc, box.left, box.bottom, p->text, static_cast<int>(std::strlen(p->text)));
    // The font has to leave the DC before it is deleted. The level branch uses the stock font
    // itself, which is not deleted.
    SelectObject(hdc, old);
    DeleteObject(font);
    return 0;
  }
  HGDIOBJ old = SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
  DrawTextA(hdc, p->text, -1, &box, DT_CENTER | DT_WORDBREAK);
  SelectObject(hdc, old);
  return 0;
}

class ChartPixelsTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    QND_REQUIRE_PROGRAMS("compare");
    document_.operations.drawText = DrawFixedText;
    // The process id keeps test processes that run at the same time from overwriting each other's
    // pictures.
    dir_ = std::filesystem::temp_directory_path() / ("qnd_chart_pixels_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, with row 0 at the top.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    // The DC's first bitmap is kept because TearDown must put it back before bitmap_ can be
    // deleted.
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early; the DC is then still 0 and there is nothing to
    // release.
    if (dc_ != 0) {
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
      DeleteDC(dc_);
    }
    // With an error code, a failed removal is ignored and does not throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    ChartTest::TearDown();
  }

  // Builds and draws the chart; the number of pixels that differ from the
  // reviewed picture (QND_UPDATE_GOLDENS=1 rewrites it).
  long Differs(chtChart* chart, const std::string& name, const chtBox& frame = kPixelsFrame) {
    UseFixedText(chart);
    chtSetScale(chart, &frame);
    const RECT device{0, 0, kWidth, kHeight};
    // The drawing pass gets the flat page box even when the chart was scaled to a deeper frame.
    // The box matches the device rectangle at 96 pixels per inch: 640 / 96 * 65536 rounds to
    // 436907, and 480 / 96 * 65536 is 327680. A change of kWidth or kHeight needs a new box.
    const LONG data[4] = {kPixelsFrame.x0, kPixelsFrame.y0, kPixelsFrame.x1, kPixelsFrame.y1};
    EXPECT_EQ(chtDrawPass(chart, dc_, &device, CHT_PASS_FRAME | CHT_PASS_PLOT, data), CHT_OK);
    const std::string golden = std::string(std::getenv("QND_TEST_DATA")) + "/chart_pixels/" + name + ".png";
    // Only the exact value "1" rewrites the picture. The result is then 0 without a comparison, so
    // such a run says nothing about the drawing.
    if (const char* update = std::getenv("QND_UPDATE_GOLDENS"); update != nullptr && std::string(update) == "1") {
      EXPECT_TRUE(QndSaveDCPng(dc_, golden.c_str()));
      return 0;
    }
    const std::string ours = (dir_ / (name + ".png")).string();
    EXPECT_TRUE(QndSaveDCPng(dc_, ours.c_str()));
    // The AE metric is the count of differing pixels, and "null:" discards the difference image.
    // The quotes keep a path with spaces in one argument.
    std::istringstream count(Shell("compare -metric AE '" + ours + "' '" + golden + "' null:"));
    long pixels = -1;
    count >> pixels;
    return pixels;
  }

  std::filesystem::path dir_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

// Switches off both automatic limits of axis 1 and sets the given ones, so the test chooses the
// range and not the chart. Call it before Differs, which draws at once.
void FixY1(chtChart* chart, double minimum, double maximum) {
  chart->axes[1].autoMinimum = chart->axes[1].autoMaximum = 0;
  chart->axes[1].minimum = minimum;
  chart->axes[1].maximum = maximum;
}

TEST_F(ChartPixelsTest, Columns) {
  chtChart* chart = Chart(1, {{10, -20, 0}, {40, 30, -50}});
  // The range puts the value -50 exactly on the lower limit, while 40 stays short of the upper
  // one.
  FixY1(chart, -50, 50);
  EXPECT_EQ(Differs(chart, "column"), 0);
}

TEST_F(ChartPixelsTest, LinesWithMarkers) {
  chtChart* chart = Chart(4, {{10, -20, 0, 25}, {40, 30, -50, 5}});
  FixY1(chart, -50, 50);
  chart->showMarkers = 1;
  chart->lineThickness = 30;
  chart->series->optionC = 8;  // circles on the first line, squares on the second
  EXPECT_EQ(Differs(chart, "line_markers"), 0);
}

TEST_F(ChartPixelsTest, Areas) {
  chtChart* chart = Chart(3, {{10, -20, 0, 25}, {40, 30, -50, 5}});
  FixY1(chart, -50, 50);
  EXPECT_EQ(Differs(chart, "area"), 0);
}

TEST_F(ChartPixelsTest, ThickLines) {
  chtChart* chart = Chart(4, {{10, -20, 0, 25}, {40, 30, -50, 5}});
  FixY1(chart, -50, 50);
  // The line thickness stays as the fixture left it, unlike in LinesWithMarkers, which sets its
  // own.
  chart->showMarkers = 0;
  EXPECT_EQ(Differs(chart, "line_thick"), 0);
}

TEST_F(ChartPixelsTest, Bars) {
  chtChart* chart = Chart(2, {{10, -20, 0}, {40, 30, -50}});
  FixY1(chart, -50, 50);
  EXPECT_EQ(Differs(chart, "bar"), 0);
}

TEST_F(ChartPixelsTest, StackedColumns) {
  chtChart* chart = Chart(0x4001, {{10, 20, -5}, {30, 0, -10}});
  EXPECT_EQ(Differs(chart, "stacked_column"), 0);
}

TEST_F(ChartPixelsTest, HundredPercentBars) {
  chtChart* chart = Chart(0x4002, {{1, 2, 3}, {1, 0, 1}, {2, 1, 0}});
  chart->percent100 = 1;
  chart->alternateLayout = 1;
  chart->showValueLines = 1;
  EXPECT_EQ(Differs(chart, "percent_bar"), 0);
}

TEST_F(ChartPixelsTest, PictographColumns) {
  chtChart* chart = Chart(0x0201, {{0, 1}, {1, 0.3}});
  FixY1(chart, 0, 1);
  // Only the second series gets these settings; the first keeps those of the fixture.
  chart->series->next->optionA = 1;
  chart->series->next->optionB = 1;
  chart->series->next->value = 0.2;
  EXPECT_EQ(Differs(chart, "pictograph_column"), 0);
}

TEST_F(ChartPixelsTest, EveryTwoDimensionalType) {
  for (const GoldenChart& golden : GoldenCharts()) {
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    chtChart* chart = Chart(golden.type, golden.values);
    // The shape function adjusts the chart after its values are set and before it is drawn.
    golden.shape(chart);
    EXPECT_EQ(Differs(chart, golden.name), 0) << golden.name;
  }
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  chtChart* table = GoldenTable(&document_);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Differs(table, "table"), 0);
}

TEST_F(ChartPixelsTest, ThreeDimensionalBoxWallsAndGrid) {
  chtChart* chart = Chart(0x8001, {{10, 20, 15}, {5, 25, 10}});
  ShapeWalls3D(chart);
  // Only the box given to chtSetScale is changed; the drawing pass in Differs still uses
  // kPixelsFrame.
  chtBox deep = kPixelsFrame;
  deep.z1 = kPixelsFrame.x1;
  EXPECT_EQ(Differs(chart, "walls_3d", deep), 0);
}

TEST_F(ChartPixelsTest, EveryThreeDimensionalType) {
  struct Case {
    uint16_t type;
    const char* name;
    std::vector<std::vector<double>> values;
  };
  const std::vector<double> a{10, 20, 15, 5}, b{5, 25, 10, 12}, c{8, 4, 18, 9};
  const Case cases[] = {
      {0x8001, "column_3d", {a, b}},          {0x8002, "bar_3d", {a, b}},
      {0xA001, "column_xy_3d", {a, b}},       {0xA002, "bar_xy_3d", {a, b}},
      {0x9004, "line_stepped_3d", {a, b}},    {0xC001, "column_stacked_3d", {a, b, c}},
      {0xC002, "bar_stacked_3d", {a, b, c}},  {0x8006, "scatter_3d", {a, b, c}},
      {0x800A, "histogram_3d", {a, b, c}},    {0x8004, "line_3d", {a, b}},
      {0x8003, "area_3d", {a, b}},            {0xC003, "area_stacked_3d", {a, b, c}},
      {0x8007, "pie_3d", {{10}, {20}, {15}, {5}}},
  };
  for (const Case& k : cases) {
    // The cases share one bitmap, so without this the previous chart would show through and be
    // counted.
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    chtChart* chart = Chart(k.type, k.values);
    // The same turn is applied to each case, the pie included, which gets two more settings below.
    chart->rotation[0] = -15;
    chart->rotation[1] = 25;
    if (k.type == 0x8007) {
      chart->pieInclination = 30;
      chart->pieThickness = 20;
    }
    chtBox deep = kPixelsFrame;
    deep.z1 = kPixelsFrame.x1 / 2;
    EXPECT_EQ(Differs(chart, k.name, deep), 0) << k.name;
  }
}

TEST_F(ChartPixelsTest, ErrorBox) {
  // The error box counts as a successful drawing: Differs still expects CHT_OK from the pass.
  chtChart* chart = Chart(9, {{1}});
  EXPECT_EQ(Differs(chart, "error_box"), 0);
}

}  // namespace
