// The page of a print job: margins, the header and footer bands, the body
// and the grid of items in it.
#include <platform/gdi.h>

#include <algorithm>
#include <utility>

#include "print_job.h"

namespace {

// 16.16 inches at a resolution.
LONG InchesToDots(LONG_PTR fixed, int dpi) { return static_cast<LONG>(fixed * dpi / 65536); }

}  // namespace

// The page size is that of the whole sheet in dots, unprintable edges included, and the offsets
// say how far in from its corner the device can first print. Both are needed because drawing on a
// printer DC starts at that inner corner, not at the paper's edge.
bxPrinterMetrics ReadPrinterMetrics(HDC dc) {
  bxPrinterMetrics metrics;
  metrics.pageWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  metrics.pageHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  metrics.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  metrics.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  metrics.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  metrics.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  return metrics;
}

bxPrintLayout LayOutPrintPage(const bxCPrintSettings& settings, const bxPrinterMetrics& metrics) {
  bxPrintLayout layout;
  RECT& printable = layout.printable;
  printable.left = InchesToDots(settings.GetValue(bxPrintLeftMargin, 0), metrics.dpiX);
  printable.top = InchesToDots(settings.GetValue(bxPrintTopMargin, 0), metrics.dpiY);
  printable.right = metrics.pageWidth - InchesToDots(settings.GetValue(bxPrintRightMargin, 0), metrics.dpiX);
  printable.bottom = metrics.pageHeight - InchesToDots(settings.GetValue(bxPrintBottomMargin, 0), metrics.dpiY);
  // The margins so far are counted from the paper's edge; this moves them to the DC's origin. At
  // 600 dpi a margin of 65536 gives 600 dots, and with an offset of 150 printing starts at 450.
  OffsetRect(&printable, -metrics.offsetX, -metrics.offsetY);
  layout.body = printable;
  // 14 and 16 points: the body gives up two points more than the band takes, and these stay blank
  // between them. At 300 dpi that is 58 and 66 dots.
  const LONG band = 14 * metrics.dpiY / 72;
  const LONG allowance = 16 * metrics.dpiY / 72;
  if (settings.GetValue(bxPrintHeader, 0) != 0) {
    layout.header = printable;
    layout.header.bottom = printable.top + band;
    layout.body.top += allowance;
  }
  if (settings.GetValue(bxPrintFooter, 0) != 0) {
    layout.footer = printable;
    layout.footer.top = printable.bottom - band;
    layout.body.bottom -= allowance;
  }
  return layout;
}

bxPrintGrid PrintGridFor(int perPage) {
  switch (perPage) {
    case 2: return {1, 2};
    case 3: return {1, 3};
    case 4: return {2, 2};
    case 5: return {1, 5};
    case 6: return {2, 3};
    default: return {1, 1};
  }
}

RECT PrintCellRect(const RECT& area, int k, int n, BOOL portrait, int dpiX, int dpiY) {
  const bxPrintGrid grid = PrintGridFor(n);
  LONG width = area.right - area.left;
  LONG height = area.bottom - area.top;
  LONG gapX = 4 * dpiX / 72;
  LONG gapY = 4 * dpiY / 72;
  if (!portrait) {
    // The grid turns with the paper; items keep their reading order.
    std::swap(width, height);
    std::swap(gapX, gapY);
    // In landscape the grid is worked out on its side, so k is renumbered to run across the paper
    // first. With six items, k 1 becomes 2, column 0 and row 1, which the later swap turns into
    // the second cell of the top row.
    if (n == 4) k = k / 2 + (k % 2) * 2;
    if (n == 6) k = k / 3 + (k % 3) * 2;
  }
  // The cells fill the body: a gap between two columns or two rows only.
  LONG w = (width - (grid.columns - 1) * gapX) / grid.columns;
  LONG h = (height - (grid.rows - 1) * gapY) / grid.rows;
  LONG x = (k % grid.columns) * (gapX + w);
  LONG y = (k / grid.columns) * (gapY + h);
  if (!portrait) {
    std::swap(x, y);
    std::swap(w, h);
  }
  RECT cell{x, y, x + w, y + h};
  OffsetRect(&cell, area.left, area.top);
  RECT clipped{};
  IntersectRect(&clipped, &cell, &area);
  return clipped;
}
