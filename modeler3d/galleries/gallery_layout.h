// Where a gallery puts its twelve cells and its preview: a ring of cells
// round the 2 x 2 hole of a 4 x 4 grid, centred in the client width, with a
// 4:3 preview area in the hole and the preview window inside it.
#pragma once

#include <platform/rect.h>

struct GalleryGrid {
  int cellWidth = 0;
  int cellHeight = 0;
  int clientWidth = 0;

  // The left margin that centres four cells, never negative.
  int Margin() const;
  // Cells 0-3 the top row, 4 and 6 left and 5 and 7 right of the hole,
  // 8-11 the bottom row.
  RECT CellRect(int cell) const;
  // The hole, two cells wide and three quarters as high, inclusive edges.
  RECT PreviewArea() const;
  // The preview window inside the area, set in by a tenth of a cell.
  RECT PreviewRect() const;
};
