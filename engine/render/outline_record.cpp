#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "render/outline.h"
#include "render/scale.h"

namespace {

struct Recording {
  qxShapeOutline* outline = nullptr;
  LONG mode = kRecordOff;
};

struct Recorder {
  Recording current;
  std::array<Recording, kOutlineStackDepth> stack{};
  int depth = 0;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

void GrowBounds(qxShapeOutline* o, LONG x, LONG y) {
  if (o->count == 1) {
    o->bounds = {x, y, x + 1, y + 1};
    return;
  }
  o->bounds = {std::min(o->bounds.left, x), std::min(o->bounds.top, y), std::max(o->bounds.right, x + 1),
               std::max(o->bounds.bottom, y + 1)};
}

bool Collinear(const POINT& p1, const POINT& p2, const POINT& p) {
  if (p.x == p1.x && p.x == p2.x) return true;
  if (p.y == p1.y && p.y == p2.y) return true;
  return p.x != p1.x && p.x != p2.x && p.y != p1.y && p.y != p2.y &&
         int64_t{p.x - p2.x} * (p.y - p1.y) == int64_t{p.x - p1.x} * (p.y - p2.y);
}

// The last two points make a one-pixel step that p straightens.
bool Step(const POINT& p1, const POINT& p2, const POINT& p) {
  const bool unit = std::abs(p.y - p1.y) == 1 && std::abs(p.x - p1.x) == 1;
  return unit && ((p2.x == p.x && p1.y == p2.y) || (p2.y == p.y && p1.x == p2.x));
}

}  // namespace

qxShapeOutline* gfxCurrentOutline() { return recorder().current.outline; }

LONG gfxRecordingMode() { return recorder().current.mode; }

LONG gfxSetRecordingMode(LONG mode) {
  const LONG old = recorder().current.mode;
  recorder().current.mode = mode;
  return old;
}

qxShapeOutline* gfxBeginOutline(LONG n) {
  Recorder& r = recorder();
  if (r.depth >= kOutlineStackDepth) return nullptr;
  qxShapeOutline* outline = gfxNewOutline(n > 0 ? n : 1);
  if (outline == nullptr) return nullptr;
  r.stack[static_cast<size_t>(r.depth++)] = r.current;
  r.current = {outline, kRecordMerge};
  return outline;
}

LONG gfxEndOutline() {
  Recorder& r = recorder();
  qxShapeOutline* finished = r.current.outline;
  if (r.current.mode == kRecordOff || r.depth == 0) {
    gfxFreeOutline(finished);
    r.current.outline = nullptr;
    return 0;
  }
  r.current = r.stack[static_cast<size_t>(--r.depth)];
  if (finished == nullptr) return 0;
  gfxShapeBounds(finished, FALSE);
  return finished->count;
}

BOOL gfxGrowOutline(qxShapeOutline* outline, LONG bytesInUse, LONG newSize) {
  if (outline == nullptr || newSize <= 0) return FALSE;
  auto* points = static_cast<POINT*>(bxNewPtrN(newSize));
  if (points == nullptr) return FALSE;
  if (outline->points != nullptr && bytesInUse > 0) {
    std::copy_n(reinterpret_cast<const BYTE*>(outline->points), std::min(bytesInUse, newSize),
                reinterpret_cast<BYTE*>(points));
  }
  bxDisposPtr(outline->points);
  bxDisposPtr(outline->shadow);
  bxDisposPtr(outline->unscaled);
  outline->points = points;
  outline->shadow = outline->unscaled = nullptr;
  return TRUE;
}

LONG gfxRecordPoint(LONG x, LONG y, qxShapeOutline* outline) {
  Recorder& r = recorder();
  if (outline == nullptr) {
    if (r.current.mode == kRecordOff) return -1;
    outline = r.current.outline;
  }
  if (outline == nullptr) return -1;
  const POINT p{x, y};
  for (;;) {
    const LONG n = outline->count;
    if (r.current.mode == kRecordEvery || n < 2) break;
    const POINT p1 = outline->points[n - 2];
    const POINT p2 = outline->points[n - 1];
    if (Collinear(p1, p2, p)) {
      outline->points[n - 1] = p;
      if (outline->unscaled != nullptr) outline->shadow[n - 1].x = kUnsetShadow;
      GrowBounds(outline, x, y);
      return n;
    }
    if (!Step(p1, p2, p)) break;
    --outline->count;
  }
  const LONG n = outline->count;
  if (n >= 0xFFFF) return -1;
  if (n >= gfxOutlineCapacity(outline)) {
    const LONG inUse = n * static_cast<LONG>(sizeof(POINT));
    if (!gfxGrowOutline(outline, inUse, inUse + 30 * static_cast<LONG>(sizeof(POINT)))) return -1;
  }
  outline->points[n] = p;
  if (outline->unscaled != nullptr) outline->shadow[n].x = kUnsetShadow;
  outline->count = static_cast<WORD>(n + 1);
  GrowBounds(outline, x, y);
  return outline->count;
}
