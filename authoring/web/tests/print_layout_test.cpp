// The page of a print job at 600 dpi on a device whose printable area is
// offset: margins, the header and footer bands, and the grid of one to six
// items, portrait and landscape, which fills the body with a gap of 4
// points between two cells only.
#include <gtest/gtest.h>

#include <vector>

#include "web/print/print_job.h"

namespace {

constexpr LONG Inches(double inches) { return static_cast<LONG>(inches * 65536); }

bxPrinterMetrics Letter600() {
  bxPrinterMetrics metrics;
  metrics.pageWidth = 5100;
  metrics.pageHeight = 6600;
  metrics.offsetX = 60;
  metrics.offsetY = 75;
  metrics.dpiX = 600;
  metrics.dpiY = 600;
  return metrics;
}

bxCPrintSettings Margins() {
  bxCPrintSettings settings;
  settings.SetValue(bxPrintLeftMargin, Inches(0.5));
  settings.SetValue(bxPrintTopMargin, Inches(0.75));
  settings.SetValue(bxPrintRightMargin, Inches(1));
  settings.SetValue(bxPrintBottomMargin, Inches(1.25));
  return settings;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PrintLayout, MarginsGiveThePrintableRectangleLessTheOffsets) {
  const bxPrintLayout layout = LayOutPrintPage(Margins(), Letter600());
  EXPECT_EQ(layout.printable.left, 300 - 60);
  EXPECT_EQ(layout.printable.top, 450 - 75);
  EXPECT_EQ(5100 - 60 - layout.printable.right, 600) << "1 inch inside the page's right edge";
  EXPECT_EQ(6600 - 75 - layout.printable.bottom, 750) << "1.25 inches inside the page's bottom";
  EXPECT_TRUE(SameRect(layout.body, layout.printable)) << "no bands without header and footer";
}

TEST(PrintLayout, HeaderAndFooterTakeSixteenPointsWithTextInFourteenPointBands) {
  bxCPrintSettings settings = Margins();
  settings.SetValue(bxPrintHeader, 1);
  settings.SetValue(bxPrintFooter, 1);
  const bxPrintLayout layout = LayOutPrintPage(settings, Letter600());
  const LONG band = 14 * 600 / 72;
  const LONG allowance = 16 * 600 / 72;
  EXPECT_EQ(layout.header.top, layout.printable.top);
  EXPECT_EQ(layout.header.bottom - layout.header.top, band);
  EXPECT_EQ(layout.footer.bottom, layout.printable.bottom);
  EXPECT_EQ(layout.footer.bottom - layout.footer.top, band);
  EXPECT_EQ(layout.body.top, layout.printable.top + allowance);
  EXPECT_EQ(layout.body.bottom, layout.printable.bottom - allowance);
  EXPECT_EQ(layout.body.left, layout.printable.left);
  EXPECT_EQ(layout.body.right, layout.printable.right);
}

// Every grid: cells in reading order, 4 points apart, the outer ones on the
// body's edges (up to the rounding of one division).
TEST(PrintGrid, CellsFillTheBodyInReadingOrder) {
  const RECT portraitArea{100, 200, 4100, 5700};
  const RECT landscapeArea{100, 200, 5600, 4200};
  const LONG gap = 4 * 600 / 72;
  for (int n = 1; n <= 6; ++n) {
    for (const BOOL portrait : {TRUE, FALSE}) {
      SCOPED_TRACE(testing::Message() << n << (portrait ? " portrait" : " landscape"));
      const RECT& area = portrait ? portraitArea : landscapeArea;
      const bxPrintGrid grid = PrintGridFor(n);
      const int across = portrait ? grid.columns : grid.rows;
      const int down = portrait ? grid.rows : grid.columns;
      std::vector<RECT> cells;
      for (int k = 0; k < n; ++k) cells.push_back(PrintCellRect(area, k, n, portrait, 600, 600));
      for (int k = 0; k < n; ++k) {
        const int column = k % across;
        const int row = k / across;
        const RECT& cell = cells[static_cast<size_t>(k)];
        if (column == 0) {
          EXPECT_EQ(cell.left, area.left);
        }
        if (row == 0) {
          EXPECT_EQ(cell.top, area.top);
        }
        if (column == across - 1) {
          EXPECT_LE(area.right - cell.right, across) << "cell " << k;
        }
        if (row == down - 1) {
          EXPECT_LE(area.bottom - cell.bottom, down) << "cell " << k;
        }
        if (column > 0) {
          EXPECT_EQ(cell.left - cells[static_cast<size_t>(k - 1)].right, gap) << "cell " << k;
        }
        if (row > 0) {
          EXPECT_EQ(cell.top - cells[static_cast<size_t>(k - across)].bottom, gap) << "cell " << k;
        }
      }
    }
  }
}

TEST(PrintGrid, FourAndSixItemsInLandscapeKeepRowsAcrossThePage) {
  const RECT area{0, 0, 1300, 1000};
  const struct {
    int n;
    int k;
    RECT cell;
  } kCases[] = {
      {4, 0, {0, 0, 648, 498}},      {4, 1, {652, 0, 1300, 498}},   {4, 2, {0, 502, 648, 1000}},
      {4, 3, {652, 502, 1300, 1000}}, {6, 1, {434, 0, 864, 498}},    {6, 3, {0, 502, 430, 1000}},
      {2, 1, {652, 0, 1300, 1000}},   {1, 0, {0, 0, 1300, 1000}},
  };
  for (const auto& c : kCases) {
    const RECT got = PrintCellRect(area, c.k, c.n, FALSE, 72, 72);
    EXPECT_TRUE(SameRect(got, c.cell)) << c.n << " items, item " << c.k << ": " << got.left << "," << got.top
                                       << "," << got.right << "," << got.bottom;
  }
}

}  // namespace
