/*
 * Keeps the one drawing state that painters share, with small calls to change it or draw through
 * it. Setting the DC or the mode hands back the previous value for the caller to restore. Moves
 * and lines become outline points while recording is on.
 */
#include "render/draw_state.h"

#include <platform/gdi.h>

#include "render/outline.h"

gfxDrawState& gfxState() {
  static gfxDrawState state;
  return state;
}

HDC gfxSetCurrentDC(HDC dc) {
  HDC previous = gfxState().dc;
  gfxState().dc = dc;
  return previous;
}

void gfxGetCurrentDC(HDC* dc) {
  if (dc != nullptr) *dc = gfxState().dc;
}

LONG gfxSetDrawMode(LONG mode) {
  gfxDrawState& s = gfxState();
  const LONG previous = s.drawMode;
  if (mode < 0) return previous;
  // blockRop changes together with drawMode; a mode without a case of its own gets the same code
  // as mode 13.
  s.drawMode = mode;
  switch (mode) {
    case 1: s.blockRop = 0x00000042; break;
    case 6: s.blockRop = 0x005A0049; break;
    case 15: s.blockRop = 0x00FB0A09; break;
    case 16: s.blockRop = 0x00FF0062; break;
    default: s.blockRop = 0x00F00021; break;
  }
  return previous;
}

void gfxResetDrawMode() { gfxSetDrawMode(13); }

LONG gfxSetPenSize(LONG width, LONG height) {
  gfxState().penWidth = width;
  gfxState().penHeight = height;
  return height;
}

void gfxMoveTo(LONG x, LONG y) {
  if (gfxRecordingMode() != kRecordOff) {
    gfxRecordPoint(x, y, nullptr);
    return;
  }
  if (gfxState().dc != 0) MoveToEx(gfxState().dc, x, y, nullptr);
}

void gfxLineTo(LONG x, LONG y) {
  if (gfxRecordingMode() != kRecordOff) {
    gfxRecordPoint(x, y, nullptr);
    return;
  }
  if (gfxState().dc != 0) LineTo(gfxState().dc, x, y);
}
