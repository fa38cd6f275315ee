// What the grid view's mouse and keys do to the sheet: hit testing,
// resizing columns and rows, selecting cells, whole columns and rows,
// keyboard moves, and the characters typed into a new edit.
#pragma once

#include <platform/types.h>

#include "document/spread_doc.h"
#include "view/grid_geometry.h"

#include <cstdint>
#include <functional>
#include <string>

// (left, top, right, bottom) of two cells; true when more than one cell.
bool dshSpanCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2, bxCellRect& out);
// A rectangle from outside: refused unless it lies in the sheet; corners put in order.
bool dshCheckCellRange(bxCellRect& rect);

enum class bxHitZone { Inside = 0, ColumnBorder = 1, RowBorder = 2 };
struct bxGridHit {
  int32_t column = -1;
  int32_t row = -1;
  bxHitZone zone = bxHitZone::Inside;
};
bxGridHit dshHitTest(const bxGridPane& pane, const bxCSpreadLayout& layout, POINT point);

enum class bxTrackMode { None = 0, ColumnResize = 1, RowResize = 2, Columns = 3, Rows = 4, Cells = 5 };

// The running mouse operation of one pane. Resize lines are drawn in
// exclusive-or mode through the callback, so drawing one twice erases it.
class bxCGridTracker {
 public:
  using XorLine = std::function<void(LONG position, bool vertical)>;

  bxCGridTracker(bxCSpreadsheetDoc& sheet, XorLine xorLine) : sheet_(sheet), xorLine_(std::move(xorLine)) {}

  void ButtonDown(const bxGridPane& pane, POINT point, bool shift);
  void Move(const bxGridPane& pane, POINT point);
  void ButtonUp(const bxGridPane& pane, POINT point);
  // Abandons the operation: a resize erases its line and keeps the old
  // size and the selection; a selection falls back to the anchor cell.
  void Escape();

  bxTrackMode Mode() const { return mode_; }
  int32_t AnchorColumn() const { return anchorColumn_; }
  int32_t AnchorRow() const { return anchorRow_; }

 private:
  void Select(const bxGridHit& hit, bxTrackMode mode);

  bxCSpreadsheetDoc& sheet_;
  XorLine xorLine_;
  bxTrackMode mode_ = bxTrackMode::None;
  int32_t trackColumn_ = 0;
  int32_t trackRow_ = 0;
  int32_t anchorColumn_ = 0;
  int32_t anchorRow_ = 0;
  LONG startPixel_ = 0;  // where a resize drag began
  LONG linePixel_ = 0;   // where its line is drawn
};

// Virtual keys the grid answers.
enum class bxGridKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Tab };

// A key in the grid: moves or extends the selection, or moves the active
// cell inside a multi-cell selection (Tab). anchor is the moving corner;
// visible is the pane's visible range. Returns the cell to make visible.
POINT dshGridKey(bxCSpreadsheetDoc& sheet, bxGridKey key, bool shift, bool ctrl, const bxVisibleRange& visible,
                 int32_t& anchorColumn, int32_t& anchorRow);

// Which context menu items go: the column items when whole rows are
// selected, the row items when whole columns are.
struct bxContextMenuItems {
  bool columnItems = true;
  bool rowItems = true;
};
bxContextMenuItems dshContextMenuItems(const bxCellRect& selection);

// Characters that start an edit: every one but Tab, Enter, Escape and
// Backspace. All waiting characters are kept, however many there are.
bool dshStartsEdit(char ch);
std::string dshGatherTyped(char first, const std::function<bool(char&)>& nextWaiting);
