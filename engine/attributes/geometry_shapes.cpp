#include "attributes/geometry_shapes.h"

#include "render/outline.h"
#include "render/shapes.h"

namespace {

LONG KindOf(const qxItem* item) { return static_cast<LONG>(item->type & 0xFF); }

bool MirrorsInFrame(LONG kind) { return kind == 5 || kind == 6 || kind == 33 || kind == 60; }

bool IsReadyMadeShape(LONG kind) {
  return kind == 11 || kind == 13 || (kind >= 21 && kind <= 29) || (kind >= 44 && kind <= 47);
}

void MirrorSpan(LONG& low, LONG& high, LONG a, LONG b) {
  const LONG newLow = a + b - high;
  high = a + b - low;
  low = newLow;
}

}  // namespace

BOOL objMirrorItemOutline(qxItem* item, BYTE flips) {
  auto* outline = static_cast<qxShapeOutline*>(item->outlines[0]);
  if (outline == nullptr || outline->count == 0 || (flips & 0x3) == 0 || !MirrorsInFrame(KindOf(item))) return FALSE;
  const RECT& f = item->frame.unscaled;
  for (LONG i = 0; i < outline->count; ++i) {
    POINT& p = outline->points[i];
    if (flips & 0x1) p.x = f.left + f.right - p.x;
    if (flips & 0x2) p.y = f.top + f.bottom - p.y;
  }
  RECT& b = outline->bounds;
  if (flips & 0x1) MirrorSpan(b.left, b.right, f.left, f.right);
  if (flips & 0x2) MirrorSpan(b.top, b.bottom, f.top, f.bottom);
  return TRUE;
}

LONG objItemPointCount(const qxItem* item) {
  const LONG kind = KindOf(item);
  const auto* outline = static_cast<const qxShapeOutline*>(item->outlines[0]);
  if ((kind != 11 && kind != 13) || outline == nullptr) return 0;
  // The count the item was given or read with: corners that fall on one
  // pixel in a small shape merge in its outline.
  if (item->file.pointCount > 2) return item->file.pointCount;
  const LONG closedCount = outline->count - 1;
  if (kind == 11) return closedCount >= 3 ? closedCount : 0;
  return closedCount >= 4 ? closedCount / 2 : 5;
}

BOOL objRebuildItemShape(qxItem* item, LONG count) {
  const LONG kind = KindOf(item);
  auto* old = static_cast<qxShapeOutline*>(item->outlines[0]);
  // A shape without an outline draws from the shared settings; a count of
  // its own gives it one.
  if ((old == nullptr && count <= 0) || !IsReadyMadeShape(kind)) return FALSE;
  // The builders take their counts from the shape settings: lend them the item's own.
  gfxShapeSettings& settings = gfxShapes();
  const gfxShapeSettings saved = settings;
  const LONG own = objItemPointCount(item);
  if (kind == 11 && (count > 0 || own > 0)) settings.sides = count > 0 ? count : own;
  if (kind == 13) settings.starPoints = count > 0 ? count : own;
  qxShapeOutline* rebuilt = gfxShapeOutline(item->frame.unscaled, kind, nullptr, item->boundsFlags & 0x3);
  settings = saved;
  if (rebuilt == nullptr) return FALSE;
  if (old != nullptr) gfxFreeOutline(old);
  item->outlines[0] = rebuilt;
  return TRUE;
}
