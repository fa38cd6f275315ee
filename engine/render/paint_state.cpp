#include "render/paint_state.h"

#include "render/draw_state.h"

gfxPaintModes& gfxPaintState() {
  static gfxPaintModes modes;
  return modes;
}

void gfxSetFillColor(const qxColor& colour) { gfxState().fill = colour; }

void gfxSetLineColor(const qxColor& colour) { gfxState().line = colour; }

void gfxResetDrawState() {
  gfxSetLineColor({0, 0, 0, 0});
  gfxSetFillColor({255, 255, 255, 0});
  gfxState().lineMode = 0;
  gfxSetDrawMode(13);
  gfxSetPenSize(1, 1);
}
