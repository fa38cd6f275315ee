#include <platform/core.h>
#include <platform/rect.h>
#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>

#include "render/outline.h"
#include "render/scale.h"

namespace {

POINT* CopyBlock(const POINT* block) {
  if (block == nullptr) return nullptr;
  const LONG size = bxSizePtr(block);
  auto* copy = static_cast<POINT*>(bxNewPtrN(size));
  if (copy != nullptr) std::memcpy(copy, block, static_cast<size_t>(size));
  return copy;
}

RECT BoundsOf(const POINT* points, LONG count) {
  RECT r{};
  bxBoundsOfPoints(&r, points, count);
  return r;
}

POINT CentreOf(const RECT& r) { return {r.left + ((r.right - 1 - r.left) >> 1), r.top + ((r.bottom - 1 - r.top) >> 1)}; }

bool Inside(const POINT& p, const RECT& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// Moves an edge's end onto the rectangle along the edge, x first, then y.
POINT OntoRect(POINT p, const POINT& other, const RECT& r) {
  auto along = [](LONG from, LONG to, LONG a, LONG b, LONG at) {
    return b == a ? from : from + static_cast<LONG>(int64_t{to - from} * (at - a) / (b - a));
  };
  if (p.x < r.left || p.x > r.right) {
    const LONG edge = p.x < r.left ? r.left : r.right;
    p.y = along(p.y, other.y, p.x, other.x, edge);
    p.x = edge;
  }
  if (p.y < r.top || p.y > r.bottom) {
    const LONG edge = p.y < r.top ? r.top : r.bottom;
    p.x = along(p.x, other.x, p.y, other.y, edge);
    p.y = edge;
  }
  return p;
}

}  // namespace

qxShapeOutline* gfxCopyOutline(const qxShapeOutline* outline) {
  if (outline == nullptr || outline->count == 0) return nullptr;
  auto* copy = static_cast<qxShapeOutline*>(bxNewPtrN(sizeof(qxShapeOutline)));
  if (copy == nullptr) return nullptr;
  *copy = *outline;
  copy->points = CopyBlock(outline->points);
  copy->shadow = CopyBlock(outline->shadow);
  copy->unscaled = CopyBlock(outline->unscaled);
  if (copy->points == nullptr || (outline->shadow != nullptr && copy->shadow == nullptr) ||
      (outline->unscaled != nullptr && copy->unscaled == nullptr)) {
    copy->shadowBounds.left = kUnsetShadow;
    gfxFreeOutline(copy);
    return nullptr;
  }
  return copy;
}

void gfxOffsetOutline(qxShapeOutline* outline, LONG dx, LONG dy) {
  if (outline == nullptr) return;
  for (LONG i = 0; i < outline->count; ++i) {
    outline->points[i].x += dx;
    outline->points[i].y += dy;
  }
  OffsetRect(&outline->bounds, dx, dy);
}

BOOL gfxShapeBounds(qxShapeOutline* outline, BOOL) {
  if (outline == nullptr || outline->count == 0) return TRUE;
  if (outline->unscaled != nullptr) outline->unscaledBounds = BoundsOf(outline->unscaled, outline->count);
  RECT& b = outline->bounds;
  b = BoundsOf(outline->points, outline->count);
  const bool empty = b.right == b.left || b.bottom == b.top;
  if (b.right == b.left) ++b.right;
  if (b.bottom == b.top) ++b.bottom;
  return empty ? TRUE : FALSE;
}

void gfxFlipOutlineH(qxShapeOutline* outline) {
  if (outline == nullptr) return;
  for (LONG i = 0; i < outline->count; ++i) {
    outline->points[i].x = outline->bounds.left + outline->bounds.right - outline->points[i].x;
  }
}

void gfxFlipOutlineV(qxShapeOutline* outline) {
  if (outline == nullptr) return;
  for (LONG i = 0; i < outline->count; ++i) {
    outline->points[i].y = outline->bounds.top + outline->bounds.bottom - outline->points[i].y;
  }
}

void gfxRotateOutline(qxShapeOutline* outline, LONG degrees) {
  if (outline == nullptr || outline->count == 0) return;
  gfxShapeBounds(outline, FALSE);
  const auto turn = [&](POINT* points, const RECT& around) {
    if (points == nullptr) return;
    const POINT c = CentreOf(around);
    bxRotatePoints(degrees, points, points, outline->count, c.x, c.y);
  };
  turn(outline->points, outline->bounds);
  turn(outline->shadow, outline->shadowBounds);
  turn(outline->unscaled, outline->unscaledBounds);
  gfxShapeBounds(outline, FALSE);
}

void gfxRotateOutline3D(qxShapeOutline* outline, const gfxAngles3D& a, const POINT* centre) {
  if (outline == nullptr || outline->count == 0) return;
  const POINT c = centre != nullptr ? *centre : CentreOf(outline->bounds);
  const auto m = [](LONG trig, LONG v) { return MulDiv(trig, v, 1000000); };
  for (LONG i = 0; i < outline->count; ++i) {
    LONG x = (outline->points[i].x - c.x) * 8, y = (outline->points[i].y - c.y) * 8, z = 0;
    for (const bool firstPass : {true, false}) {
      for (int axis = 0; axis < 3; ++axis) {
        const LONG angle = a.angles[axis];
        if (angle == 0 || (a.flags[axis] != FALSE) != firstPass) continue;
        const LONG s = bxSIN(angle), k = bxCOS(angle);
        const LONG ox = x, oy = y, oz = z;
        if (axis == 0) {
          z = m(k, oz) + m(s, oy);
          y = m(k, oy) - m(s, oz);
        } else if (axis == 1) {
          z = m(k, oz) + m(s, ox);
          x = m(k, ox) - m(s, oz);
        } else {
          y = m(s, ox) + m(k, oy);
          x = m(k, ox) - m(s, oy);
        }
      }
    }
    if (z != 0) {
      x = MulDiv(x, z + 500000, 500000);
      y = MulDiv(y, z + 500000, 500000);
    }
    outline->points[i] = {c.x + x / 8, c.y + y / 8};
  }
  gfxShapeBounds(outline, FALSE);
}

void gfxClipOutlineToRect(qxShapeOutline* outline, const RECT* rect) {
  if (outline == nullptr || rect == nullptr || outline->count == 0) return;
  const RECT& b = outline->bounds;
  const RECT& r = *rect;
  if (b.left >= r.left && b.right <= r.right && b.top >= r.top && b.bottom <= r.bottom) return;
  if (gfxBeginOutline(outline->count) == nullptr) return;
  qxShapeOutline* clipped = gfxCurrentOutline();
  const LONG n = outline->count;
  for (LONG i = 0; i < n; ++i) {
    const POINT p = outline->points[i];
    const POINT q = outline->points[(i + 1) % n];
    const bool outX = p.x < r.left || p.x > r.right;
    const bool outY = p.y < r.top || p.y > r.bottom;
    if (outX && outY) {
      gfxRecordPoint(p.x < r.left ? r.left : r.right, p.y < r.top ? r.top : r.bottom, nullptr);
    }
    if ((p.x < r.left && q.x < r.left) || (p.x > r.right && q.x > r.right) || (p.y < r.top && q.y < r.top) ||
        (p.y > r.bottom && q.y > r.bottom)) {
      continue;
    }
    const POINT start = OntoRect(p, q, r);
    const POINT end = OntoRect(q, p, r);
    if (Inside(start, r)) gfxRecordPoint(start.x, start.y, nullptr);
    if (Inside(end, r)) gfxRecordPoint(end.x, end.y, nullptr);
  }
  gfxEndOutline();
  // The record keeps its identity: it takes the clipped points.
  std::swap(outline->points, clipped->points);
  std::swap(outline->shadow, clipped->shadow);
  std::swap(outline->unscaled, clipped->unscaled);
  outline->count = clipped->count;
  outline->bounds = clipped->bounds;
  outline->shadowBounds.left = kUnsetShadow;
  gfxFreeOutline(clipped);
}

void gfxMapSpan(LONG a0, LONG a1, LONG b0, LONG b1, LONG* p, LONG* q) {
  if (a1 - a0 == b1 - b0) {
    *p += b0 - a0;
    *q += b0 - a0;
  } else if (a0 == a1) {
    *p = b0;
    *q = b1;
  } else if (b0 == b1) {
    *p = *q = b0;
  } else {
    const bool empty = *p == *q;
    *p = b0 + MulDiv(*p - a0, b1 - b0, a1 - a0);
    // From the far end, so that a span ending at a1 ends at b1.
    *q = empty ? *p : b1 - MulDiv(a1 - *q, b1 - b0, a1 - a0);
  }
}

RECT gfxMapRectBetween(const RECT& rect, const RECT& from, const RECT& to) {
  if (EqualRect(&rect, &from)) return to;
  RECT r = rect;
  gfxMapSpan(from.left, from.right, to.left, to.right, &r.left, &r.right);
  gfxMapSpan(from.top, from.bottom, to.top, to.bottom, &r.top, &r.bottom);
  return r;
}

RECT gfxOrderedRect(RECT rect, LONG& flips) {
  if (rect.left > rect.right) {
    std::swap(rect.left, rect.right);
    flips ^= 1;
  }
  if (rect.top > rect.bottom) {
    std::swap(rect.top, rect.bottom);
    flips ^= 2;
  }
  return rect;
}

LONG gfxMapRectFlip(RECT* rect, const RECT* from, const RECT* to, LONG fromFlips, LONG toFlips) {
  auto plain = [](LONG flips) { return (flips & 0x80) != 0 || flips > 3 || flips < 0; };
  if (plain(fromFlips) || plain(toFlips)) {
    *rect = gfxMapRectBetween(*rect, *from, *to);
    return 0xFF;
  }
  const RECT a = gfxOrderedRect(*from, fromFlips);
  const RECT b = gfxOrderedRect(*to, toFlips);
  const LONG changed = fromFlips ^ toFlips;
  RECT r = *rect;
  if (changed & 1) {
    const LONG left = a.left + a.right - r.right;
    r.right = a.left + a.right - r.left;
    r.left = left;
  }
  if (changed & 2) {
    const LONG top = a.top + a.bottom - r.bottom;
    r.bottom = a.top + a.bottom - r.top;
    r.top = top;
  }
  *rect = gfxMapRectBetween(r, a, b);
  return changed;
}

void gfxMapCoords(LONG a0, LONG a1, LONG b0, LONG b1, POINT* points, LONG count, LONG axis) {
  for (LONG i = 0; i < count; ++i) {
    LONG& v = axis == 0 ? points[i].x : points[i].y;
    if (a1 - a0 == b1 - b0) v += b0 - a0;
    else if (a0 == a1) v = b0;
    else v = b0 + MulDiv(v - a0, b1 - b0, a1 - a0);
  }
}

void gfxMapOutlineBetween(qxShapeOutline* outline, const RECT& from, const RECT& to) {
  if (outline == nullptr) return;
  gfxMapCoords(from.left, from.right, to.left, to.right, outline->points, outline->count, 0);
  gfxMapCoords(from.top, from.bottom, to.top, to.bottom, outline->points, outline->count, 1);
  gfxShapeBounds(outline, FALSE);
}
