// An item's motion path: its points, whether it is closed, where the item rests on it (#90, #91).
#include <qndul50/memory.h>
#include <qnden50/objects.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "attributes/attr_apply.h"
#include "drawing/curve_fit.h"
#include "library/module_table.h"
#include "render/outline.h"
#include "render/scale.h"
#include "render/rescale.h"

namespace {

// An open path carries kHasPath alone and a closed one carries both bits, 0x600, as SetPoints
// stores them.
constexpr DWORD kHasPath = 0x200;
constexpr DWORD kClosedPath = 0x400;
constexpr LONG kWholePath = 0x640000;  // 100.0 percent

// The result is null when neither path bit is set, whatever outlines[0] holds. The outline stays
// the item's property, so a caller copies what it wants to keep.
qxShapeOutline* PathOf(const qxItem* item) {
  if ((item->entry.flags & (kHasPath | kClosedPath)) == 0) return nullptr;
  return static_cast<qxShapeOutline*>(item->entry.outlines[0]);
}

// With no range record the item counts as resting at the end of its path: 100 * 65536 = 0x640000
// in 16.16.
LONG RestOf(const qxItem* item) {
  const auto* extra = static_cast<const qxFillExtra*>(item->entry.extra);
  return extra != nullptr ? extra->pathEnd : kWholePath;
}

LONG GetPoints(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxPointsAttrs*>(record);
  if (!IsItemType(TypeOf(object))) return qxWrongType;
  const auto* item = reinterpret_cast<const qxItem*>(object);
  const qxShapeOutline* path = PathOf(item);
  if (attrWanted(a->all, a->hasPathState)) attrMergeInt(index, &a->hasPathState, &a->hasPath, path != nullptr);
  if (attrWanted(a->all, a->pointsState)) {
    a->outline = nullptr;
    // Point lists are not merged. A second object makes the field not applicable and frees the
    // copy taken from the first; at index 0 the pointer is still the caller's input and must not
    // be freed.
    if (index != 0 || path == nullptr || path->count == 0) {
      a->pointsState = kStateNotApplicable;
      if (index != 0) std::free(a->points);
      a->points = nullptr;
      a->closed = 0;
      a->count = 0;
    } else {
      // The caller receives its own malloc block, which the free above matches, so later edits to
      // the item's path cannot reach it.
      auto* points = static_cast<POINT*>(std::malloc(sizeof(POINT) * path->count));
      if (points == nullptr) return qxOutOfMemory;
      std::memcpy(points, path->points, sizeof(POINT) * path->count);
      a->points = points;
      a->count = path->count;
      a->closed = (item->entry.flags & kClosedPath) != 0;
      attrSetValid(&a->pointsState);
      if (a->all != 0) a->hasPath = 1;
    }
  }
  if (attrWanted(a->all, a->restState)) {
    if (path == nullptr) a->restState = kStateNotApplicable;
    else attrMergeInt(index, &a->restState, &a->rest, RestOf(item));
  }
  return qxOK;
}

// (value - low) * extent / span, rounded half away from zero.
LONG MapCoord(LONG value, LONG low, LONG span, LONG extent) {
  // The product is widened to 64 bits because two LONG factors can overflow 32. With value 1, low
  // 0, span 8 and extent 100 it is 100, and (100 + 4) / 8 gives 13 for 12.5. The span must not be
  // zero.
  const int64_t product = static_cast<int64_t>(value - low) * extent;
  const int64_t half = span / 2;
  return static_cast<LONG>(product >= 0 ? (product + half) / span : (product - half) / span);
}

// Clearing the pointers and both bits along with the outlines makes PathOf return null and lets a
// second drop find nothing left to free. The range record in extra is kept.
void DropPath(qxFillRecord& fill) {
  gfxFreeOutline(static_cast<qxShapeOutline*>(fill.outlines[0]));
  gfxFreeOutline(static_cast<qxShapeOutline*>(fill.outlines[1]));
  fill.outlines[0] = fill.outlines[1] = nullptr;
  fill.flags &= ~(kHasPath | kClosedPath);
}

// The range record is made on first use and overwritten afterwards; false means that it could not
// be allocated.
bool SetRange(qxFillRecord& fill, LONG start, LONG end) {
  if (fill.extra == nullptr) fill.extra = bxNewPtrN(sizeof(qxFillExtra));
  auto* extra = static_cast<qxFillExtra*>(fill.extra);
  if (extra == nullptr) return false;
  *extra = {start, end};
  return true;
}

const qxScaleRecord* PresentationScale(const qxItem* item) {
  return item->page->presentation != nullptr ? &item->page->presentation->scale : gfxScreenScale();
}

// Places the entry end and exit start a quarter of the span inside its ends.
void SpreadTiming(qxItem* item) {
  auto* object = reinterpret_cast<qxObject*>(item);
  qxTimingAttrs timing{};
  timing.all = 1;
  // A failed read leaves the timing as it was, and SetPoints still reports success.
  if (qxGetObjectTiming(object, &timing) != qxOK) return;
  const LONG start = timing.entryStart;
  const LONG end = timing.exitEnd;
  qxTimingAttrs set{};
  set.entryStartState = set.exitEndState = set.entryEndState = set.exitStartState = kStateValid;
  set.entryStart = static_cast<SHORT>(start);
  set.exitEnd = static_cast<SHORT>(end);
  // For a span from 10 to 50 the quarter is 10, so entry ends at 20 and exit starts at 40.
  set.entryEnd = static_cast<SHORT>(start + (end - start) / 4);
  set.exitStart = static_cast<SHORT>(end - (end - start) / 4);
  qxSetObjectTiming(object, &set);
}

LONG SetPoints(LONG, qxObject* object, void* record) {
  auto* a = static_cast<qxPointsAttrs*>(record);
  if (!IsItemType(TypeOf(object))) return qxWrongType;
  auto* item = reinterpret_cast<qxItem*>(object);
  if (item->page == nullptr) return qxNoContainer;
  const bool givePoints = attrState(a->pointsState) == kStateValid;
  // A valid points field with neither points nor an outline removes the path. It returns before
  // the reference rectangle is looked at, so a removal need not supply one.
  if (givePoints && a->points == nullptr && a->outline == nullptr) {
    DropPath(item->entry);
    DropPath(item->exit);
    return qxOK;
  }
  const LONG spanX = a->referenceRight - a->referenceLeft;
  const LONG spanY = a->referenceBottom - a->referenceTop;
  // MapCoord divides by these spans, so an empty reference rectangle is refused, even when just
  // the rest position is being set.
  if (spanX == 0 || spanY == 0) return qxNotFound;
  qxShapeOutline* path = nullptr;
  if (givePoints) {
    const POINT* source = a->points;
    LONG count = a->count;
    qxShapeOutline* smoothed = nullptr;
    // An outline takes precedence over the plain point array, and its own count replaces the one
    // in the record.
    if (a->outline != nullptr) {
      if (a->outline->count < 2) return qxNotFound;
      source = a->outline->points;
      count = a->outline->count;
      if (a->smooth != 0) {
        // Smoothing changes the outline in place, so it runs on a copy and the caller's outline
        // stays as given.
        smoothed = gfxCopyOutline(a->outline);
        if (smoothed == nullptr || !gfxSmoothOutline(item->page->presentation, smoothed)) {
          gfxFreeOutline(smoothed);
          return qxOutOfMemory;
        }
        // From here source points into the smoothed copy, which therefore has to live until the
        // mapping loop is done.
        source = smoothed->points;
        count = smoothed->count;
      }
    } else if (count < 2) {
      return qxNotFound;
    }
    path = gfxNewOutline3(count);
    if (path == nullptr) {
      gfxFreeOutline(smoothed);
      return qxOutOfMemory;
    }
    const qxPageSetup* setup = item->page->pageSetup;
    if (setup == nullptr && item->page->presentation != nullptr) setup = &item->page->presentation->pageSetup;
    // The page's own setup comes first, then the presentation's. With neither, the extent equals
    // the reference span and the mapping merely shifts the points to a zero origin.
    const RECT page = setup != nullptr ? setup->unscaled : RECT{0, 0, spanX, spanY};
    for (LONG i = 0; i < count; ++i) {
      path->points[i] = {MapCoord(source[i].x, a->referenceLeft, spanX, page.right - page.left),
                         MapCoord(source[i].y, a->referenceTop, spanY, page.bottom - page.top)};
    }
    path->count = static_cast<WORD>(count);
    gfxFreeOutline(smoothed);
    // The mapped points are page coordinates: their 16.16 copies are taken at the screen scale.
    objRescaleOutline(path, gfxScreenScale(), gfxScreenScale(), FALSE);
    gfxShapeBounds(path, FALSE);
    // Entry and exit each own an outline, since DropPath frees them separately. Both exist before
    // the old ones are dropped, so running out of memory up to here leaves the item's path intact.
    qxShapeOutline* copy = gfxCopyOutline(path);
    if (copy == nullptr) {
      gfxFreeOutline(path);
      return qxOutOfMemory;
    }
    DropPath(item->entry);
    DropPath(item->exit);
    const DWORD flags = kHasPath | (a->closed != 0 ? kClosedPath : 0);
    item->entry.outlines[0] = path;
    item->exit.outlines[0] = copy;
    item->entry.flags |= flags;
    item->exit.flags |= flags;
    objRescaleOutline(path, gfxScreenScale(), PresentationScale(item), FALSE);
  }
  // The rest position splits the path between the two effects: a rest of 50 percent, 0x320000,
  // gives entry 0 to 50 and exit 50 to 100.
  if (attrState(a->restState) == kStateValid) {
    if (!SetRange(item->entry, 0, a->rest) || !SetRange(item->exit, a->rest, kWholePath)) return qxOutOfMemory;
  }
  objRescaleItemTo(item, PresentationScale(item), PresentationScale(item), FALSE, FALSE);
  if (path == nullptr) return qxOK;
  item->bounds.unscaled = path->bounds;
  // The cached bounds still describe the old rectangle, so they are marked unset before the item
  // is rescaled again.
  item->bounds.cached.left = kUnsetShadow;
  objRescaleItemTo(item, PresentationScale(item), PresentationScale(item), FALSE, FALSE);
  SpreadTiming(item);
  return qxOK;
}

// Get and set share these checks; the engine's entry status is tested first, so its error wins
// over a bad argument.
LONG ApplyPoints(qxObject* object, qxPointsAttrs* attrs, AttrCallback callback) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return attrApply(object, attrs, callback, 0, false);
}

}  // namespace

extern "C" LONG qxGetObjectPoints(qxObject* object, qxPointsAttrs* attrs) {
  return ApplyPoints(object, attrs, GetPoints);
}

extern "C" LONG qxSetObjectPoints(qxObject* object, qxPointsAttrs* attrs) {
  return ApplyPoints(object, attrs, SetPoints);
}
