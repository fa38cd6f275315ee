// Painting of the grid view.
#include "view/grid_paint.h"

#include <platform/user.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Left or top edges of the visible columns or rows, one past the last too.
template <typename SizeOf>
std::vector<LONG> Edges(int32_t first, int32_t last, LONG start, SizeOf sizeOf) {
  // Each item takes two neighbouring entries: item i runs from edges[i - first] to edges[i - first
  // + 1]. With start 40 and sizes 60 and 80 the result is 40, 100, 180. When last is below first,
  // only start is returned.
  std::vector<LONG> edges{start};
  for (int32_t i = first; i <= last; ++i) edges.push_back(edges.back() + sizeOf(i));
  return edges;
}

// LineTo leaves its end pixel undrawn but moves the pen position there, so a following LineTo can
// carry the line round a corner without a gap.
void Line(HDC dc, LONG x0, LONG y0, LONG x1, LONG y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// White top and left edges, a black and a shadow line inside the bottom
// and right edges.
void RaisedButton(HDC dc, const RECT& r, HPEN shadow) {
  const HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
  Line(dc, r.left, r.bottom - 1, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // Starts on the pixel where the white line began, so the bottom-left corner turns black.
  Line(dc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
  // The end lies one pixel above the button because LineTo omits its last pixel; the top-right
  // pixel is thus still painted black.
  LineTo(dc, r.right - 1, r.top - 1);
  SelectObject(dc, shadow);
  Line(dc, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2);
  // Stops short of r.top, which leaves the white top edge whole.
  LineTo(dc, r.right - 2, r.top);
  SelectObject(dc, old);
}

// The rectangle is taken by value because DrawTextA wants a writable one. Text wholly outside the
// clipping region is skipped.
void CenteredText(HDC dc, const std::string& text, RECT r) {
  if (RectVisible(dc, &r))
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

// State for one paint call. The edges are worked out once in the constructor and reused for each
// cell, so the pane and the layout must not change while the object lives. It keeps references to
// both and owns neither.
class PaintState {
 public:
  PaintState(HDC dc, const bxGridPane& pane, bxCSpreadsheetDoc& sheet)
      : dc_(dc), pane_(pane), sheet_(sheet), layout_(sheet.m_layout),
        area_(dshDataArea(pane, layout_)), visible_(dshVisibleRange(pane, layout_)) {
    columns_ = Edges(visible_.firstColumn, visible_.lastColumn, area_.left,
                     [&](int32_t c) { return layout_.GetColumnWidth(c); });
    rows_ = Edges(visible_.firstRow, visible_.lastRow, area_.top, [&](int32_t r) { return layout_.GetRowHeight(r); });
  }

  void Headers(HFONT font) {
    const HGDIOBJ oldFont = SelectObject(dc_, font);
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkMode(dc_, TRANSPARENT);
    const RECT& client = pane_.client;
    if (pane_.headers.rowHeader && pane_.headers.columnHeader) {
      const RECT corner{client.left, client.top, area_.left, area_.top};
      FillRect(dc_, &corner, face);
      RaisedButton(dc_, corner, shadow);
    }
    if (pane_.headers.columnHeader) {
      const RECT strip{area_.left, client.top, client.right, area_.top};
      FillRect(dc_, &strip, face);
      LONG left = area_.left;
      // Runs on pane pixels, not on the stored edges. The last header keeps its full width even
      // where it passes the client edge, so its letters stay centred on the true column and are
      // clipped. The second test ends the strip at the sheet's last column in a wide pane.
      for (int32_t c = pane_.firstVisibleColumn; left < client.right && c <= kDshLastColumn; ++c) {
        const RECT cell{left, client.top, left + layout_.GetColumnWidth(c), area_.top};
        RaisedButton(dc_, cell, shadow);
        // Columns count from 0 inside the program and from 1 in the labels, so column 0 asks for
        // the letters of 1.
        CenteredText(dc_, dshColumnLetters(c + 1), {cell.left, cell.top + 1, cell.right, cell.bottom - 2});
        left = cell.right;
      }
    }
    if (pane_.headers.rowHeader) {
      const RECT strip{client.left, area_.top, area_.left, client.bottom};
      FillRect(dc_, &strip, face);
      LONG top = area_.top;
      for (int32_t r = pane_.firstVisibleRow; top < client.bottom && r <= kDshLastRow; ++r) {
        const RECT cell{client.left, top, area_.left, top + layout_.GetRowHeight(r)};
        RaisedButton(dc_, cell, shadow);
        CenteredText(dc_, std::to_string(r + 1), {cell.left + 1, cell.top, cell.right - 2, cell.bottom});
        top = cell.bottom;
      }
    }
    // Drawn before Cells runs, so that texts and the plot frame lie on top of the dotted lines.
    GridLines();
    // RaisedButton has put the former pen back each time, so the shadow pen is no longer selected
    // here and can be deleted.
    DeleteObject(shadow);
    DeleteObject(face);
    SelectObject(dc_, oldFont);
  }

  void Cells(HFONT font, HPEN rangePen) {
    const HGDIOBJ oldFont = SelectObject(dc_, font);
    // This pen stays selected through the whole loop; PlotFrame draws with it and selects none of
    // its own.
    const HGDIOBJ oldPen = SelectObject(dc_, rangePen);
    SetBkMode(dc_, TRANSPARENT);
    const bxCellRect& plot = sheet_.m_rcPlotRange;
    for (int32_t r = visible_.firstRow; r <= visible_.lastRow; ++r) {
      for (int32_t c = visible_.firstColumn; c <= visible_.lastColumn; ++c) {
        const RECT cell = CellRect(c, r);
        if (!RectVisible(dc_, &cell)) continue;
        if (const bxCellRecord* record = sheet_.m_cells.FindCell(r, c); record && !record->text.empty()) {
          // One leading apostrophe is stored with the text but not shown: '007 appears as 007. The
          // view points into the record, so nothing is copied.
          const std::string_view text = record->text[0] == '\'' ? std::string_view(record->text).substr(1)
                                                                : std::string_view(record->text);
          RECT inner{cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3};
          const int32_t alignment = layout_.GetAlignment(r, c);
          // An alignment that is neither right nor centre falls back to left.
          const UINT horizontal = alignment == kDshAlignRight ? DT_RIGHT : alignment == kDshAlignCenter ? DT_CENTER : DT_LEFT;
          SetTextColor(dc_, record->linkNumber != 0 ? RGB(0, 0, 255) : RGB(0, 0, 0));
          DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &inner, horizontal | DT_SINGLELINE | DT_VCENTER);
        }
        // Outside the text test on purpose of order: empty cells carry their part of the plot
        // frame too.
        PlotFrame(plot, cell, c, r);
      }
    }
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldFont);
  }

  // The cell must lie in the visible range, since the indexes are not checked; the extra edge from
  // Edges makes c + 1 and r + 1 valid for the last one. Right and bottom are cut at the data area,
  // so right-aligned text in a partly shown last column sits against the pane's edge.
  RECT CellRect(int32_t column, int32_t row) const {
    const size_t c = static_cast<size_t>(column - visible_.firstColumn);
    const size_t r = static_cast<size_t>(row - visible_.firstRow);
    return {columns_[c], rows_[r], std::min(columns_[c + 1], area_.right), std::min(rows_[r + 1], area_.bottom)};
  }

 private:
  // A checkerboard of single pixels gives the dotted lines. It is laid once
  // into a two-pixel strip of each direction, and every line is copied
  // from the strip at the offset that keeps the checkerboard's phase.
  void GridLines() {
    // Scan lines of a one-bit bitmap are padded to 16 bits, so eight rows take sixteen bytes.
    const std::array<uint8_t, 16> bits{0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits.data());
    const HBRUSH dots = pattern ? CreatePatternBrush(pattern) : 0;
    const RECT& client = pane_.client;
    // The copies below start at offset 0 or 1 in the strip, so it must be longer than the line
    // itself. The lower bound of 0 covers a pane smaller than its headers.
    const int width = std::max<LONG>(client.right - area_.left, 0) + 2;
    const int height = std::max<LONG>(client.bottom - area_.top, 0) + 2;
    // Each object is made only if the one before it exists. After a failure the grid lines are
    // left out and the cleanup deletes what was made.
    const HDC strips = dots ? CreateCompatibleDC(dc_) : 0;
    // Made compatible with dc_ and not with strips: a new memory context holds a one-bit bitmap
    // and would give a monochrome strip.
    const HBITMAP across = strips ? CreateCompatibleBitmap(dc_, width, 2) : 0;
    const HBITMAP down = strips ? CreateCompatibleBitmap(dc_, 2, height) : 0;
    if (across && down) {
      const HGDIOBJ oldBitmap = SelectObject(strips, across);
      const HGDIOBJ oldBrush = SelectObject(strips, dots);
      // A one-bit pattern brush takes its two colours from the context's text and background
      // colours, so both are set before PatBlt.
      SetTextColor(strips, RGB(255, 255, 255));
      SetBkColor(strips, RGB(0, 0, 0));
      PatBlt(strips, 0, 0, width, 2, PATCOPY);
      LONG y = area_.top;
      for (int32_t r = pane_.firstVisibleRow; y < client.bottom && r <= kDshLastRow; ++r) {
        y += layout_.GetRowHeight(r);
        // The line is the last pixel row of its sheet row. The source offsets keep the parity of
        // the target: with area_.left 41 and y - 1 = 60 the copy starts at strip pixel (1, 0).
        // Lines therefore meet in phase wherever the pane is scrolled.
        BitBlt(dc_, area_.left, y - 1, client.right - area_.left, 1, strips, area_.left & 1, (y - 1) & 1, SRCCOPY);
      }
      SelectObject(strips, down);
      PatBlt(strips, 0, 0, 2, height, PATCOPY);
      LONG x = area_.left;
      for (int32_t c = pane_.firstVisibleColumn; x < client.right && c <= kDshLastColumn; ++c) {
        x += layout_.GetColumnWidth(c);
        BitBlt(dc_, x - 1, area_.top, 1, client.bottom - area_.top, strips, (x - 1) & 1, area_.top & 1, SRCCOPY);
      }
      // Brush and bitmap must be out of the memory context before the loop below deletes them.
      SelectObject(strips, oldBrush);
      SelectObject(strips, oldBitmap);
    }
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(down), static_cast<HGDIOBJ>(across), static_cast<HGDIOBJ>(dots),
                           static_cast<HGDIOBJ>(pattern)})
      if (object) DeleteObject(object);
    if (strips) DeleteDC(strips);
  }

  // The sides of the plot range passing through one cell; broken between
  // neighbouring cells.
  void PlotFrame(const bxCellRect& plot, const RECT& cell, int32_t c, int32_t r) {
    // For a cell from 0 to 60 the sides lie at 2 and 57, and the next cell's frame starts at 62,
    // which makes the break. A range of one cell passes all four tests and gets a closed frame.
    const LONG left = cell.left + 2, top = cell.top + 2, right = cell.right - 3, bottom = cell.bottom - 3;
    const bool inRows = r >= plot.top && r <= plot.bottom;
    const bool inColumns = c >= plot.left && c <= plot.right;
    if (inRows && c == plot.left) Line(dc_, left, top, left, bottom);
    if (inRows && c == plot.right) Line(dc_, right, top, right, bottom);
    if (inColumns && r == plot.top) Line(dc_, left, top, right, top);
    if (inColumns && r == plot.bottom) Line(dc_, left, bottom, right, bottom);
  }

  HDC dc_;
  const bxGridPane& pane_;
  bxCSpreadsheetDoc& sheet_;
  // Must stay declared before area_ and visible_, whose initialisers read it.
  bxCSpreadLayout& layout_;
  RECT area_;
  bxVisibleRange visible_;
  std::vector<LONG> columns_;
  std::vector<LONG> rows_;
};

}  // namespace

// Draws nothing when dshCellRect gives no rectangle. The frame is inset by one pixel, so it never
// touches the cell's last pixel row and column, where the dotted lines run; erasing in white
// leaves them intact.
void dshDrawActiveFrame(HDC dc, const bxGridPane& pane, bxCSpreadsheetDoc& sheet, bool erase) {
  const auto cell = dshCellRect(pane, sheet.m_layout, sheet.m_nActiveCol, sheet.m_nActiveRow);
  if (!cell) return;
  const RECT inner{cell->left + 1, cell->top + 1, cell->right - 1, cell->bottom - 1};
  FrameRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(erase ? WHITE_BRUSH : BLACK_BRUSH)));
}

void dshPaintGrid(HDC dc, const bxGridPane& pane, bxCSpreadsheetDoc& sheet, const bxGridPaintObjects& objects,
                  bool activeFrame) {
  FillRect(dc, &pane.client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PaintState state(dc, pane, sheet);
  state.Headers(objects.headerFont);
  state.Cells(objects.cellFont, objects.rangePen);
  if (activeFrame) dshDrawActiveFrame(dc, pane, sheet, false);
  // Inversion comes last because it flips whatever is already painted, the active frame included.
  // A selection of one cell is not inverted; only the frame marks it.
  const bxCellRect& s = sheet.m_rcSelection;
  if (s.left != s.right || s.top != s.bottom)
    if (const auto rect = dshRangeRect(pane, sheet.m_layout, s)) InvertRect(dc, &*rect);
}
