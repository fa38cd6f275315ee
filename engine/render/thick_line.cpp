/*
 * Draws a polyline with a rectangular pen in the draw state's line mode, by one of three routes.
 * Wide or PostScript lines are filled as one convex polygon per segment, a thin solid line goes to
 * a GDI pen, and a thin patterned one is made by inverting the pattern around a black line. Each
 * route gets its brush or colour from gfxSetPenState and puts the DC's own objects back before it
 * calls gfxEndPenState.
 */
#include <platform/gdi.h>

#include <algorithm>
#include <array>
#include <vector>

#include "render/draw_state.h"
#include "render/pen_state.h"
#include "render/postscript.h"

namespace {

// Zero when the three points are in line; otherwise the sign tells to which side b lies of the
// line from o to a.
LONG Cross(const POINT& o, const POINT& a, const POINT& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of a few points (monotone chain), in drawing order.
std::vector<POINT> Hull(std::vector<POINT> points) {
  std::sort(points.begin(), points.end(), [](const POINT& a, const POINT& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // Relies on the sort to bring equal points together. A segment of no length gives eight corners
  // of which four remain.
  points.erase(std::unique(points.begin(), points.end(), [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  std::vector<POINT> hull(2 * points.size());
  size_t k = 0;
  for (const POINT& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The way back builds the other chain. The bound lower keeps it from popping the last point of
  // the first chain, where the two meet.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point again, so the last entry is a repeat and is dropped.
  hull.resize(k - 1);
  return hull;
}

// The corners of the pen's rectangle at a point.
std::array<POINT, 4> PenCorners(const POINT& p, LONG width, LONG height) {
  // The two halves add up to the full size: width 3 runs from x - 1 to x + 2, width 4 from x - 2
  // to x + 2.
  const LONG left = p.x - width / 2, right = p.x + std::max<LONG>(1, (width + 1) / 2);
  const LONG top = p.y - height / 2, bottom = p.y + std::max<LONG>(1, (height + 1) / 2);
  return {POINT{left, top}, POINT{right, top}, POINT{right, bottom}, POINT{left, bottom}};
}

}  // namespace

void gfxThickPolyline(HDC dc, const POINT* points, int count, LONG width, LONG height) {
  if (dc == 0 || points == nullptr || count <= 0) return;
  const gfxDrawState& s = gfxState();
  width = std::max<LONG>(1, width);
  height = std::max<LONG>(1, height);
  gfxPenState state{};
  if (width != height || width >= 3 || gfxIsPostScriptDC(dc)) {
    // Each segment as the hull of the pen's rectangles at its two ends.
    gfxSetPenState(dc, s.lineMode, &state, kWantBrush | kSelectBrush);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // A single point still makes one pass with both ends on it, which gives a dot of the pen's
    // size.
    for (int i = 0; i < std::max(1, count - 1); ++i) {
      const std::array<POINT, 4> a = PenCorners(points[i], width, height);
      const std::array<POINT, 4> b = PenCorners(points[std::min(i + 1, count - 1)], width, height);
      std::vector<POINT> corners(a.begin(), a.end());
      corners.insert(corners.end(), b.begin(), b.end());
      const std::vector<POINT> hull = Hull(std::move(corners));
      Polygon(dc, hull.data(), static_cast<int>(hull.size()));
    }
    SelectObject(dc, oldPen);
    gfxEndPenState(&state);
    return;
  }
  gfxSetPenState(dc, s.lineMode, &state, kWantBrush);
  if (state.solid) {
    HPEN pen = CreatePen(PS_SOLID, width, state.colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen != 0 ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
    Polyline(dc, points, count);
    SelectObject(dc, oldPen);
    if (pen != 0) DeleteObject(pen);
    gfxEndPenState(&state);
    return;
  }
  // A patterned line: the pattern XORed over the bounds before and after a
  // black line, so only the line's pixels keep the pattern.
  RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    bounds.left = std::min(bounds.left, points[i].x);
    bounds.top = std::min(bounds.top, points[i].y);
    bounds.right = std::max(bounds.right, points[i].x);
    bounds.bottom = std::max(bounds.bottom, points[i].y);
  }
  // The line reaches past its points by part of its width, and both inversions must cover all of
  // it.
  InflateRect(&bounds, width, height);
  const HGDIOBJ oldBrush = SelectObject(dc, state.brush);
  HPEN black = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
  const HGDIOBJ oldPen = SelectObject(dc, black != 0 ? static_cast<HGDIOBJ>(black) : GetStockObject(BLACK_PEN));
  const int oldRop = SetROP2(dc, R2_COPYPEN);
  const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  // For a pixel 0xF0 and a pattern 0x3C the first pass gives 0xCC. Off the line the second pass
  // brings back 0xF0; on it, black 0 becomes 0x3C.
  PatBlt(dc, bounds.left, bounds.top, w, h, PATINVERT);
  Polyline(dc, points, count);
  PatBlt(dc, bounds.left, bounds.top, w, h, PATINVERT);
  SetROP2(dc, oldRop);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  if (black != 0) DeleteObject(black);
  gfxEndPenState(&state);
}
