/*
 * Compares a chart's present drawing with its previous one and checks which rectangles need
 * repainting. Tests put elements into the plot and previousPlot groups, let chtCollectUpdates
 * match them by id, and read the list back through chtGetUpdateRects or as a region in pixels. A
 * last test measures text, whose expected sizes are worked out from the screen's resolution.
 */
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <array>
#include <cstring>
#include <vector>

#include "tests/chart_fixture.h"

namespace {

using Rect = std::array<int32_t, 4>;

class ChartUpdateTest : public ChartTest {
 protected:
  // Both groups are made by hand and start empty, so a test controls exactly what the comparison
  // sees.
  void SetUp() override {
    ChartTest::SetUp();
    chart_ = Chart(1, {{1, 2}});
    chart_->plot.reset(new chtGroup(chart_));
    chart_->previousPlot.reset(new chtGroup(chart_));
  }

  chtRect* AddRect(chtGroup* group, uint32_t id, Rect r) {
    chtRect* rect = nullptr;
    EXPECT_EQ(chtMake(&rect, chart_, 0u), CHT_OK);
    rect->id = id;
    // The order is left, top, right, bottom, the same as in the expected update rectangles.
    rect->SetBounds(r[0], r[1], r[2], r[3]);
    group->Add(rect, true);
    return rect;
  }

  void AddPolygon(chtGroup* group, uint32_t id, const std::vector<POINT>& points) {
    chtPolygon* polygon = nullptr;
    ASSERT_EQ(chtMake(&polygon, chart_, 0u, static_cast<LONG>(points.size()), true), CHT_OK);
    polygon->id = id;
    for (size_t i = 0; i < points.size(); ++i) polygon->SetPoint(static_cast<LONG>(i), points[i].x, points[i].y);
    group->Add(polygon, true);
  }

  std::vector<Rect> Updates() {
    // The first call, without a buffer, gives the count; the second fills a list of that size.
    std::vector<Rect> out(static_cast<size_t>(chtGetUpdateRects(chart_, nullptr, 0)));
    chtGetUpdateRects(chart_, out.data()->data(), static_cast<LONG>(out.size()));
    return out;
  }

  chtChart* chart_ = nullptr;
};

TEST_F(ChartUpdateTest, MovedRectangleAddsTwoGrownStrips) {
  AddRect(chart_->plot.get(), 7, {10, 0, 110, 50});
  AddRect(chart_->previousPlot.get(), 7, {0, 0, 100, 50});
  ASSERT_EQ(chtCollectUpdates(chart_), CHT_OK);
  // Moving by 10 uncovers 0 to 10 on the left and covers 100 to 110 on the right. Each strip grows
  // by 2 on every side, so the right one becomes 98 to 112 and the left one -2 to 12.
  EXPECT_EQ(Updates(), (std::vector<Rect>{{98, -2, 112, 52}, {-2, -2, 12, 52}}));
}

TEST_F(ChartUpdateTest, SettledElementAddsNothingAndUnmatchedOldElementAddsItsBounds) {
  // A state of 1 for id 7 keeps the element out although its bounds differ. Element 9 exists only
  // in the old drawing, so its whole bounds, grown by 2, are repainted.
  document_.operations.elementState = [](chtChart*, uint32_t, uint32_t id) -> LONG { return id == 7 ? 1 : 0; };
  AddRect(chart_->plot.get(), 7, {10, 0, 110, 50});
  AddRect(chart_->previousPlot.get(), 7, {0, 0, 100, 50});
  AddRect(chart_->previousPlot.get(), 9, {200, 200, 300, 300});
  ASSERT_EQ(chtCollectUpdates(chart_), CHT_OK);
  EXPECT_EQ(Updates(), (std::vector<Rect>{{198, 198, 302, 302}}));
}

TEST_F(ChartUpdateTest, TriangleWithOneMovedVertexAddsItsTwoEdges) {
  AddPolygon(chart_->plot.get(), 3, {{0, 0}, {100, 0}, {70, 120}});
  AddPolygon(chart_->previousPlot.get(), 3, {{0, 0}, {100, 0}, {50, 100}});
  ASSERT_EQ(chtCollectUpdates(chart_), CHT_OK);
  // Only the third vertex moves, from (50, 100) to (70, 120). The edge from (100, 0) sweeps x 50
  // to 100 and y 0 to 120, the edge from (0, 0) x 0 to 70; the growth of 2 gives these boxes.
  EXPECT_EQ(Updates(), (std::vector<Rect>{{48, -2, 102, 122}, {-2, -2, 72, 122}}));
}

TEST_F(ChartUpdateTest, PolygonMovedWholeAddsBothBounds) {
  AddPolygon(chart_->plot.get(), 3, {{5, 5}, {105, 5}, {55, 105}});
  AddPolygon(chart_->previousPlot.get(), 3, {{0, 0}, {100, 0}, {50, 100}});
  ASSERT_EQ(chtCollectUpdates(chart_), CHT_OK);
  EXPECT_EQ(Updates(), (std::vector<Rect>{{3, 3, 107, 107}, {-2, -2, 102, 102}}));
}

TEST_F(ChartUpdateTest, TooManyRectanglesReportsAndKeepsTheList) {
  // One rectangle more than the list holds: the call reports it, and the first 1024 stay readable.
  for (int i = 0; i < 1025; ++i) AddRect(chart_->plot.get(), 0, {i, 0, i + 1, 1});
  EXPECT_EQ(chtCollectUpdates(chart_), CHT_TOO_LONG);
  EXPECT_EQ(Updates().size(), 1024u);
}

TEST_F(ChartUpdateTest, RegionInDevicePixels) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const RECT device{0, 0, 100, 100};
  const LONG box[4] = {0, 0, 1000, 1000};
  // Nothing has been collected yet, which has a status of its own.
  EXPECT_EQ(chtUpdateRegion(chart_, region, &device, box), CHT_NO_UPDATES);
  EXPECT_EQ(chtUpdateRegion(nullptr, region, &device, box), CHT_BAD_ARGUMENT);
  AddRect(chart_->plot.get(), 0, {102, 202, 298, 398});
  ASSERT_EQ(chtCollectUpdates(chart_), CHT_OK);
  ASSERT_EQ(chtUpdateRegion(chart_, region, &device, box), CHT_OK);
  RECT bounds{};
  GetRgnBox(region, &bounds);
  // Ten units make one pixel. The left edge 102 grows to 100, which is pixel 10, and the region
  // goes one pixel further out to 9; on the right, 298 becomes 300, then 30, then 31.
  EXPECT_EQ(bounds.left, 9);
  EXPECT_EQ(bounds.top, 19);
  EXPECT_EQ(bounds.right, 31);
  EXPECT_EQ(bounds.bottom, 41);
  DeleteObject(region);
}

TEST(ChartTextMeasureTest, LinesAndEmptyText) {
  chtTextAttrs attrs{};
  attrs.size = 12;
  std::strcpy(attrs.face, "Quendar Fixed");
  HDC screen = GetDC(0);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(0, screen);
  // At 96 dpi, 12 points are 16 pixels, so the factor is 1; at 192 dpi it is 2.
  const LONG cell = MulDiv(12, dpiY, 72) / 16;  // whole multiples of the 8 x 16 cell
  const struct {
    const char* text;
    LONG pixelsWide, lines;
  } cases[] = {{"", 0, 1}, {"abc", 24, 1}, {"abc\nde", 24, 2}, {"a\n\nlonger", 48, 2}};
  for (const auto& c : cases) {
    SIZE size{};
    ASSERT_EQ(chtMeasureText(&size, &attrs, c.text, static_cast<LONG>(std::strlen(c.text))), CHT_OK);
    // At 96 dpi "abc" is 24 pixels wide, giving 24 * 0x12000 / 96 = 18432. The height uses 65536
    // per inch, so widths come out one eighth larger in proportion.
    EXPECT_EQ(size.cx, MulDiv(c.pixelsWide * cell, 0x12000, dpiX)) << c.text;
    EXPECT_EQ(size.cy, MulDiv(16 * cell * c.lines, 65536, dpiY)) << c.text;
  }
  SIZE size{5, 5};
  // Missing attributes are no error; the old width is replaced by 0.
  EXPECT_EQ(chtMeasureText(&size, nullptr, "x", 1), CHT_OK);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(chtMeasureText(nullptr, &attrs, "x", 1), CHT_BAD_ARGUMENT);
}

}  // namespace
