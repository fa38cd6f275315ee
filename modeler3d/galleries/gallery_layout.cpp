/*
 * Computes the ring of cells and the preview hole from the cell size and client width.
 */
#include "galleries/gallery_layout.h"

#include <algorithm>

int GalleryGrid::Margin() const { return std::max(0, (clientWidth - 4 * cellWidth) / 2); }

RECT GalleryGrid::CellRect(int cell) const {
  const int x0 = Margin();
  int x = 0, y = 0;
  if (cell < 4) {
    x = x0 + cellWidth * cell;
  } else if (cell < 8) {
    // Cell 7 gives 7 % 2 = 1, the right column, and (7 - 4) / 2 + 1 = 2, the third row.
    x = x0 + 3 * cellWidth * (cell % 2);
    y = cellHeight * ((cell - 4) / 2 + 1);
  } else {
    x = x0 + cellWidth * (cell % 4);
    y = cellHeight * ((cell - 8) / 4 + 3);
  }
  return {x, y, x + cellWidth, y + cellHeight};
}

RECT GalleryGrid::PreviewArea() const {
  RECT area;
  area.left = Margin() + cellWidth;
  area.top = cellHeight;
  area.right = area.left + 2 * cellWidth - 1;
  // Cells of 93 x 70 at margin 0 give an area from 93, 70 to 278, 209.
  area.bottom = area.top + 3 * (area.right - area.left) / 4 + 1;
  return area;
}

RECT GalleryGrid::PreviewRect() const {
  const RECT area = PreviewArea();
  // A 93-pixel cell gives m = 9, which sets the preview at 102, 77 to 270, 203.
  const int m = static_cast<int>(cellWidth * 0.1);
  RECT r;
  r.left = area.left + m;
  r.top = area.top + (m - 2);
  r.right = area.right + (1 - m);
  r.bottom = r.top + 3 * (r.right - r.left) / 4;
  return r;
}
