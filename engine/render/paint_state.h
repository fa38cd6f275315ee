// The engine-wide painting modes that sit beside the drawing state, and the
// reset every painter runs before and after an item.
#pragma once

#include "model/records.h"

// What printing asks of the painters; picture and data fills start on.
struct gfxPrintOptions {
  BOOL noBackground = FALSE;
  BOOL noButtons = FALSE;
  BOOL noInteractive = FALSE;
  BOOL noPrintedSlides = FALSE;
  BOOL noRulesAndNotes = FALSE;
  BOOL hasPrintColour = FALSE;
  COLORREF printColour = 0;  // for see-through fills
  BOOL pictureFills = TRUE;
  BOOL dataFills = TRUE;
};

struct gfxPaintModes {
  BOOL shadowMode = FALSE;      // an item's shadow is being painted
  BOOL silhouetteMode = FALSE;  // backgrounds and see-through fills become one colour
  COLORREF silhouetteColour = 0;
  LONG renderToBitmap = 0;      // 1 or 2 while pages are rendered into bitmaps
  BOOL previewDrawing = FALSE;  // a slide preview is being built
  qxScaleRecord documentScale{};  // the presentation's own record while gfxDrawSlide maps a page
  gfxPrintOptions print;
  BOOL pageRectOverride = FALSE;  // a view paint's page rectangle for see-through fills
  RECT pageRect{};
  const qxItem* editedItem = nullptr;  // its placeholder is drawn highlighted
};
gfxPaintModes& gfxPaintState();

// Line colour black, fill colour white, solid lines, copy pen, pen 1 by 1.
void gfxResetDrawState();
void gfxSetFillColor(const qxColor& colour);
void gfxSetLineColor(const qxColor& colour);
