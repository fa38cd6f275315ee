// The engine's one drawing state: the current DC, colours, mode bytes, pen
// size and drawing mode through which every painter draws.
#pragma once

#include "model/records.h"

struct gfxDrawState {
  HWND window = 0;
  HDC dc = 0;
  qxColor line{};
  qxColor fill{};
  BYTE blockMode = 0;
  BYTE fillMode = 0;
  BYTE lineMode = 0;
  LONG penWidth = 1;
  LONG penHeight = 1;
  LONG drawMode = 13;
  DWORD blockRop = 0x00F00021;
  BOOL nestedDrawing = FALSE;  // an item is being painted as another's fill
};
gfxDrawState& gfxState();

HDC gfxSetCurrentDC(HDC dc);
void gfxGetCurrentDC(HDC* dc);
// Returns the previous mode; a negative mode only asks.
LONG gfxSetDrawMode(LONG mode);
void gfxResetDrawMode();
LONG gfxSetPenSize(LONG width, LONG height);

// Primitives on the current DC; while an outline records they add points instead.
void gfxMoveTo(LONG x, LONG y);
void gfxLineTo(LONG x, LONG y);
void gfxFillRect(const RECT& rect);
void gfxFrameRect(const RECT& rect);
void gfxPenFrameRect(const RECT& rect);
void gfxFrameEllipse(const RECT& rect);
void gfxFillEllipse(const RECT& rect);
void gfxFrameRoundRect(const RECT& rect, LONG cornerWidth, LONG cornerHeight);
void gfxFillRoundRect(const RECT& rect, LONG cornerWidth, LONG cornerHeight);
void gfxFrameArc(const RECT& rect, LONG start, LONG end);
void gfxFillArc(const RECT& rect, LONG start, LONG end);
struct qxShapeOutline;
void gfxFrameOutline(const qxShapeOutline* outline);
// Lines of a pen width x height: wide or oblong pens (and PostScript
// printers) fill each segment's hull of the pen rectangles; square pens of
// 1 or 2 draw a polyline, patterned ones between two XORs of the pattern.
void gfxThickPolyline(HDC dc, const POINT* points, int count, LONG width, LONG height);
void gfxFillOutline(const qxShapeOutline* outline);
