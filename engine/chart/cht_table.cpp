// The table chart: the chart's datasheet cells as a grid of texts, each
// column and row sized in proportion to the datasheet's own.
#include <platform/core.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

// Turns a block of datasheet cells into a frame, grid lines and cell texts added to a group.
// chtRenderTable works out the table's columns and rows, splits the box among them by 16.16 size
// ratios, then asks chtGetCellText for the content at each grid position. That call reads the cell
// through chtGetCellInfo and picks number formatting or plain text. A datasheet handle of 0 is
// refused before a lookup. A nonpositive size or default yields the ratio 0x10000, so such a
// column counts as one standard width.
LONG Ratio(LONG size, LONG standard) { return size <= 0 || standard <= 0 ? 0x10000 : MulDiv(size, 0x10000, standard); }

}  // namespace

extern "C" LONG chtColumnWidthRatio(const chtChart* c, LONG* out, LONG column) {
  if (c == nullptr || c->datasheet == 0 || out == nullptr) return CHT_BAD_ARGUMENT;
  chtDatasheet& sheet = chtDatasheetLibrary();
  *out = Ratio(sheet.GetColumnWidth(c->datasheet, column), sheet.GetDefaultColumnWidth(c->datasheet));
  return CHT_OK;
}

extern "C" LONG chtRowHeightRatio(const chtChart* c, LONG* out, LONG row) {
  if (c == nullptr || c->datasheet == 0 || out == nullptr) return CHT_BAD_ARGUMENT;
  chtDatasheet& sheet = chtDatasheetLibrary();
  *out = Ratio(sheet.GetRowHeight(c->datasheet, row), sheet.GetDefaultRowHeight(c->datasheet));
  return CHT_OK;
}

// Each output is optional, and a null pointer skips its lookup. Callers pass column then row while
// the datasheet takes row then column, so keep the swap when adding a lookup. The value is read
// last: if that fails, the alignment, number flag and text have already been written.
extern "C" LONG chtGetCellInfo(const chtChart* c, LONG column, LONG row, LONG* alignOut, LONG* numericOut, LPSTR textOut,
                               LONG textSize, double* valueOut) {
  if (c == nullptr || c->datasheet == 0) return CHT_BAD_ARGUMENT;
  chtDatasheet& sheet = chtDatasheetLibrary();
  if (alignOut != nullptr) {
    const LONG align = sheet.GetCellAlignment(c->datasheet, row, column);
    *alignOut = align == 3 ? 2 : align == 2 ? 1 : 0;
  }
  if (numericOut != nullptr) *numericOut = sheet.IsCellNumeric(c->datasheet, row, column) ? 1 : 0;
  if (textOut != nullptr && textSize > 0) sheet.GetCellText(c->datasheet, row, column, textOut, textSize);
  if (valueOut != nullptr && sheet.GetCellValue(c->datasheet, row, column, valueOut) == 0) return CHT_BAD_ARGUMENT;
  return CHT_OK;
}

extern "C" LONG chtGetCellText(const chtChart* c, LPSTR buffer, LONG size, LONG column, LONG row, LONG* alignOut) {
  if (c == nullptr || c->datasheet == 0 || buffer == nullptr || alignOut == nullptr || size < 1) return CHT_BAD_ARGUMENT;
  buffer[0] = 0;
  *alignOut = 0;
  // Zero-filled and passed as one byte shorter, so the last byte stays a terminator.
  char text[200] = {};
  LONG numeric = 0;
  double value = 0;
  // A cell whose value cannot be read counts as empty rather than as an error, so the table goes
  // on with the next cell.
  if (chtGetCellInfo(c, column, row, alignOut, &numeric, text, sizeof text - 1, &value) != CHT_OK) {
    buffer[0] = 0;
    return CHT_OK;
  }
  if (numeric) return chtFormatNumber(&c->table.format, value, buffer, size, nullptr);
  const char* shown = text[0] == '\'' ? text + 1 : text;
  const size_t length = std::strlen(shown);
  // The terminator needs a byte too: 10 characters need a size of 11. On this result the buffer
  // still holds the empty string set above.
  if (length >= static_cast<size_t>(size)) return CHT_TOO_LONG;
  std::memcpy(buffer, shown, length + 1);
  return CHT_OK;
}

LONG chtRenderTable(chtChart* c, const chtBox& box, LONG, chtGroup* group) {
  if (group == nullptr) return CHT_OK;
  const chtTableBlock& t = c->table;
  int32_t w[4] = {box.x0, box.y0, box.x1, box.y1};
  if (t.frame) {
    auto margins = c->owner != nullptr ? c->owner->operations.extraMargins : nullptr;
    LONG dx = 0, dy = 0;
    if (margins != nullptr && margins(c, 0x1000005u, &dx, &dy) != 0) {
      // The sign picks the side: a negative margin moves the left or top edge inwards, a positive
      // one the right or bottom edge. With dx = -300, w[0] grows by 300.
      if (dx < 0) w[0] -= dx; else w[2] -= dx;
      if (dy < 0) w[1] -= dy; else w[3] -= dy;
    }
    chtRect* frame = nullptr;
    if (LONG r = chtMake(&frame, c, 0x1000005u)) return r;
    frame->SetBounds(w[0], w[1], w[2], w[3]);
    frame->id = 0x1000005u;
    group->Add(frame, true);
    // The grid lies inside the frame, so this inset follows SetBounds; without a frame the grid
    // takes the whole box.
    chtInsetRect(w, t.pairA[0], t.pairA[1]);
  }
  const bool transpose = c->transpose != 0;
  // Transposing swaps the roles of the label flags: labels in the sheet's first row become the
  // table's first column.
  const bool labelColumn = transpose ? c->labelsInFirstRow : c->labelsInFirstColumn;
  const bool labelRow = transpose ? c->labelsInFirstColumn : c->labelsInFirstRow;
  const LONG columns = c->seriesCount + (labelColumn ? 1 : 0);
  const LONG rows = c->pointCount + (labelRow ? 1 : 0);
  if (columns < 1 || rows < 1) return CHT_OK;
  const LONG firstColumn = c->plotRange[0] - (c->labelsInFirstColumn ? 1 : 0);
  const LONG firstRow = c->plotRange[1] - (labelRow && c->labelsInFirstRow ? 1 : 0);
  // The datasheet column and row of table cell (i, j).
  auto sheetCell = [&](LONG i, LONG j) {
    return transpose ? std::pair<LONG, LONG>{firstColumn + j, firstRow + i} : std::pair<LONG, LONG>{firstColumn + i, firstRow + j};
  };
  // Fills `out` with count + 1 edges. Positions come from the running sum of the ratios, not from
  // adding up rounded widths, so rounding errors do not pile up and the last edge lands on `to`.
  // From 0 to 400 with ratios of 1, 2 and 1 the edges are 0, 100, 300 and 400.
  auto edges = [&](LONG count, bool across, LONG from, LONG to, std::vector<LONG>& out) -> LONG {
    std::vector<LONG> ratios;
    LONG total = 0;
    for (LONG k = 0; k < count; ++k) {
      const auto [column, row] = across ? sheetCell(k, 0) : sheetCell(0, k);
      LONG ratio = 0;
      // A table column follows a sheet column's width, or a sheet row's height once the table is
      // transposed.
      const bool widthOf = across != transpose;
      if (LONG r = widthOf ? chtColumnWidthRatio(c, &ratio, column) : chtRowHeightRatio(c, &ratio, row)) return r;
      ratios.push_back(ratio);
      total += ratio;
    }
    LONG sum = 0;
    out.push_back(from);
    for (LONG ratio : ratios) out.push_back(from + MulDiv(to - from, sum += ratio, total));
    return CHT_OK;
  };
  std::vector<LONG> xs, ys;
  if (LONG r = edges(columns, true, w[0], w[2], xs)) return r;
  if (LONG r = edges(rows, false, w[1], w[3], ys)) return r;
  auto addLine = [&](uint32_t id, LONG ax, LONG ay, LONG bx, LONG by) -> LONG {
    chtPolyline* line = nullptr;
    if (LONG r = chtMake(&line, c, id, 2L, false)) return r;
    line->SetPoint(0, ax, ay);
    line->SetPoint(1, bx, by);
    line->id = id;
    group->Add(line, true);
    return CHT_OK;
  };
  if (t.columnLines || t.labelColumnLine)
    for (LONG i = 0; i <= columns; ++i) {
      // The line at index 1 parts the labels from the data and obeys its own switch; the others,
      // outer borders included, obey columnLines.
      const bool label = labelColumn && i == 1;
      if (label ? !t.labelColumnLine : !t.columnLines) continue;
      if (LONG r = addLine(label ? 0x1000003u : 0x1000004u, xs[static_cast<size_t>(i)], w[1], xs[static_cast<size_t>(i)], w[3])) return r;
    }
  if (t.rowLines || t.labelRowLine)
    for (LONG j = 0; j <= rows; ++j) {
      const bool label = labelRow && j == 1;
      if (label ? !t.labelRowLine : !t.rowLines) continue;
      if (LONG r = addLine(label ? 0x1000001u : 0x1000002u, w[0], ys[static_cast<size_t>(j)], w[2], ys[static_cast<size_t>(j)])) return r;
    }
  for (LONG i = 0; i < columns; ++i)
    for (LONG j = 0; j < rows; ++j) {
      const auto [column, row] = sheetCell(i, j);
      char text[256];
      LONG align = 0;
      if (LONG r = chtGetCellText(c, text, sizeof text, column, row, &align)) return r;
      if (text[0] == 0) continue;
      // The corner cell belongs to both label strips; the row is tested first and wins.
      const uint32_t id = labelRow && j == 0 ? 0x10000002u : labelColumn && i == 0 ? 0x10000001u : 0x10000003u;
      chtText* cell = nullptr;
      if (LONG r = chtMake(&cell, c, id)) return r;
      const size_t ii = static_cast<size_t>(i), jj = static_cast<size_t>(j);
      cell->SetBounds(xs[ii], ys[jj], xs[ii + 1], ys[jj + 1]);
      cell->Inset(t.pairB[0], t.pairB[1]);
      cell->text = text;
      cell->useBounds = 1;
      cell->anchorCode = static_cast<uint8_t>(align == 1 ? 9 : align == 2 ? 10 : 8);
      group->Add(cell, true);
    }
  return CHT_OK;
}
