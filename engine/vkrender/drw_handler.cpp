// The kind-13 operations: each call reads one drawing from the stream into
// fresh pages, paints or measures it, frees it and puts the stream back.
#include "vkrender/drw_handler.h"

#include <qndul50/dcutil.h>
#include <qndul50/streams.h>

#include "vkrender/drw_file.h"
#include "vkrender/drw_fonts.h"
#include "vkrender/drw_paint.h"
#include "vkrender/drw_postscript.h"

namespace {

// Reads the drawing at the stream's position into the default page table;
// 1 on success. The caller's Finish puts everything back.
bool Load(LONG stream) {
  drwResetColorList();
  drwCreateDefaultPages();
  drwState().unitsPerPixel = 1;
  return drwReadDrawing(drwCurrentList(), stream) == 1;
}

void Finish(LONG stream, LONG position) {
  drwFreePages();
  drwState().colors.clear();
  bxSetPos(stream, position, 0);
  while (drwLzssAttached(stream)) drwReleaseLzss(stream);
}

}  // namespace

LONG drwDrawDrawing(HDC dc, const RECT* clip, const RECT* dest, LONG stream, BOOL outline, LONG outputType) {
  if (clip == nullptr || dest == nullptr) return -1;
  LONG position = bxGetPos(stream);
  if (position < 0) return -1;
  drwRenderState& render = drwRender();
  render.output = outputType == 1 ? kOutputPrinter : outputType == 2 ? kOutputPostScript : kOutputRaster;
  render.outline = outline && render.output == kOutputRaster;
  render.printer = render.output != kOutputRaster;
  render.palette = bxIs256PaletteDC(dc) != 0;
  render.depth = bxBitDepthDC(dc);
  LONG result = 0;
  if (!Load(stream)) {
    result = 1;
  } else if (drwSetMapping(*dest, drwDrawingExtent())) {
    drwRect clipUnits = drwRectToUnits(*clip);
    HGDIOBJ oldPen = 0, oldBrush = 0;
    if (render.outline) {
      oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    }
    drwDocumentState& state = drwState();
    if (!state.pages.empty()) state.pages[0].currentLayer = 0;
    if (render.output == kOutputPostScript) drwBeginPostScript(dc);
    if (state.currentPage < state.pages.size()) {
      auto& layers = state.pages[state.currentPage].layers;
      for (size_t i = layers.size(); i-- > 0;) drwPaintLayer(dc, layers[i].list, clipUnits, true);
    }
    if (render.output == kOutputPostScript) drwEndPostScript(dc);
    if (oldPen != 0) SelectObject(dc, oldPen);
    if (oldBrush != 0) SelectObject(dc, oldBrush);
  }
  Finish(stream, position);
  return result;
}

LONG drwGetDrawingBounds(LONG stream, LONG* left, LONG* top, LONG* right, LONG* bottom) {
  LONG position = bxGetPos(stream);
  if (position < 0) return -1;
  LONG result = 1;
  if (Load(stream)) {
    drwRect extent = drwDrawingExtent();
    if (left != nullptr) *left = extent.left;
    if (top != nullptr) *top = extent.top;
    if (right != nullptr) *right = extent.right;
    if (bottom != nullptr) *bottom = extent.bottom;
    result = 0;
  }
  Finish(stream, position);
  return result;
}

LONG drwLoadFontListOp(HGLOBAL block) {
  drwState().currentPage = 0;
  return drwLoadFontList(block);
}

void drwUnloadFontListOp() { drwUnloadFontList(); }

LONG drwBuildFontListOp(LONG, HGLOBAL* out) {
  drwBuildFontList(out);
  return 1;
}

drwHandlerTable drwGetHandlerTable() {
  return {144, 13, 0, drwDrawDrawing, drwLoadFontListOp, drwUnloadFontListOp, drwBuildFontListOp, drwGetDrawingBounds};
}
