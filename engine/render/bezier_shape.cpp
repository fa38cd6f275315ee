#include <platform/gdi.h>
#include <qndul50/dcutil.h>

#include <algorithm>
#include <cstdlib>

#include "render/bezier.h"
#include "render/draw_state.h"
#include "render/fill.h"
#include "render/outline.h"
#include "render/pen_state.h"
#include "render/postscript.h"

namespace {

COLORREF ColorOf(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

const gfxFillSpec*& ShapeFill() {
  static const gfxFillSpec* fill = nullptr;
  return fill;
}

std::vector<POINT> ChainOf(LONG kind, const POINT* given, const RECT& rect, LONG a, LONG b, BOOL fill,
                           gfxShapeCache* cache) {
  switch (kind) {
    case kBezierEllipse: return gfxEllipseChain(rect, cache);
    case kBezierRoundRect: return gfxRoundRectChain(rect, a, b);
    case kBezierArc: return gfxArcChain(rect, a, b, fill);
    case kBezierChain:
      if (given == nullptr || a < 4 || a % 3 != 1) return {};
      return {given, given + a};
    default: return {};
  }
}

// A frame of a thick pen as one closed chain: the grown shape, then the shrunk one reversed.
std::vector<POINT> RingOf(LONG kind, const RECT& rect, LONG a, LONG b) {
  const gfxDrawState& s = gfxState();
  const LONG gx = (s.penWidth + 1) / 2, gy = (s.penHeight + 1) / 2;
  const LONG sx = s.penWidth / 2, sy = s.penHeight / 2;
  const RECT outer{rect.left - gx, rect.top - gy, rect.right + gx, rect.bottom + gy};
  const RECT inner{rect.left + sx, rect.top + sy, rect.right - sx, rect.bottom - sy};
  // An arc's a and b are angles and stay; a rounded rectangle's corner grows and shrinks with the pen.
  const bool arc = kind == kBezierArc;
  std::vector<POINT> ring = ChainOf(kind, nullptr, outer, arc ? a : a + gx, arc ? b : b + gx, FALSE, nullptr);
  std::vector<POINT> hole = ChainOf(kind, nullptr, inner, arc ? a : a - sx, arc ? b : b - sx, FALSE, nullptr);
  if (ring.empty() || hole.empty()) return ring;
  const POINT start = ring.front();
  ring.insert(ring.end(), {ring.back(), hole.back(), hole.back()});
  ring.insert(ring.end(), hole.rbegin() + 1, hole.rend());
  ring.insert(ring.end(), {ring.back(), start, start});
  return ring;
}

void Record(const std::vector<POINT>& chain) {
  qxShapeOutline* outline = gfxCurrentOutline();
  if (outline == nullptr) return;
  const auto count = static_cast<LONG>(chain.size());
  if (gfxRecordingMode() == kRecordEvery) {
    for (const POINT& p : chain) gfxRecordPoint(p.x, p.y, nullptr);
    return;
  }
  POINT* flat = nullptr;
  const LONG n = gfxFlattenAuto(gfxState().dc, chain.data(), count, &flat);
  if (n == 0) return;
  if (gfxRecordingMode() == kRecordBezier) {
    for (LONG i = 0; i < n; ++i) gfxRecordPoint(flat[i].x, flat[i].y, nullptr);
  } else if (n <= 0xFFFF && gfxGrowOutline(outline, 0, n * static_cast<LONG>(sizeof(POINT)))) {
    std::copy_n(flat, n, outline->points);
    outline->count = static_cast<WORD>(n);
  }
  gfxFreeFlattened(flat);
}

// The chain as a PostScript clip path around the item's fill of the rectangle.
BOOL ClipAndFill(HDC dc, const std::vector<POINT>& chain, const RECT& rect, bool frame) {
  const gfxDrawState& s = gfxState();
  const int oldFill = SetPolyFillMode(dc, ALTERNATE);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  BOOL done = FALSE;
  if (psGSave(dc)) {
    if (psNewPath(dc) && psBezierPath(dc, chain.data(), static_cast<LONG>(chain.size())) &&
        psClipPath(dc, TRUE, FALSE, 0, 0)) {
      const LONG grow = frame ? std::max(s.penWidth, s.penHeight) + 1 : 0;
      const RECT area{rect.left - grow, rect.top - grow, rect.right + grow, rect.bottom + grow};
      done = ShapeFill() != nullptr ? gfxFillShape(dc, area, nullptr, *ShapeFill(), FALSE)
                                    : Rectangle(dc, area.left, area.top, area.right, area.bottom);
    }
    psGRestore(dc);
  }
  SelectObject(dc, oldPen);
  SetPolyFillMode(dc, oldFill);
  return done;
}

}  // namespace

const gfxFillSpec* gfxSetBezierFill(const gfxFillSpec* fill) {
  const gfxFillSpec* previous = ShapeFill();
  ShapeFill() = fill;
  return previous;
}

BOOL gfxDrawBezierShape(LONG kind, LONG mode, const POINT* given, const RECT& rect, LONG a, LONG b,
                        gfxShapeCache* cache) {
  gfxDrawState& s = gfxState();
  const bool recording = gfxRecordingMode() != kRecordOff;
  const bool frame = mode == kBezierFrame;
  const bool postScript = s.dc != 0 && gfxIsPostScriptDC(s.dc);
  const bool hairline =
      frame && !postScript && !recording && s.penWidth == 1 && s.penHeight == 1 && s.lineMode <= 1;
  const bool thin = frame && !postScript && s.penWidth == s.penHeight && s.penWidth <= 2;
  const bool ring = frame && !hairline && !thin && kind != kBezierChain && !recording;
  std::vector<POINT> chain = ring ? RingOf(kind, rect, a, b) : ChainOf(kind, given, rect, a, b, !frame, cache);
  if (chain.size() < 4) return FALSE;
  if (recording) {
    Record(chain);
    return TRUE;
  }
  HDC dc = s.dc;
  if (dc == 0) return FALSE;
  if (postScript && !(kind == kBezierChain && frame)) return ClipAndFill(dc, chain, rect, frame);
  // Devices other than screens get the finer curve for this drawing only.
  const LONG resolution = bxIsRasterDC(dc) ? 0 : gfxSetBezierResolution(64);
  HPEN pen = 0;
  if (hairline) {
    const qxColor& colour = s.lineMode == 1 ? s.fill : s.line;
    pen = CreatePen(PS_SOLID, 1, ColorOf(colour));
  }
  // A thick frame is filled as a ring with the brush of the line's mode byte.
  gfxPenState ringBrush{};
  if (ring) gfxSetPenState(dc, s.lineMode, &ringBrush, kWantBrush | kSelectBrush);
  const HGDIOBJ oldPen = SelectObject(dc, pen != 0 ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  const int oldFill = SetPolyFillMode(dc, ALTERNATE);
  gfxBezierOutput previous = nullptr;
  if (hairline) {
    previous = gfxSetBezierOutput([](HDC d, const POINT* p, int n) -> BOOL { return Polyline(d, p, n); });
  } else if (frame && !ring) {
    previous = gfxSetBezierOutput([](HDC d, const POINT* p, int n) -> BOOL {
      gfxThickPolyline(d, p, n, gfxState().penWidth, gfxState().penHeight);
      return TRUE;
    });
  }
  const LONG result = gfxDrawFlattened(dc, chain.data(), static_cast<LONG>(chain.size()));
  if (previous != nullptr) gfxSetBezierOutput(previous);
  SetPolyFillMode(dc, oldFill);
  SelectObject(dc, oldPen);
  if (ring) gfxEndPenState(&ringBrush);
  if (pen != 0) DeleteObject(pen);
  if (resolution > 0) gfxSetBezierResolution(resolution);
  return result != 0 ? TRUE : FALSE;
}
