// The engine-wide painting modes and the small drawing-state, region and
// rectangle helpers the painters share.
#include "render/paint_state.h"

#include <platform/gdi.h>

#include <qndul50/dcutil.h>

#include <algorithm>

#include "render/draw_state.h"
#include "render/paint.h"

// The object is built on the first call and shared by every later one, so a mode set through this
// reference stays set until some painter puts it back.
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

BOOL gfxIsRasterDevice(HDC dc) { return dc != 0 && bxIsRasterDC(dc); }
BOOL gfxIsPrinterDevice(HDC dc) { return dc != 0 && bxIsPrinterDC(dc); }

HRGN gfxNewEmptyRegion() { return CreateRectRgn(0, 0, 0, 0); }

void gfxSetRegionRect(HRGN region, const RECT& rect) {
  if (region != 0) SetRectRgn(region, rect.left, rect.top, rect.right, rect.bottom);
}

void gfxOffsetRect(RECT* rect, LONG dx, LONG dy) {
  if (rect != nullptr) OffsetRect(rect, dx, dy);
}

void gfxInsetRect(RECT* rect, LONG dx, LONG dy) {
  if (rect != nullptr) InflateRect(rect, -dx, -dy);
}

// All four edges count as inside, unlike the platform's own PtInRect: (10, 10) lies in {0, 0, 10,
// 10}.
BOOL gfxPointInRect(LONG x, LONG y, const RECT& rect) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

BOOL gfxIntersectRectIncl(const RECT& a, const RECT& b, RECT* out) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Rectangles that only touch still intersect: {0, 0, 10, 10} and {10, 0, 20, 10} give {10, 0,
  // 10, 10}. With {12, 0, 20, 10} as the second, left 12 is past right 10, the corner falls
  // outside the first and the result is FALSE.
  const bool inside = gfxPointInRect(r.left, r.top, a) && gfxPointInRect(r.left, r.top, b) &&
                      gfxPointInRect(r.right, r.bottom, a) && gfxPointInRect(r.right, r.bottom, b);
  // Written last, so out may be one of the two inputs.
  if (out != nullptr) *out = inside ? r : RECT{0, 0, 0, 0};
  return inside ? TRUE : FALSE;
}
