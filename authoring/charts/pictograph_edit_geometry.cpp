/*
 * Does the arithmetic for editing a pictograph in a window: the layout, the mapping between page
 * and window, the fill level and the dragging of handles. The mapping stretches the page rectangle
 * frame onto the window rectangle inner, each axis by itself, and the two directions undo each
 * other up to rounding. Results depend on the arguments alone, as no state is kept between calls.
 */
#include "charts/pictograph_edit_geometry.h"

#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr LONG kMargin = 4;
constexpr LONG kStripWidth = 5;
// One more than the strip's width, which leaves a gap of one pixel between strip and area.
constexpr LONG kStripSide = 6;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// MulDiv that keeps the value when the divisor is empty.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
  // MulDiv rounds to the nearest whole number and would itself answer -1 for a zero divisor.
  return denominator != 0 ? MulDiv(value, numerator, denominator) : value;
}

// Handles are numbered row by row: 0 to 2 along the top, 3 left, 4 right, 5 to 7 along the bottom.
// A handle of -1 moves no edge.
bool MovesLeft(int handle) { return handle == 0 || handle == 3 || handle == 5; }
bool MovesRight(int handle) { return handle == 2 || handle == 4 || handle == 7; }
bool MovesTop(int handle) { return handle >= 0 && handle <= 2; }
bool MovesBottom(int handle) { return handle >= 5 && handle <= 7; }
bool IsCorner(int handle) { return handle == 0 || handle == 2 || handle == 5 || handle == 7; }

}  // namespace

// For a client of 100 by 80 the inside is 4, 4, 96, 76. A vertical layout gives the strip x from 4
// to 9 and starts the area at 10.
bxPictographEditLayout LayOutPictographEdit(const RECT& client, bool vertical) {
  RECT inside = client;
  InflateRect(&inside, -kMargin, -kMargin);
  bxPictographEditLayout layout;
  layout.area = inside;
  layout.strip = inside;
  if (vertical) {
    layout.strip.right = inside.left + kStripWidth;
    layout.area.left += kStripSide;
  } else {
    layout.strip.bottom = inside.top + kStripWidth;
    layout.area.top += kStripSide;
  }
  return layout;
}

// With a frame from 1000 to 3000 and inner from 10 to 110, page x 1500 becomes 10 + 500 * 100 /
// 2000 = 35.
POINT PageToWindow(POINT page, const RECT& frame, const RECT& inner) {
  return {inner.left + Scale(page.x - frame.left, Width(inner), Width(frame)),
          inner.top + Scale(page.y - frame.top, Height(inner), Height(frame))};
}

POINT WindowToPage(POINT window, const RECT& frame, const RECT& inner) {
  return {frame.left + Scale(window.x - inner.left, Width(frame), Width(inner)),
          frame.top + Scale(window.y - inner.top, Height(frame), Height(inner))};
}

RECT PageRectToWindow(const RECT& page, const RECT& frame, const RECT& inner) {
  const POINT a = PageToWindow({page.left, page.top}, frame, inner);
  const POINT b = PageToWindow({page.right, page.bottom}, frame, inner);
  return {a.x, a.y, b.x, b.y};
}

RECT WindowRectToPage(const RECT& window, const RECT& frame, const RECT& inner) {
  const POINT a = WindowToPage({window.left, window.top}, frame, inner);
  const POINT b = WindowToPage({window.right, window.bottom}, frame, inner);
  return {a.x, a.y, b.x, b.y};
}

// A distance has no origin, so only the sizes are used and no corner is added.
POINT WindowDistanceToPage(POINT distance, const RECT& frame, const RECT& inner) {
  return {Scale(distance.x, Width(frame), Width(inner)), Scale(distance.y, Height(frame), Height(inner))};
}

POINT KeepInside(POINT point, const RECT& rect) {
  // std::clamp needs its bounds in order; for a turned-round rectangle the max makes both equal to
  // the left or top edge. The right and bottom edges count as inside.
  return {std::clamp(point.x, rect.left, std::max(rect.left, rect.right)),
          std::clamp(point.y, rect.top, std::max(rect.top, rect.bottom))};
}

// A vertical level grows upward from the bottom, a horizontal one from the left. A point beyond
// inner is first drawn to its edge, so dragging past the top gives the full level.
LONG LevelAtPoint(POINT point, const RECT& inner, bool vertical) {
  const POINT at = KeepInside(point, inner);
  const LONG level = vertical ? Scale(inner.bottom - at.y, kPictographFullLevel, Height(inner))
                              : Scale(at.x - inner.left, kPictographFullLevel, Width(inner));
  return std::clamp<LONG>(level, 0, kPictographFullLevel);
}

// The way back from LevelAtPoint. The level is not limited here, so one above the full level lands
// outside inner.
LONG LevelLinePosition(LONG level, const RECT& inner, bool vertical) {
  return vertical ? inner.bottom - MulDiv(Height(inner), level, kPictographFullLevel)
                  : inner.left + MulDiv(Width(inner), level, kPictographFullLevel);
}

// PtInRect leaves out the right and bottom edges, so a handle at 50 is hit from 47 to 51.
RECT HandleBox(POINT handle) { return {handle.x - 3, handle.y - 3, handle.x + 2, handle.y + 2}; }

int HandleAtPoint(POINT point, const POINT (&handles)[8]) {
  // Where boxes overlap, the lowest number wins.
  for (int i = 0; i < 8; ++i) {
    const RECT box = HandleBox(handles[i]);
    if (PtInRect(&box, point)) return i;
  }
  return -1;
}

RECT DragHandleEdges(const RECT& start, int handle, POINT distance, bool keepProportions, const RECT* limits) {
  RECT r = start;
  if (MovesLeft(handle)) r.left += distance.x;
  if (MovesRight(handle)) r.right += distance.x;
  if (MovesTop(handle)) r.top += distance.y;
  if (MovesBottom(handle)) r.bottom += distance.y;
  // Starting from 100 by 50, handle 7 moved by (50, 5) gives factors 1.5 and 1.1; 1.5 is further
  // from 1, so the result is 150 by 75. An empty start has no proportions and would divide by
  // zero.
  if (keepProportions && IsCorner(handle) && Width(start) != 0 && Height(start) != 0) {
    // The edge that moved further, relative to the start's size, sets the
    // other from the opposite corner.
    const double fx = static_cast<double>(Width(r)) / Width(start);
    const double fy = static_cast<double>(Height(r)) / Height(start);
    const double f = std::abs(fx - 1.0) >= std::abs(fy - 1.0) ? fx : fy;
    const LONG w = static_cast<LONG>(Width(start) * f), h = static_cast<LONG>(Height(start) * f);
    if (MovesLeft(handle)) r.left = r.right - w; else r.right = r.left + w;
    if (MovesTop(handle)) r.top = r.bottom - h; else r.bottom = r.top + h;
  }
  // The limits come last and hold each moved edge separately, at least one unit from its opposite
  // edge where they leave room.
  if (limits != nullptr) {
    if (MovesLeft(handle)) r.left = std::clamp(r.left, limits->left, std::max(limits->left, r.right - 1));
    if (MovesRight(handle)) r.right = std::clamp(r.right, std::min(limits->right, r.left + 1), limits->right);
    if (MovesTop(handle)) r.top = std::clamp(r.top, limits->top, std::max(limits->top, r.bottom - 1));
    if (MovesBottom(handle)) r.bottom = std::clamp(r.bottom, std::min(limits->bottom, r.top + 1), limits->bottom);
  }
  return r;
}

POINT LimitMove(const RECT& rect, POINT distance, bool oneAxis, const RECT& bounds) {
  POINT d = distance;
  if (oneAxis) {
    // Equal distances keep the horizontal move.
    if (std::abs(d.x) >= std::abs(d.y)) d.y = 0;
    else d.x = 0;
  }
  // Zero is always within the range, so a rectangle already outside the bounds is not pulled back.
  // From 10 to 60 within 0 to 100, a move of 70 is cut to 40.
  d.x = std::clamp(d.x, std::min<LONG>(0, bounds.left - rect.left), std::max<LONG>(0, bounds.right - rect.right));
  d.y = std::clamp(d.y, std::min<LONG>(0, bounds.top - rect.top), std::max<LONG>(0, bounds.bottom - rect.bottom));
  return d;
}
