/*
 * Works out where a shown item's rectangle stands at step n of d of its motion, and packs rotation
 * effects into two words and back. shwEffectRect takes a motion record either to shwPathRect,
 * which walks an outline, or through shwMotionCode, which turns flags into a direction and family
 * code, to shwEffectRects, which does the arithmetic. The path walk ends in shwEffectRects too,
 * for the piece within one segment. Outline and segment lengths are kept in the motion record once
 * made, and are reused until shwFreeMotionCaches drops them.
 */
#include "show/effects.h"

#include <platform/core.h>
#include <platform/rect.h>
#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <utility>

#include "model/records.h"
#include "render/outline.h"
#include "render/shapes.h"

namespace {

constexpr DWORD kSideTop = 1;
constexpr DWORD kSideBottom = 2;
constexpr DWORD kSideLeft = 4;
constexpr DWORD kSideRight = 8;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Where the moving rectangle starts and from which sides it comes.
struct Start {
  // Top left corner of the moving rectangle at step 0; its size is that of the resting one.
  POINT at;
  DWORD sides;
};

// Directions 0 to 7 run counter-clockwise from the top and put the rectangle just outside the
// reference r; straight ones keep the resting position on the other axis. 9 starts at rest, 10 at
// the reference's top left corner, and the rest centred in the reference.
Start StartOf(LONG direction, const RECT& f, const RECT& r) {
  const LONG w = Width(f);
  const LONG h = Height(f);
  switch (direction) {
    case 0: return {{f.left, r.top - h}, kSideTop};
    case 1: return {{r.left - w, r.top - h}, kSideTop | kSideLeft};
    case 2: return {{r.left - w, f.top}, kSideLeft};
    case 3: return {{r.left - w, r.bottom}, kSideBottom | kSideLeft};
    case 4: return {{f.left, r.bottom}, kSideBottom};
    case 5: return {{r.right, r.bottom}, kSideBottom | kSideRight};
    case 6: return {{r.right, f.top}, kSideRight};
    case 7: return {{r.right, r.top - h}, kSideTop | kSideRight};
    case 9: return {{f.left, f.top}, 0};
    default: break;
  }
  POINT at = direction == 10 ? POINT{r.left, r.top}
                             : POINT{r.left + (r.right - w - r.left) / 2, r.top + (r.bottom - h - r.top) / 2};
  // These starts have no fixed side, so the sides follow from where the start lies against the
  // resting place; an axis without offset gets none.
  DWORD sides = 0;
  if (at.x > f.left) sides |= kSideRight;
  if (at.x < f.left) sides |= kSideLeft;
  if (at.y > f.top) sides |= kSideBottom;
  if (at.y < f.top) sides |= kSideTop;
  return {at, sides};
}

// D(1 - t)(1 - g t) along one axis, mirrored back to the near side for bounces.
LONG ReboundOffset(LONG d, LONG g, LONG n, LONG m, bool bounce, bool nearSide, bool farSide) {
  // With d = -100, g = 4 and n at half of m, k is -200 and the offset -100 + 150 = 50, past the
  // resting place; a bounce from the near side turns it into -50. At n = m the offset is 0.
  const LONG k = MulDiv(g * d, m - n, m);
  LONG offset = d + MulDiv(-k - d, n, m);
  if (bounce && ((nearSide && offset > 0) || (farSide && offset < 0))) offset = -offset;
  return offset;
}

}  // namespace

// On entry rect is the resting place, on return the place at step n. From n >= d on it stays
// untouched, so the motion ends exactly at rest. The returned code can carry a newly chosen
// direction, which a caller must pass in again to keep.
LONG shwEffectRects(LONG code, LONG n, LONG d, RECT* rect, const RECT* reference, qnd::dib::CrtRand& rand) {
  if (n >= d || code == effect::kInPlace || rect == nullptr) return code;
  // Doubling both counts keeps the fraction and lets the stretch halve `whole` exactly. A negative
  // n counts as the start, and `whole` is at least 2, so nothing below divides by zero.
  const LONG big = 2 * n < 0 ? 0 : 2 * n;
  const LONG whole = std::max<LONG>(2 * d, 2);
  const RECT f = *rect;
  const RECT r = reference != nullptr ? *reference : RECT{0, 0, 0, 0};
  LONG family = code & effect::kFamilyMask;
  if (family == effect::kStretch) {
    RECT a = f;
    RECT b = f;
    // The leading copy runs in the first half and the trailing one in the second; their union is
    // the stretched shape. For n = 3 of 10, a is at 6 of 10 and b still at its start; for n = 7, a
    // rests and b is at 4 of 10.
    shwEffectRects(code ^ effect::kStretch, big, whole / 2, &a, &r, rand);
    shwEffectRects(code ^ effect::kStretch, big - whole / 2, whole / 2, &b, &r, rand);
    UnionRect(rect, &a, &b);
    return code;
  }
  if (family == effect::kTurn && (code & effect::kVary) != 0) {
    // Steps to the next direction, 7 going back to 0. The code is rebuilt from direction and
    // family alone.
    code = (((code & effect::kDirectionMask) + 1) % 8) | effect::kTurn;
  } else if ((family == effect::kRandomOnce && (code & effect::kVary) != 0) || family == effect::kRandomAlways) {
    // MulDiv rounds to nearest, so a draw near 0x7FFF gives 8, the centred start, beside the eight
    // sides.
    code = MulDiv(8, rand.next(), 0x7FFF) | family;
  }
  family = code & effect::kFamilyMask;
  LONG direction = code & effect::kDirectionMask;
  if (direction > 10) direction = 8;
  const Start start = StartOf(direction, f, r);
  const LONG w = Width(f);
  const LONG h = Height(f);
  RECT moved;
  if (family >= effect::kReboundSmall && family <= effect::kBounceBig) {
    const LONG g = (family == effect::kReboundSmall || family == effect::kBounceSmall) ? 2 : 4;
    const bool bounce = family >= effect::kBounceSmall;
    const LONG dx = ReboundOffset(start.at.x - f.left, g, big, whole, bounce, (start.sides & kSideLeft) != 0,
                                  (start.sides & kSideRight) != 0);
    const LONG dy = ReboundOffset(start.at.y - f.top, g, big, whole, bounce, (start.sides & kSideTop) != 0,
                                  (start.sides & kSideBottom) != 0);
    moved = {f.left + dx, f.top + dy, f.right + dx, f.bottom + dy};
  } else {
    const LONG x = start.at.x + MulDiv(f.left - start.at.x, big, whole);
    const LONG y = start.at.y + MulDiv(f.top - start.at.y, big, whole);
    moved = {x, y, x + w, y + h};
  }
  // Growing shrinks the already moved rectangle about its own centre, so it combines with a
  // direction. A side that isn't empty keeps at least one unit.
  if (family == effect::kGrow) {
    const LONG cx = moved.left + w / 2;
    const LONG cy = moved.top + h / 2;
    LONG width = MulDiv(w, big, whole);
    LONG height = MulDiv(h, big, whole);
    if (w != 0 && width < 1) width = 1;
    if (h != 0 && height < 1) height = 1;
    moved.left = cx + width / -2;
    moved.top = cy + height / -2;
    moved.right = moved.left + width;
    moved.bottom = moved.top + height;
  }
  *rect = moved;
  return code;
}

// Pivots are numbered like the directions, with any other value meaning the centre. Points lie on
// the last row or column inside the rectangle: for 0 to 10, the far edge is 9 and the centre 4.
// Only x is returned, so y needs `out`.
LONG shwEffectPoint(const RECT* rect, LONG pivot, POINT* out) {
  const LONG cx = rect->left + ((rect->right - 1 - rect->left) >> 1);
  const LONG cy = rect->top + ((rect->bottom - 1 - rect->top) >> 1);
  const LONG right = rect->right - 1;
  const LONG bottom = rect->bottom - 1;
  POINT p;
  switch (pivot) {
    case 0: p = {cx, rect->top}; break;
    case 1: p = {rect->left, rect->top}; break;
    case 2: p = {rect->left, cy}; break;
    case 3: p = {rect->left, bottom}; break;
    case 4: p = {cx, bottom}; break;
    case 5: p = {right, bottom}; break;
    case 6: p = {right, cy}; break;
    case 7: p = {right, rect->top}; break;
    default: p = {cx, cy}; break;
  }
  if (out != nullptr) *out = p;
  return p.x;
}

// Right and bottom are derived from the new left and top, so odd sizes survive: a width of 5
// centred on 10 gives 8 to 13.
void shwCentreRect(RECT* rect, const POINT* point) {
  if (rect == nullptr || point == nullptr) return;
  const LONG w = Width(*rect);
  const LONG h = Height(*rect);
  rect->left = point->x - w / 2;
  rect->top = point->y - h / 2;
  rect->right = rect->left + w;
  rect->bottom = rect->top + h;
}

LONG shwMotionCode(const shwMotionRecord* m) {
  const DWORD f = m->flags;
  const bool top = f & motion::kTop;
  const bool bottom = f & motion::kBottom;
  const bool left = f & motion::kLeft;
  const bool right = f & motion::kRight;
  LONG direction;
  // The order of the tests settles mixed flags: top with bottom is the centre whatever else is
  // set, and left wins over right. Without a side flag only growing counts; bounce, rebound and
  // stretch are dropped.
  if (top && bottom) direction = 8;
  else if (left && top) direction = 1;
  else if (right && top) direction = 7;
  else if (top) direction = 0;
  else if (left && bottom) direction = 3;
  else if (right && bottom) direction = 5;
  else if (bottom) direction = 4;
  else if (left) direction = 2;
  else if (right) direction = 6;
  else return (f & motion::kGrowFlag) ? effect::kGrow | effect::kInPlace : effect::kInPlace;
  LONG family = effect::kLinear;
  // Bounce goes before rebound, then growing, then stretch; kBig only matters together with the
  // first two.
  if ((f & motion::kBounce) && (f & motion::kBig)) family = effect::kBounceBig;
  else if (f & motion::kBounce) family = effect::kBounceSmall;
  else if ((f & motion::kRebound) && (f & motion::kBig)) family = effect::kReboundBig;
  else if (f & motion::kRebound) family = effect::kReboundSmall;
  else if (f & motion::kGrowFlag) family = effect::kGrow;
  else if (f & motion::kStretchFlag) family = effect::kStretch;
  return direction | family;
}

LONG shwEffectRect(shwMotionRecord* m, LONG n, LONG d, RECT* rect, const RECT* reference, qnd::dib::CrtRand& rand) {
  n = static_cast<SHORT>(n);
  d = static_cast<SHORT>(d);
  // A path motion has no effect code to hand back, so it returns 0.
  if (m->flags & (motion::kPathObject | motion::kOwnOutline)) {
    shwPathRect(m, n, d, rect, rand);
    return 0;
  }
  const RECT r = reference != nullptr ? *reference : RECT{0, 0, 0, 0};
  return shwEffectRects(shwMotionCode(m), n, d, rect, &r, rand);
}

// Reads point i + 1 as well, so i must stay below count - 1.
LONG shwPathSegmentLength(const qxShapeOutline* outline, LONG i) {
  const POINT a = outline->points[i];
  const POINT b = outline->points[i + 1];
  return bxHypotenuse_3D(b.x - a.x, b.y - a.y, 0) & 0xFFFF;
}

void shwPathRect(shwMotionRecord* m, LONG n, LONG d, RECT* rect, qnd::dib::CrtRand& rand) {
  const qxShapeOutline* outline = nullptr;
  // This flag decides what `path` points to: an item whose outline is built and kept here, or else
  // an outline used directly.
  if (m->flags & motion::kOwnOutline) {
    if (m->outlineCache == nullptr && m->path != nullptr) {
      const auto* item = static_cast<const qxItem*>(m->path);
      m->outlineCache = gfxShapeOutline(item->frame.unscaled, item->type & 0xFF,
                                        static_cast<const qxShapeOutline*>(item->outlines[0]), 0);
    }
    outline = m->outlineCache;
  } else {
    outline = static_cast<const qxShapeOutline*>(m->path);
  }
  // Without a segment to follow, rect stays as it came.
  if (outline == nullptr || outline->count < 2) return;
  n = std::min(n, d);
  if (n < 0 || d == 0) return;
  const LONG segments = outline->count - 1;
  // Lengths and total are filled together and only while the cache is null, so a changed path
  // needs shwFreeMotionCaches first. A failed allocation leaves rect alone and is tried again on
  // the next call.
  if (m->lengthCache == nullptr) {
    m->lengthCache = static_cast<LONG*>(bxNewArrayPtrN(sizeof(LONG), segments));
    if (m->lengthCache == nullptr) return;
    m->totalLength = 0;
    for (LONG i = 0; i < segments; ++i) {
      m->lengthCache[i] = shwPathSegmentLength(outline, i);
      m->totalLength += m->lengthCache[i];
    }
  }
  // Start and end are shares of the total length, and an end before the start runs the path
  // backwards. With a total of 1000, start at a quarter and end at the whole, step 1 of 3 gives
  // 250 + 250 = 500.
  const LONG begin = MulDiv(m->totalLength, m->start, kPathPercent100);
  const LONG travelled = MulDiv(MulDiv(m->totalLength, m->end, kPathPercent100) - begin, n, d);
  const LONG target = begin + travelled;
  LONG accumulated = 0;
  for (LONG i = 0; i < segments; ++i) {
    const LONG length = m->lengthCache[i];
    // Takes the first segment whose end reaches the target. With lengths 300 and 700, target 500
    // falls in the second, 200 of 700 along.
    if (accumulated + length >= target) {
      RECT from = *rect;
      shwCentreRect(&from, &outline->points[i]);
      shwCentreRect(rect, &outline->points[i + 1]);
      // Direction 10 starts at the top left of `from`, so the rectangle slides straight between
      // the two points. A segment of length 0 returns at once with rect on its end point.
      shwEffectRects(10, target - accumulated, length, rect, &from, rand);
      return;
    }
    accumulated += length;
  }
}

void shwFreeMotionCaches(shwMotionRecord* m) {
  gfxFreeOutline(m->outlineCache);
  bxDisposPtr(m->lengthCache);
  // The null pointers make the next shwPathRect build both caches again.
  m->outlineCache = nullptr;
  m->lengthCache = nullptr;
  m->totalLength = 0;
}

// Column 0 looks up the first number of a pair and gives the second; any other column goes the
// opposite way. The first numbers run clockwise from the top left, the second counter-clockwise
// from the top.
LONG shwMapDirection(LONG key, LONG column, LONG fallback) {
  static constexpr std::array<std::pair<LONG, LONG>, 8> kPairs{
      {{1, 1}, {2, 0}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}}};
  const LONG wanted = key & 0xFF;
  for (const auto& [stored, direction] : kPairs) {
    if ((column == 0 ? stored : direction) == wanted) return column == 0 ? direction : stored;
  }
  return fallback;
}

// Mode 8 sets defaults and packs them, bit 1 packs the fields, and any other mode unpacks. Bit 4
// also translates direction and pivot between the two numberings.
void shwNormalizeEffect(shwRotateEffect* e, LONG mode) {
  if (e == nullptr) return;
  const bool translate = (mode & 4) != 0;
  if (mode == 8) {
    e->motionCode = 0x108;
    e->pivot = 8;
    e->rotationX = e->rotationY = e->rotationZ = 0;
    e->orderX = e->orderY = e->orderZ = 1;
  }
  if (mode == 8 || (mode & 1) != 0) {
    LONG direction = e->motionCode & 0xFF;
    LONG pivot = e->pivot;
    if (direction == 9) direction = 8;
    if (translate) {
      // The centre isn't in the table, so the fallbacks carry it: an unpacked 0 is packed as 8,
      // and unpacking gives 0 again.
      direction = shwMapDirection(direction, 0, 8);
      pivot = shwMapDirection(pivot, 0, 8);
    }
    e->packed[0] = static_cast<DWORD>(e->rotationX & 0xFFFF) | (static_cast<DWORD>(e->rotationY & 0xFFFF) << 16);
    // Bits 0-15 hold the z rotation, 16-19 the direction, 20-23 the pivot, 24-27 the family and
    // 28-30 the orders. The defaults of mode 8 pack to 0x71880000.
    e->packed[1] = static_cast<DWORD>(e->rotationZ & 0xFFFF) | (static_cast<DWORD>(direction & 0xF) << 16) |
                   (static_cast<DWORD>(pivot & 0xF) << 20) | (static_cast<DWORD>((e->motionCode >> 8) & 0xF) << 24) |
                   (e->orderX != 0 ? 1u << 28 : 0) | (e->orderY != 0 ? 1u << 29 : 0) |
                   (e->orderZ != 0 ? 1u << 30 : 0);
    return;
  }
  const DWORD w0 = e->packed[0];
  const DWORD w1 = e->packed[1];
  // The SHORT cast brings back the sign: -90 is packed as 0xFFA6 and read as -90.
  e->rotationX = static_cast<SHORT>(w0 & 0xFFFF);
  e->rotationY = static_cast<SHORT>(w0 >> 16);
  e->rotationZ = static_cast<SHORT>(w1 & 0xFFFF);
  LONG direction = (w1 >> 16) & 0xF;
  LONG pivot = (w1 >> 20) & 0xF;
  if (translate) {
    direction = shwMapDirection(direction, 1, 0);
    pivot = shwMapDirection(pivot, 1, 0);
  }
  e->motionCode = direction | static_cast<LONG>(((w1 >> 24) & 0xF) << 8);
  e->pivot = pivot;
  e->orderX = (w1 >> 28) & 1;
  e->orderY = (w1 >> 29) & 1;
  e->orderZ = (w1 >> 30) & 1;
}
