// Painting of one grid pane: headers, dotted grid lines, cell texts, the
// plot range's frame, the active cell's frame and the inverted selection.
#pragma once

#include <platform/gdi.h>

#include "document/spread_doc.h"
#include "view/grid_geometry.h"

// Drawing objects shared by every pane; owned by the application.
struct bxGridPaintObjects {
  HFONT headerFont = 0;
  HFONT cellFont = 0;
  HPEN rangePen = 0;
};

// Paints the pane onto dc; only the active view of the frame draws the
// active cell's frame.
void dshPaintGrid(HDC dc, const bxGridPane& pane, bxCSpreadsheetDoc& sheet, const bxGridPaintObjects& objects,
                  bool activeFrame);
// The active cell's frame, black to draw and white to erase.
void dshDrawActiveFrame(HDC dc, const bxGridPane& pane, bxCSpreadsheetDoc& sheet, bool erase);
