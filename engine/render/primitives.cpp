/*
 * Draws rectangles, ellipses, rounded rectangles, arcs and outlines with the modes, colours and
 * pen size that the caller has already put in gfxState. While recording is on, rectangles and
 * outlines hand their points to gfxRecordPoint and leave the DC alone. Otherwise a shape sets up
 * its pen or brush with gfxSetPenState, draws, and gives it back with gfxEndPenState on the same
 * gfxPenState. Thin ellipses on raster devices go straight to GDI; other curved shapes go through
 * gfxDrawBezierShape.
 */
#include <platform/gdi.h>
#include <qndul50/dcutil.h>

#include <algorithm>
#include <span>

#include "render/bezier.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/pen_state.h"

namespace {

bool Recording() { return gfxRecordingMode() != kRecordOff; }

void RecordCorners(const RECT& r) {
  // Five points, the first repeated, so the recorded figure is closed: 0,0 to 10,5 gives (0,0),
  // (10,0), (10,5), (0,5), (0,0).
  for (POINT p : {POINT{r.left, r.top}, POINT{r.right, r.top}, POINT{r.right, r.bottom}, POINT{r.left, r.bottom},
                  POINT{r.left, r.top}}) {
    gfxRecordPoint(p.x, p.y, nullptr);
  }
}

bool IsRaster(HDC dc) { return bxIsRasterDC(dc) != FALSE; }

// One block operation over the rectangle with the brush of the mode byte.
void Block(const RECT& r, BYTE mode) {
  const gfxDrawState& s = gfxState();
  if (s.dc == 0 || r.right <= r.left || r.bottom <= r.top) return;
  gfxPenState state{};
  gfxSetPenState(s.dc, mode, &state, kWantBrush | kSelectBrush);
  // gfxSetPenState reports in the flags whether the mode inverts; if so the brush is combined with
  // the pixels by PATINVERT instead of the current block operation.
  PatBlt(s.dc, r.left, r.top, r.right - r.left, r.bottom - r.top,
         (state.flags & kInvertBlock) != 0 ? PATINVERT : s.blockRop);
  // Has to follow the drawing, since the brush is in use until then.
  gfxEndPenState(&state);
}

// The bars of a frame: on a raster device the brush is chosen and selected
// once for all of them; elsewhere each is its own block, as recorded before.
void Bars(std::span<const RECT> bars, BYTE mode) {
  const gfxDrawState& s = gfxState();
  if (s.dc == 0) return;
  if (!IsRaster(s.dc)) {
    for (const RECT& r : bars) Block(r, mode);
    return;
  }
  const auto empty = [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; };
  // With nothing to paint, no brush is set up at all.
  if (std::all_of(bars.begin(), bars.end(), empty)) return;
  gfxPenState state{};
  gfxSetPenState(s.dc, mode, &state, kWantBrush | kSelectBrush);
  const DWORD rop = (state.flags & kInvertBlock) != 0 ? PATINVERT : s.blockRop;
  for (const RECT& r : bars)
    if (!empty(r)) PatBlt(s.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, rop);
  gfxEndPenState(&state);
}

// Mode 1 takes the fill colour and any other value the line colour; the caller lets only modes 0
// and 1 through.
COLORREF ModeColour() {
  const gfxDrawState& s = gfxState();
  const qxColor& c = s.lineMode == 1 ? s.fill : s.line;
  return RGB(c.red, c.green, c.blue);
}

}  // namespace

void gfxFillRect(const RECT& rect) {
  if (Recording()) {
    RecordCorners(rect);
    return;
  }
  Block(rect, gfxState().blockMode);
}

void gfxFrameRect(const RECT& rect) {
  if (Recording()) {
    RecordCorners(rect);
    return;
  }
  // Paints the whole rectangle, like gfxFillRect but with the line mode; gfxPenFrameRect is the
  // one that draws just the edges.
  Block(rect, gfxState().lineMode);
}

void gfxPenFrameRect(const RECT& rect) {
  if (Recording()) {
    RecordCorners(rect);
    return;
  }
  const gfxDrawState& s = gfxState();
  // The inner edge moves by half the pen rounded down and the outer by half rounded up, so
  // together they make the full pen. With a 3-pixel pen and left = 10, outer is 8 and inner is 11.
  const RECT inner{rect.left + s.penWidth / 2, rect.top + s.penHeight / 2, rect.right - s.penWidth / 2,
                   rect.bottom - s.penHeight / 2};
  const RECT outer{rect.left - (s.penWidth + 1) / 2, rect.top - (s.penHeight + 1) / 2,
                   rect.right + (s.penWidth + 1) / 2, rect.bottom + (s.penHeight + 1) / 2};
  // A pen as thick as the rectangle leaves no hole, so one block covers everything.
  if (s.penWidth >= rect.right - rect.left || s.penHeight >= rect.bottom - rect.top) {
    Block(outer, s.lineMode);
    return;
  }
  // The bars between the grown and the shrunk rectangle.
  const RECT bars[] = {{outer.left, outer.top, outer.right, inner.top},
                       {outer.left, inner.bottom, outer.right, outer.bottom},
                       {outer.left, inner.top, inner.left, inner.bottom},
                       {inner.right, inner.top, outer.right, inner.bottom}};
  // The top and bottom bars take the corners and the side bars run between them, so no pixel is
  // painted twice. With an inverting mode a second pass would undo the first.
  Bars(bars, s.lineMode);
}

void gfxFrameEllipse(const RECT& rect) {
  const gfxDrawState& s = gfxState();
  // GDI's own ellipse serves a one-pixel pen in mode 0 or 1 on a raster device. Anything else,
  // recording included, takes the curve path below.
  if (s.penWidth == 1 && s.penHeight == 1 && s.lineMode <= 1 && !Recording() && s.dc != 0 && IsRaster(s.dc)) {
    HPEN pen = CreatePen(PS_SOLID, 1, ModeColour());
    const HGDIOBJ oldPen = SelectObject(s.dc, pen);
    // The null brush keeps the inside untouched.
    const HGDIOBJ oldBrush = SelectObject(s.dc, GetStockObject(NULL_BRUSH));
    Ellipse(s.dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(s.dc, oldBrush);
    // The created pen must be deselected before it is deleted; the stock brush is not deleted.
    SelectObject(s.dc, oldPen);
    DeleteObject(pen);
    return;
  }
  gfxDrawBezierShape(kBezierEllipse, kBezierFrame, nullptr, rect, 0, 0, nullptr);
}

void gfxFillEllipse(const RECT& rect) {
  const gfxDrawState& s = gfxState();
  if (s.lineMode <= 1 && s.penWidth <= 1 && s.penHeight <= 1 && !Recording() && s.dc != 0 && IsRaster(s.dc)) {
    gfxPenState state{};
    gfxSetPenState(s.dc, s.lineMode, &state, kWantBrush | kSelectBrush);
    const HGDIOBJ oldPen = SelectObject(s.dc, GetStockObject(NULL_PEN));
    // Without a pen GDI draws the ellipse one pixel short on the right and bottom, which the added
    // 1 makes up for.
    Ellipse(s.dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    SelectObject(s.dc, oldPen);
    gfxEndPenState(&state);
    return;
  }
  gfxPenState state{};
  // With no DC the state stays zeroed, and the shape is still passed on so that it can be
  // recorded.
  if (s.dc != 0) gfxSetPenState(s.dc, s.lineMode, &state, kWantBrush | kSelectBrush);
  gfxDrawBezierShape(kBezierEllipse, kBezierFill, nullptr, rect, 0, 0, nullptr);
  gfxEndPenState(&state);
}

void gfxFrameRoundRect(const RECT& rect, LONG w, LONG h) {
  // One pixel or less in either direction draws nothing, and records nothing either.
  if (rect.right - rect.left <= 1 || rect.bottom - rect.top <= 1) return;
  gfxDrawBezierShape(kBezierRoundRect, kBezierFrame, nullptr, rect, w, h, nullptr);
}

void gfxFillRoundRect(const RECT& rect, LONG w, LONG h) {
  if (rect.right - rect.left <= 1 || rect.bottom - rect.top <= 1) return;
  gfxPenState state{};
  if (gfxState().dc != 0) gfxSetPenState(gfxState().dc, gfxState().lineMode, &state, kWantBrush | kSelectBrush);
  gfxDrawBezierShape(kBezierRoundRect, kBezierFill, nullptr, rect, w, h, nullptr);
  gfxEndPenState(&state);
}

void gfxFrameArc(const RECT& rect, LONG start, LONG end) {
  // The two angle arguments go where the rounded rectangle passes its corner width and height.
  gfxDrawBezierShape(kBezierArc, kBezierFrame, nullptr, rect, start, end, nullptr);
}

void gfxFillArc(const RECT& rect, LONG start, LONG end) {
  gfxPenState state{};
  if (gfxState().dc != 0) gfxSetPenState(gfxState().dc, gfxState().lineMode, &state, kWantBrush | kSelectBrush);
  gfxDrawBezierShape(kBezierArc, kBezierFill, nullptr, rect, start, end, nullptr);
  gfxEndPenState(&state);
}

void gfxFrameOutline(const qxShapeOutline* outline) {
  if (outline == nullptr || outline->count == 0) return;
  if (Recording()) {
    for (LONG i = 0; i < outline->count; ++i) gfxRecordPoint(outline->points[i].x, outline->points[i].y, nullptr);
    return;
  }
  const gfxDrawState& s = gfxState();
  if (s.dc == 0) return;
  // A square pen in mode 0, 1 or 0x80 can be a GDI pen; an uneven pen or another mode is drawn by
  // gfxThickPolyline.
  const bool plain = s.penWidth == s.penHeight && (s.lineMode <= 1 || s.lineMode == 0x80);
  if (!plain) {
    gfxThickPolyline(s.dc, outline->points, outline->count, s.penWidth, s.penHeight);
    return;
  }
  gfxPenState state{};
  gfxSetPenState(s.dc, s.lineMode, &state, kWantPen | kSelectPen);
  // Polyline does not join the last point to the first, so a closed outline has to repeat its
  // first point.
  Polyline(s.dc, outline->points, outline->count);
  gfxEndPenState(&state);
}

void gfxFillOutline(const qxShapeOutline* outline) {
  if (outline == nullptr || outline->count == 0) return;
  if (Recording()) {
    for (LONG i = 0; i < outline->count; ++i) gfxRecordPoint(outline->points[i].x, outline->points[i].y, nullptr);
    return;
  }
  const gfxDrawState& s = gfxState();
  // Fewer than three points enclose no area. The test comes after the recording branch, which
  // takes outlines of any length above zero.
  if (s.dc == 0 || outline->count < 3) return;
  gfxPenState state{};
  gfxSetPenState(s.dc, s.lineMode, &state, kWantBrush | kSelectBrush);
  // The null pen leaves the fill without a border; Polygon closes the figure by itself.
  const HGDIOBJ oldPen = SelectObject(s.dc, GetStockObject(NULL_PEN));
  Polygon(s.dc, outline->points, outline->count);
  SelectObject(s.dc, oldPen);
  gfxEndPenState(&state);
}
