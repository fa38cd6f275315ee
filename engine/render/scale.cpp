/*
 * Converts between stored 16-bit coordinates and units of 1/65536 inch, using a record of scale,
 * resolution and origin. Rescaling works on three numbers per coordinate: the stored value, a
 * shadow of what was last written, and the units. While value and shadow agree, the units are kept
 * and only the stored value is recomputed, so repeated rescaling does not pile up rounding errors.
 * The force switch, shared through gfxScaleState, makes untrusted rescaling renew the units
 * regardless.
 */
#include "render/scale.h"

#include <platform/core.h>
#include <qndul50/fixed.h>

#include <cstdint>
#include <cstring>

#include "model/engine_state.h"

namespace {

// scale is 16.16 fixed point, 0x10000 being 1.0; resolution counts coordinates per inch; origin is
// in units and is 0 for lengths, which have no position.
struct AxisHalf {
  LONG scale;
  LONG resolution;
  LONG origin;
};

// The half of the record an axis code selects; false for an unknown code.
bool PickAxis(const qxScaleRecord* r, LONG axis, AxisHalf& out) {
  switch (axis & ~kAxisKeepNonZero) {
    case kAxisLengthX: out = {r->scaleX, r->resolutionX, 0}; return true;
    case kAxisLengthY: out = {r->scaleY, r->resolutionY, 0}; return true;
    // A length with no direction takes the larger scale and the smaller resolution: scales 1.0 and
    // 2.0 with resolutions 72 and 96 give 2.0 and 72.
    case kAxisLengthBoth:
      out = {r->scaleX > r->scaleY ? r->scaleX : r->scaleY,
             r->resolutionX < r->resolutionY ? r->resolutionX : r->resolutionY, 0};
      return true;
    case kAxisPositionX: out = {r->scaleX, r->resolutionX, r->originX}; return true;
    case kAxisPositionY: out = {r->scaleY, r->resolutionY, r->originY}; return true;
    default: return false;
  }
}

bool SameRecord(const qxScaleRecord* a, const qxScaleRecord* b) {
  return a == b || std::memcmp(a, b, sizeof(qxScaleRecord)) == 0;
}

// Stored coordinates keep 16 bits in wider fields.
LONG Low16(LONG v) { return static_cast<SHORT>(v); }

}  // namespace

gfxScaleSwitches& gfxScaleState() {
  static gfxScaleSwitches switches;
  return switches;
}

const qxScaleRecord* gfxReferenceScale() { return &engState().referenceScale; }

const qxScaleRecord* gfxUnmatchedScale() {
  static const qxScaleRecord record{0, 0, -1, -1, 72, 72};
  return &record;
}

// The resolution is read from the engine state on the first call only, so the state must hold it
// by then.
const qxScaleRecord* gfxScreenScale() {
  static const qxScaleRecord record{0, 0, 0x10000, 0x10000, engState().screenDpiX, engState().screenDpiY};
  return &record;
}

LONG gfxCoordToUnits(SHORT value, const qxScaleRecord* record, LONG axis) {
  AxisHalf h{};
  if (record == nullptr || !PickAxis(record, axis, h) || h.scale == 0 || h.resolution == 0) return 0;
  // Rounded in 64 bits: the smallest stored value at a large scale is at the edge of 32 bits.
  int64_t u = bxFixDiv(static_cast<LONG>(value) * 65536, h.scale);
  // Half the resolution is added away from zero, so the truncating division rounds to nearest.
  // With scale 0x10000 and resolution 72, a stored 72 becomes 4718592, plus 36, divided by 72:
  // 65536 units, one inch.
  u += value >= 0 ? h.resolution / 2 : -(h.resolution / 2);
  return static_cast<LONG>(u / h.resolution - h.origin);
}

LONG gfxUnitsToCoord(LONG units, const qxScaleRecord* record, LONG axis) {
  AxisHalf h{};
  if (record == nullptr || !PickAxis(record, axis, h)) return 0;
  const auto w = static_cast<LONG>(static_cast<uint32_t>(units) + static_cast<uint32_t>(h.origin));
  const auto product = static_cast<LONG>(static_cast<uint32_t>(h.resolution) * static_cast<uint32_t>(w));
  const int64_t t = bxFixMul(product, h.scale);
  if ((axis & kAxisKeepNonZero) == 0 || w == 0) {
    return static_cast<LONG>((w >= 0 ? t + 32768 : t - 32768) / 65536);
  }
  // Adding 32767 sends an exact half towards zero, and then a result whose low 16 bits are 0
  // becomes 1 or -1. That covers 65536 as well, which would be 0 once stored in 16 bits.
  auto result = static_cast<LONG>((w >= 0 ? t + 32767 : t - 32767) / 65536);
  if ((result & 0xFFFF) == 0) result = w >= 0 ? 1 : -1;
  return result;
}

// A stored 11 at 72 per inch and full scale has 10012 units. Half scale stores 5; going back, the
// shadow is still 5, the units are kept and 11 returns, where converting the 5 itself would give
// 10.
SHORT gfxRescaleValue(SHORT* value, SHORT* shadow, LONG* unscaled, const qxScaleRecord* from,
                      const qxScaleRecord* to, LONG axis, BOOL trust) {
  if (value == nullptr || unscaled == nullptr || from == nullptr || to == nullptr) return value ? *value : 0;
  if (!trust && (shadow == nullptr || *shadow == kUnsetShadow || gfxScaleState().force || *shadow != *value)) {
    *unscaled = gfxCoordToUnits(*value, from, axis);
  }
  if (!SameRecord(from, to)) *value = static_cast<SHORT>(gfxUnitsToCoord(*unscaled, to, axis));
  if (shadow != nullptr) *shadow = *value;
  return *value;
}

void gfxRescalePoint(POINT* point, POINT* shadow, POINT* unscaled, const qxScaleRecord* from,
                     const qxScaleRecord* to, BOOL trust) {
  if (point == nullptr || unscaled == nullptr || from == nullptr || to == nullptr) return;
  // One changed coordinate renews the units of both, and only x carries the unset mark.
  if (!trust && (shadow == nullptr || shadow->x == kUnsetShadow || gfxScaleState().force || shadow->x != point->x ||
                 shadow->y != point->y)) {
    unscaled->x = gfxCoordToUnits(static_cast<SHORT>(point->x), from, kAxisPositionX);
    unscaled->y = gfxCoordToUnits(static_cast<SHORT>(point->y), from, kAxisPositionY);
  }
  if (!SameRecord(from, to)) {
    point->x = Low16(gfxUnitsToCoord(unscaled->x, to, kAxisPositionX));
    point->y = Low16(gfxUnitsToCoord(unscaled->y, to, kAxisPositionY));
  }
  if (shadow != nullptr) *shadow = *point;
}

void gfxRescaleRect(RECT* rect, RECT* shadow, RECT* unscaled, const qxScaleRecord* from, const qxScaleRecord* to,
                    BOOL trust) {
  if (rect == nullptr || unscaled == nullptr || from == nullptr || to == nullptr) return;
  *rect = {Low16(rect->left), Low16(rect->top), Low16(rect->right), Low16(rect->bottom)};
  // A change to one edge is enough to renew the units of all four.
  const bool stale = shadow == nullptr || shadow->left == kUnsetShadow || gfxScaleState().force ||
                     shadow->left != rect->left || shadow->top != rect->top || shadow->right != rect->right ||
                     shadow->bottom != rect->bottom;
  if (!trust && stale) {
    unscaled->left = gfxCoordToUnits(static_cast<SHORT>(rect->left), from, kAxisPositionX);
    unscaled->right = gfxCoordToUnits(static_cast<SHORT>(rect->right), from, kAxisPositionX);
    unscaled->top = gfxCoordToUnits(static_cast<SHORT>(rect->top), from, kAxisPositionY);
    unscaled->bottom = gfxCoordToUnits(static_cast<SHORT>(rect->bottom), from, kAxisPositionY);
  }
  if (!SameRecord(from, to)) {
    rect->left = Low16(gfxUnitsToCoord(unscaled->left, to, kAxisPositionX));
    rect->right = Low16(gfxUnitsToCoord(unscaled->right, to, kAxisPositionX));
    rect->top = Low16(gfxUnitsToCoord(unscaled->top, to, kAxisPositionY));
    rect->bottom = Low16(gfxUnitsToCoord(unscaled->bottom, to, kAxisPositionY));
    // A rectangle with a real extent keeps at least one unit of it.
    if (rect->right == rect->left && unscaled->right != unscaled->left) rect->right = Low16(rect->left + 1);
    // The units tell a thin rectangle from an empty one: edges at 0 and 100 units both store 0 at
    // 72 per inch and full scale, so the far edge moves to 1.
    if (rect->bottom == rect->top && unscaled->bottom != unscaled->top) rect->bottom = Low16(rect->top + 1);
  }
  if (shadow != nullptr) *shadow = *rect;
}

void gfxRescaleScaledRect(qxScaledRect* rect, const qxScaleRecord* from, const qxScaleRecord* to, BOOL trust) {
  if (rect == nullptr) return;
  // Here the member unscaled holds the stored coordinates, cached their shadow and reference the
  // units.
  gfxRescaleRect(&rect->unscaled, &rect->cached, &rect->reference, from, to, trust);
}

RECT gfxScaledRectUnits(const qxScaledRect& rect, const qxScaleRecord* scale) {
  const bool converted = rect.cached.left != kUnsetShadow;
  // Each edge is judged alone: an untouched one gives its kept units, a changed one is converted
  // from its stored value. Nothing is written back.
  auto edge = [&](LONG stored, LONG shadow, LONG unscaled, LONG axis) {
    return converted && stored == shadow ? unscaled : gfxCoordToUnits(static_cast<SHORT>(stored), scale, axis);
  };
  return {edge(rect.unscaled.left, rect.cached.left, rect.reference.left, kAxisPositionX),
          edge(rect.unscaled.top, rect.cached.top, rect.reference.top, kAxisPositionY),
          edge(rect.unscaled.right, rect.cached.right, rect.reference.right, kAxisPositionX),
          edge(rect.unscaled.bottom, rect.cached.bottom, rect.reference.bottom, kAxisPositionY)};
}

void gfxSetScaledRectUnits(qxScaledRect* rect, const RECT& units, const qxScaleRecord* scale) {
  if (rect == nullptr || scale == nullptr) return;
  // Storing the same coordinates as value and shadow makes the next rescale keep the given units,
  // unless force is on.
  const RECT stored{Low16(gfxUnitsToCoord(units.left, scale, kAxisPositionX)),
                    Low16(gfxUnitsToCoord(units.top, scale, kAxisPositionY)),
                    Low16(gfxUnitsToCoord(units.right, scale, kAxisPositionX)),
                    Low16(gfxUnitsToCoord(units.bottom, scale, kAxisPositionY))};
  *rect = {stored, stored, units};
}

qxScaleRecord gfxMapScaleRecord(const RECT& source, const RECT& target, LONG dpiX, LONG dpiY, LONG emptyScale) {
  qxScaleRecord r{0, 0, 0, 0, dpiX, dpiY};
  if (dpiX == 0 || dpiY == 0) return r;
  // Target pixels become units first, so both extents share a measure. A source 65536 units wide
  // shown on 192 pixels at 96 per inch has 131072 target units, hence a scale of 0x20000.
  const RECT t{MulDiv(target.left, 65536, dpiX), MulDiv(target.top, 65536, dpiY), MulDiv(target.right, 65536, dpiX),
               MulDiv(target.bottom, 65536, dpiY)};
  const LONG sw = source.right - source.left;
  const LONG sh = source.bottom - source.top;
  r.scaleX = sw != 0 ? bxFixDiv(t.right - t.left, sw) : emptyScale;
  r.scaleY = sh != 0 ? bxFixDiv(t.bottom - t.top, sh) : emptyScale;
  // The origin is added before scaling, so the target's edge is divided by the scale here;
  // source.left then lands on target.left.
  r.originX = r.scaleX != 0 ? bxFixDiv(t.left, r.scaleX) - source.left : 0;
  r.originY = r.scaleY != 0 ? bxFixDiv(t.top, r.scaleY) - source.top : 0;
  return r;
}
