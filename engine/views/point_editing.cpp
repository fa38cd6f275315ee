/*
 * Edits the points of an item's outline or entry path while the pointer drags them, and slides the
 * place where the entry motion ends along that path. The steps of a drag share one qxTrackRecord:
 * the press saves the starting state, later steps place points from that state plus the whole
 * delta, and the release recomputes bounds and passes the result on. Between press and release a
 * step draws the old preview again, makes its change and draws the new one, all within an
 * inverting scope. Insertion, deletion, handle queries and mode changes are single operations
 * outside that cycle. The current anchor of a curve is kept per item in one process-wide map,
 * which the painting of marks reads too.
 */
#include "views/point_editing.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/crt_rand.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "model/alloc.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "render/shapes.h"
#include "show/effects.h"
#include "objects/item_bounds.h"
#include "views/tracking.h"
#include "views/view_ports.h"

namespace {

constexpr LONG kPreviewPolyline = 5;
// Also the shape code given to gfxShapeOutline to turn a curve into the outline it draws.
constexpr LONG kPreviewCurve = 60;
// The kind an item takes, in the low byte of its type, once its own points have been edited.
constexpr BYTE kPolygonKind = 5;
constexpr DWORD kPathPolyline = 0x200;
constexpr DWORD kPathCurve = 0x400;
// A place on a path runs from 0 at its start to this value at its end, so halfway is 0x320000.
constexpr LONG kWholePath = 0x640000;

// The current points of curve items, forgotten with their items.
class CurrentPoints {
 public:
  // Built on first use, which registers the dispose observer once for the life of the process.
  static CurrentPoints& get() {
    static CurrentPoints points;
    return points;
  }
  // Holds the point's index plus 1, so that 0 can stand for no current point.
  std::unordered_map<const qxItem*, LONG> points;

 private:
  CurrentPoints() {
    // The observer's pointer serves as a key and is not followed; erasing a key that is absent
    // does nothing. Without this a new item at a reused address would inherit the old one's
    // current point.
    objAddDisposeObserver([](const void* record) { get().points.erase(static_cast<const qxItem*>(record)); });
  }
};

// The single item a point operation works on, or null.
qxItem* SingleItem(const qxTrackRecord& record) {
  // Point editing needs exactly one item. An empty list, several members or another type of object
  // give null, which the callers turn into qxNothingDone.
  const std::vector<qxObject*> members = objListMembers(record.objects);
  if (members.size() != 1 || !IsItemType(TypeOf(members[0]))) return nullptr;
  return reinterpret_cast<qxItem*>(members[0]);
}

qxShapeOutline* EntryPath(qxItem* item) {
  // The flag decides whether the first outline is a path at all, so an outline without either path
  // bit is ignored.
  if ((item->entry.flags & (kPathPolyline | kPathCurve)) == 0) return nullptr;
  return static_cast<qxShapeOutline*>(item->entry.outlines[0]);
}

struct Edited {
  // The address of the item's own pointer, since an insertion replaces the outline with a larger
  // one.
  qxShapeOutline** slot = nullptr;  // where the outline is kept
  bool curve = false;
};

// The outline that the vertex and the handles work on: the item's point
// outline, else its curve; in path-edit mode its entry path.
Edited EditedOutline(qxItem* item, bool pathEdit) {
  if (pathEdit) {
    if (EntryPath(item) == nullptr) return {};
    return {reinterpret_cast<qxShapeOutline**>(&item->entry.outlines[0]), (item->entry.flags & kPathCurve) != 0};
  }
  if (item->outlines[0] != nullptr) return {reinterpret_cast<qxShapeOutline**>(&item->outlines[0]), false};
  // Curves sit in the second slot and are reached here when there is no point outline. An item
  // with neither returns an empty slot, which callers have to test.
  if (item->outlines[1] != nullptr) return {reinterpret_cast<qxShapeOutline**>(&item->outlines[1]), true};
  return {};
}

// Insertion and deletion work on the curve first, else the point outline.
Edited InsertOutline(qxItem* item, bool pathEdit) {
  if (pathEdit) return EditedOutline(item, true);
  // The order differs from EditedOutline only in effect for an item that has both outlines.
  if (item->outlines[1] != nullptr) return {reinterpret_cast<qxShapeOutline**>(&item->outlines[1]), true};
  if (item->outlines[0] != nullptr) return {reinterpret_cast<qxShapeOutline**>(&item->outlines[0]), false};
  return {};
}

// The anchor of a curve index: control points go to the nearer anchor of their pair.
LONG AnchorOf(LONG index) {
  // Anchors are the multiples of 3, with two control points between them: 4 goes to 3, and 5 goes
  // to 6.
  switch (index % 3) {
    case 1: return index - 1;
    case 2: return index + 1;
    default: return index;
  }
}

// A closed outline repeats its first point at the end, compared exactly. Edits therefore have to
// keep both copies equal, or the outline counts as open from then on.
bool Closed(const qxShapeOutline& o) {
  return o.count > 1 && o.points[0].x == o.points[o.count - 1].x && o.points[0].y == o.points[o.count - 1].y;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Where the outline is shown: the entry's inner rectangle, or the page in path-edit mode.
RECT Target(const qxTrackRecord& record, bool pathEdit) {
  // A path is placed on the page, whose corner is the origin here. Without entries the item's
  // rectangle is empty, and the mapping's divisor limit has to cope with that.
  if (pathEdit) return {0, 0, Width(record.pageRect), Height(record.pageRect)};
  return record.entries != nullptr ? record.entries[0].inner : RECT{};
}

RECT SourceOf(const qxTrackRecord& record, const qxShapeOutline& outline, bool pathEdit) {
  // An outline is measured against its own bounds. Dragging leaves those bounds alone until the
  // release, so the mapping stays the same through the whole drag.
  if (!pathEdit) return outline.bounds;
  const qxPage* page = record.page != nullptr ? reinterpret_cast<const qxPage*>(record.page) : nullptr;
  const qxPageSetup* setup = page == nullptr ? nullptr
                             : page->pageSetup != nullptr ? page->pageSetup
                             : page->presentation != nullptr ? &page->presentation->pageSetup
                                                             : nullptr;
  return setup != nullptr ? setup->unscaled : outline.bounds;
}

POINT MapPoint(POINT p, const RECT& from, const RECT& to) {
  // A flat source would divide by zero, hence the limit of 1. From 0 to 400 onto 50 to 250, x 100
  // becomes 50 + 100 * 200 / 400 = 100.
  const LONG w = std::max<LONG>(1, Width(from));
  const LONG h = std::max<LONG>(1, Height(from));
  return {to.left + MulDiv(p.x - from.left, Width(to), w), to.top + MulDiv(p.y - from.top, Height(to), h)};
}

// In path-edit mode the feedback is the path's point handles, else the outline itself.
void DrawOutline(const qxTrackRecord& record, const qxShapeOutline& outline, bool curve, bool pathEdit) {
  if (pathEdit) {
    const RECT from = SourceOf(record, outline, true);
    const RECT to = Target(record, true);
    for (LONG i = 0; i < outline.count; ++i) {
      const POINT p = MapPoint(outline.points[i], from, to);
      // The square reaches 3 pixels either side of the point, the same size as the painted
      // handles.
      vwDrawPreview(1, RECT{p.x - 3, p.y - 3, p.x + 4, p.y + 4}, nullptr, 0, 0);
    }
    return;
  }
  // Mapping to view pixels is done on a copy, since the stored points must keep their own units.
  // If the copy fails, the preview is left out and the edit goes on.
  qxShapeOutline* copy = gfxCopyOutline(&outline);
  if (copy == nullptr) return;
  const RECT from = SourceOf(record, outline, pathEdit);
  const RECT to = Target(record, pathEdit);
  for (LONG i = 0; i < copy->count; ++i) copy->points[i] = MapPoint(copy->points[i], from, to);
  // The copy's bounds still describe the unmapped points, and the preview call is given them.
  gfxShapeBounds(copy, curve);
  vwDrawPreview(curve ? kPreviewCurve : kPreviewPolyline, copy->bounds, copy, 0, 0);
  gfxFreeOutline(copy);
}

double Distance(POINT a, POINT b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// Soft neighbours: how far each point follows the dragged one, by the keys.
double Share(const qxShapeOutline& original, LONG index, LONG edited, POINT drag, LONG keys) {
  // The dragged point itself follows whole, whatever the keys.
  if (index == edited) return 1.0;
  const double length = std::hypot(double(drag.x), double(drag.y));
  const double distance = Distance(original.points[index], original.points[edited]);
  // Bit 4 outranks the others and fades with distance: for a drag 100 long, a point 25 away
  // follows by (100 - 25) / 100 = 0.75, and one 100 or more away stays put.
  if (keys & 4) return length > 0 && distance < length ? (length - distance) / length : 0.0;
  if ((keys & 3) == 3) {
    // Points within the drag's vertical extent follow whole, farther ones less the farther they lie.
    const double extent = std::abs(double(drag.y));
    if (extent <= 0) return 0.0;
    // With a vertical extent of 20, a point 20 away or nearer follows whole, one 30 away follows
    // by half, and one 40 away not at all.
    return std::clamp(1.0 - (distance - extent) / extent, 0.0, 1.0);
  }
  if (keys & 2) {
    const LONG n = original.count;
    LONG steps = std::abs(index - edited);
    // On a closed outline the shorter way round counts, and the repeated last point is no step of
    // its own. With 7 stored points, index 5 is one step from index 0 and so follows by half.
    if (Closed(original)) steps = std::min(steps, n - 1 - steps);
    // The share halves with each step, so two steps give a quarter. The limit of 31 keeps the
    // shift within a 32-bit long.
    return steps < 31 ? 1.0 / double(1L << steps) : 0.0;
  }
  // Bit 1 alone moves points no farther away than the drag is long, and moves them whole.
  if (keys & 1) return distance <= length ? 1.0 : 0.0;
  return 0.0;
}

// Moves the edited point (and what follows it) to the start plus the delta
// scaled from the view to the outline.
LONG MovePoint(qxTrackRecord& record, qxItem* item, const Edited& edited, bool pathEdit) {
  qxShapeOutline& o = **edited.slot;
  // The mapping runs the other way from the preview's: a delta in view pixels becomes one in
  // outline units.
  const RECT from = Target(record, pathEdit);
  const RECT to = SourceOf(record, o, pathEdit);
  const LONG dx = MulDiv(record.lastDelta.x, Width(to), std::max<LONG>(1, Width(from)));
  const LONG dy = MulDiv(record.lastDelta.y, Height(to), std::max<LONG>(1, Height(from)));
  const LONG i = record.index;
  // Soft following applies to plain point outlines. Curves and paths move just the point and what
  // is tied to it.
  if (record.keys != 0 && !pathEdit && !edited.curve) {
    // The copy is made once per drag. Shares are taken from it with the whole delta, so repeated
    // steps do not add up.
    if (record.outlineCopy == nullptr && (record.outlineCopy = gfxCopyOutline(&o)) == nullptr) return qxOutOfMemory;
    const qxShapeOutline& original = *record.outlineCopy;
    const bool closed = Closed(original);
    for (LONG k = 0; k < o.count && k < original.count; ++k) {
      // The closing point takes point 0's share, as both are the same corner.
      const double share = Share(original, closed && k == o.count - 1 ? 0 : k, i, {dx, dy}, record.keys);
      o.points[k] = {original.points[k].x + LONG(std::lround(share * dx)),
                     original.points[k].y + LONG(std::lround(share * dy))};
    }
    // Separate rounding must not open the outline, so the repeated point is copied.
    if (closed) o.points[o.count - 1] = o.points[0];
    return qxOK;
  }
  // Start plus the whole delta, not the last position plus a step, so rounding does not build up
  // over a long drag.
  const POINT moved{record.startPoint.x + dx, record.startPoint.y + dy};
  // Taken before the point is overwritten, because the closing anchor's neighbours need this
  // step's movement.
  const POINT shift{moved.x - o.points[i].x, moved.y - o.points[i].y};
  o.points[i] = moved;
  if (record.closingIndex >= 0) o.points[record.closingIndex] = moved;
  // The control points beside a dragged anchor keep their offset from it, so the curve's slope
  // there is kept.
  if (record.neighbourFlags & 1) o.points[i - 1] = {record.neighbours[0].x + dx, record.neighbours[0].y + dy};
  if (record.neighbourFlags & 2) o.points[i + 1] = {record.neighbours[1].x + dx, record.neighbours[1].y + dy};
  if (record.closingIndex >= 0 && edited.curve) {
    // The closing anchor's own neighbour follows too.
    const LONG c = record.closingIndex;
    // The press keeps no start position for these neighbours, so they advance by the step's shift
    // instead. When the closing anchor is the last point there is one before it, when it is the
    // first there is one after.
    if (c > 0) o.points[c - 1] = {o.points[c - 1].x + shift.x, o.points[c - 1].y + shift.y};
    if (c + 1 < o.count) o.points[c + 1] = {o.points[c + 1].x + shift.x, o.points[c + 1].y + shift.y};
  }
  (void)item;
  return qxOK;
}

LONG VertexPress(qxTrackRecord& record, qxItem* item, const Edited& edited, bool pathEdit) {
  qxShapeOutline& o = **edited.slot;
  // On a press the handle holds the index of the point, as numbered by the array PointHandles
  // returns.
  record.index = static_cast<LONG>(record.handle);
  if (record.index < 0 || record.index >= o.count) return qxNothingDone;
  record.boundsRect = Target(record, pathEdit);
  // The delta need not be zero at the press; subtracting this value makes later deltas count from
  // there.
  record.pressDelta = {record.delta.left, record.delta.top};
  record.startPoint = o.points[record.index];
  record.lastDelta = {0, 0};
  record.closingIndex = -1;
  // Drops the copy of an earlier drag, so soft following cannot start from outdated points.
  gfxFreeOutline(record.outlineCopy);
  record.outlineCopy = nullptr;
  record.neighbourFlags = 0;
  const LONG i = record.index;
  const LONG last = o.count - 1;
  const bool closed = Closed(o);
  if (edited.curve) {
    // An anchor takes along the control points on either side, where they exist, and becomes the
    // current point. A control point moves alone.
    if (i % 3 == 0) {
      if (i > 0) record.neighbourFlags |= 1;
      if (i < last) record.neighbourFlags |= 2;
      // On a closed outline the other copy of the same corner has to follow: pressing point 0 of 7
      // sets 6, and pressing 6 sets 0.
      if (closed && (i == 0 || i == last)) record.closingIndex = i == 0 ? last : 0;
      CurrentPoints::get().points[item] = i + 1;
    }
  } else if (closed && (i == 0 || i == last)) {
    record.closingIndex = i == 0 ? last : 0;
  }
  if (record.neighbourFlags & 1) record.neighbours[0] = o.points[i - 1];
  if (record.neighbourFlags & 2) record.neighbours[1] = o.points[i + 1];
  RECT repaint = record.boundsRect;
  // Leaves room for the handles around the edge, then moves from page to window coordinates, which
  // the release needs for InvalidateRect.
  InflateRect(&repaint, 6, 6);
  OffsetRect(&repaint, record.pageRect.left, record.pageRect.top);
  record.repaintRect = repaint;
  return qxOK;
}

// After a path edit both effects drop their cached position outlines, and
// the unscaled copies of their paths follow the edited stored points.
void RescalePaths(qxItem* item) {
  const qxPresentation* presentation = item->page != nullptr ? item->page->presentation : nullptr;
  gfxScaleSwitches& switches = gfxScaleState();
  const bool force = switches.force;
  // The scale is applied from and to the same record, so force is raised for these calls and then
  // returned to the value it had.
  switches.force = true;
  for (qxFillRecord* effect : {&item->entry, &item->exit}) {
    if ((effect->flags & (kPathPolyline | kPathCurve)) == 0) continue;
    gfxFreeOutline(static_cast<qxShapeOutline*>(effect->outlines[1]));
    // Cleared right after freeing, so the effect is not left pointing at a released outline.
    effect->outlines[1] = nullptr;
    if (presentation != nullptr) {
      objRescaleOutline(static_cast<qxShapeOutline*>(effect->outlines[0]), &presentation->scale, &presentation->scale,
                        FALSE);
    }
  }
  switches.force = force;
}

LONG VertexRelease(qxTrackRecord& record, qxItem* item, const Edited& edited, bool pathEdit) {
  qxShapeOutline& o = **edited.slot;
  if ((pathEdit || edited.curve) && record.dcObject != nullptr && record.dcObject->dc != 0) {
    // WindowFromDC gives null for a DC without a window, such as a memory DC, and nothing is
    // invalidated then.
    if (HWND window = WindowFromDC(record.dcObject->dc)) InvalidateRect(window, &record.repaintRect, TRUE);
  }
  // From here delta carries a result: the item's new rectangle, by default the one it had at the
  // press.
  record.delta = record.boundsRect;
  // Saved before the bounds are recomputed, since the change between old and new bounds gives the
  // new frame.
  const RECT before = o.bounds;
  gfxShapeBounds(&o, edited.curve);
  if (!pathEdit) {
    const bool moved = record.lastDelta.x != 0 || record.lastDelta.y != 0;
    // A click without movement leaves the item's kind as it was.
    if (moved) item->type = (item->type & ~0xFFu) | kPolygonKind;
    // The frame follows the change of the outline's bounds.
    record.delta = gfxMapRectBetween(o.bounds, before, record.boundsRect);
  } else {
    if (item->exit.outlines[0] != nullptr && (item->exit.flags & (kPathPolyline | kPathCurve)) != 0) {
      // The exit path mirrors the entry path through a copy of its own, because each effect frees
      // its outline separately. If the copy fails, the old exit path stays in place.
      qxShapeOutline* copy = gfxCopyOutline(&o);
      if (copy == nullptr) return qxOutOfMemory;
      gfxFreeOutline(static_cast<qxShapeOutline*>(item->exit.outlines[0]));
      item->exit.outlines[0] = copy;
    }
    RescalePaths(item);
  }
  gfxFreeOutline(record.outlineCopy);
  record.outlineCopy = nullptr;
  return qxOK;
}

LONG VertexStep(qxTrackRecord& record, LONG op) {
  qxItem* item = SingleItem(record);
  if (item == nullptr) return qxNothingDone;
  const bool pathEdit = record.pathEditMode != 0;
  const Edited edited = EditedOutline(item, pathEdit);
  if (edited.slot == nullptr || *edited.slot == nullptr) return qxNothingDone;
  if (op == qxTrackPress) {
    // Runs before the invert scope opens, so a press on an invalid index ends without any drawing.
    if (LONG status = VertexPress(record, item, edited, pathEdit)) return status;
  }
  vwInvertScope scope(record);
  // Draws the outline as the last step left it, before it changes, which removes that preview.
  // After a press or for a redraw there is none to remove.
  if (op != qxTrackPress && op != qxTrackRedraw) DrawOutline(record, **edited.slot, edited.curve, pathEdit);
  if (op != qxTrackRedraw) {
    // The movement since the press, which is zero at the press itself.
    record.lastDelta = {record.delta.left - record.pressDelta.x, record.delta.top - record.pressDelta.y};
    if (op != qxTrackPress) {
      if (LONG status = MovePoint(record, item, edited, pathEdit)) return status;
    }
  }
  // Returns without drawing again, so no preview is left on the screen.
  if (op == qxTrackRelease) return VertexRelease(record, item, edited, pathEdit);
  DrawOutline(record, **edited.slot, edited.curve, pathEdit);
  return qxOK;
}

// Gives the start or end place for reading or writing. An effect without a record gets one that
// covers the whole path, and the effect keeps it.
LONG& EndPlace(qxFillRecord& effect, bool start) {
  if (effect.extra == nullptr) {
    auto* extra = static_cast<qxFillExtra*>(bxNewPtrN(sizeof(qxFillExtra)));
    if (extra != nullptr) *extra = {0, kWholePath};
    effect.extra = extra;
  }
  static LONG nowhere = 0;
  // If the record cannot be allocated, the caller gets a static dummy, so a write goes nowhere
  // instead of through null.
  if (effect.extra == nullptr) return nowhere;
  auto* extra = static_cast<qxFillExtra*>(effect.extra);
  return start ? extra->pathStart : extra->pathEnd;
}

// The item's rectangle where its entry effect ends on the path (step 100 of 100).
RECT EndRect(qxItem* item, const qxShapeOutline* path) {
  shwMotionRecord motion{};
  motion.flags = motion::kPathObject;
  motion.path = const_cast<qxShapeOutline*>(path);
  motion.start = EndPlace(item->entry, true);
  motion.end = EndPlace(item->entry, false);
  // Works on a copy of the frame; the item's own rectangle is not touched.
  RECT rect = item->frame.unscaled;
  qnd::dib::CrtRand rand;
  shwEffectRect(&motion, 100, 100, &rect, nullptr, rand);
  shwFreeMotionCaches(&motion);
  return rect;
}

// Sliding along the entry path: each pass draws the item where its entry
// ends, then the place follows the pointer.
LONG PathPositionStep(qxTrackRecord& record, LONG op) {
  qxItem* item = SingleItem(record);
  qxShapeOutline* stored = item != nullptr ? EntryPath(item) : nullptr;
  // A path needs two points before there is a stretch to slide along.
  if (stored == nullptr || stored->count < 2) return qxNothingDone;
  // A curve path is walked as the outline it draws.
  qxShapeOutline* drawn = (item->entry.flags & kPathCurve) != 0 ? gfxShapeOutline(stored->bounds, 60, stored, 0)
                                                                : nullptr;
  if ((item->entry.flags & kPathCurve) != 0 && drawn == nullptr) return qxOutOfMemory;
  const qxShapeOutline& path = drawn != nullptr ? *drawn : *stored;
  const RECT page = SourceOf(record, path, true);
  const RECT view{0, 0, Width(record.pageRect), Height(record.pageRect)};
  const RECT inner = record.entries[0].inner;
  // Computes the end rectangle afresh from the effect's present end place, so a call before the
  // place changes covers the old preview and a call after it draws the new one.
  auto draw = [&] {
    const RECT end = EndRect(item, &path);
    const POINT a = MapPoint({end.left, end.top}, page, view);
    const POINT b = MapPoint({end.right, end.bottom}, page, view);
    vwDrawPreview(1, RECT{a.x, a.y, b.x, b.y}, nullptr, 0, 0);
    const POINT centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Inverts a 7 by 7 square at the centre of the preview, the spot that follows the pointer.
    if (gfxState().dc != 0) PatBlt(gfxState().dc, centre.x - 3, centre.y - 3, 7, 7, DSTINVERT);
  };
  vwInvertScope scope(record);
  if (op == qxTrackPress) {
    // The press drops the entry's cached position outline, since the drag is about to change the
    // place.
    gfxFreeOutline(static_cast<qxShapeOutline*>(item->entry.outlines[1]));
    item->entry.outlines[1] = nullptr;
  }
  if (op != qxTrackPress && op != qxTrackRedraw && scope.ok()) draw();
  if (op != qxTrackRedraw) {
    record.lastDelta = {record.delta.left, record.delta.top};
    // The delta is added to the centre of the item's inner rectangle, not to the point that was
    // pressed.
    const POINT pointer{(inner.left + inner.right) / 2 + record.lastDelta.x,
                        (inner.top + inner.bottom) / 2 + record.lastDelta.y};
    const LONG place = vwPathPosition(path, MapPoint(pointer, view, page));
    // The entry ends where the exit starts, so the item leaves from the spot where it came to
    // rest.
    EndPlace(item->entry, false) = place;
    EndPlace(item->exit, true) = place;
  }
  if (op == qxTrackRelease) {
    auto* object = reinterpret_cast<qxObject*>(item);
    // Notified before and after the move, so that both the old and the new place are made known.
    qxNotifyObjectChanged(nullptr, object);
    const RECT end = EndRect(item, &path);
    // The low two bits of boundsFlags, a line's direction code, are passed on so that the line
    // keeps its slant.
    objSetItemBounds(item, &end, item->boundsFlags & 3, TRUE);
    qxNotifyObjectChanged(nullptr, object);
  } else if (scope.ok()) {
    draw();
  }
  gfxFreeOutline(drawn);
  return qxOK;
}

LONG PointHandles(qxObject* viewPort, qxTrackRecord& record) {
  // The port takes over the mode even when there turns out to be no outline to list, so later
  // painting shows marks for the right one.
  if (qxViewPort* port = vwAsViewPort(viewPort)) port->pathEditMode = record.pathEditMode;
  qxItem* item = SingleItem(record);
  const bool pathEdit = record.pathEditMode != 0;
  const Edited edited = item != nullptr ? EditedOutline(item, pathEdit) : Edited{};
  if (edited.slot == nullptr || *edited.slot == nullptr || record.entries == nullptr) return qxNothingDone;
  const qxShapeOutline& o = **edited.slot;
  auto* points = static_cast<POINT*>(bxNewPtrN(static_cast<LONG>(sizeof(POINT)) * std::max<LONG>(1, o.count)));
  if (points == nullptr) return qxOutOfMemory;
  const RECT from = SourceOf(record, o, pathEdit);
  const RECT to = Target(record, pathEdit);
  const LONG current = vwCurrentPoint(item) - 1;
  for (LONG i = 0; i < o.count; ++i) {
    // Hidden control points stay in the array as kHitPoint, so that an array index is still the
    // outline index VertexPress expects. The current anchor's two neighbours remain visible.
    const bool hidden = edited.curve && i % 3 != 0 && std::abs(i - current) != 1;
    points[i] = hidden ? POINT{kHitPoint, kHitPoint} : MapPoint(o.points[i], from, to);
  }
  // The array goes to the caller through handle, with its length in delta.left.
  record.handle = reinterpret_cast<LONG_PTR>(points);
  record.delta.left = o.count;
  return qxOK;
}

LONG InsertOrDelete(qxTrackRecord& record, bool insert) {
  qxItem* item = SingleItem(record);
  if (item == nullptr) return qxNothingDone;
  const bool pathEdit = record.pathEditMode != 0;
  const Edited edited = InsertOutline(item, pathEdit);
  if (edited.slot == nullptr || *edited.slot == nullptr) return qxNothingDone;
  LONG index = static_cast<LONG>(record.handle);
  // On a curve the edit works on a whole anchor, so a control point is first turned into its
  // anchor and points go in or out in threes.
  if (edited.curve) index = AnchorOf(index);
  const LONG n = edited.curve ? 3 : 1;
  if (pathEdit) qxNotifyObjectChanged(nullptr, reinterpret_cast<qxObject*>(item));
  LONG status = qxOK;
  if (insert) {
    status = vwInsertPoints(edited.slot, index, n, edited.curve);
    // Moves on to the second of the two equal points, which becomes the selected one.
    if (status == qxOK) index += n;
    // The exit path has to keep the same points as the entry path, so it is replaced by a copy.
    if (status == qxOK && pathEdit && item->exit.outlines[0] != nullptr) {
      qxShapeOutline* copy = gfxCopyOutline(*edited.slot);
      if (copy == nullptr) return qxOutOfMemory;
      gfxFreeOutline(static_cast<qxShapeOutline*>(item->exit.outlines[0]));
      item->exit.outlines[0] = copy;
    }
  } else {
    status = vwDeletePoints(*edited.slot, index, n, edited.curve);
    if (status == qxOK && pathEdit && item->exit.outlines[0] != nullptr) {
      vwDeletePoints(static_cast<qxShapeOutline*>(item->exit.outlines[0]), index, n, edited.curve);
    }
    // After deleting at the end the old index would lie past the last point.
    if (status == qxOK) index = std::min<LONG>(index, (*edited.slot)->count - 1);
  }
  // An edit the outline is too short for counts as success and leaves the record's index as it
  // was.
  if (status == qxNothingDone) return qxOK;
  if (status != qxOK) return status;
  record.index = index;
  record.handle = index;
  if (pathEdit) {
    // The item rests where its entry now ends, on the edited path.
    RescalePaths(item);
    qxShapeOutline* path = EntryPath(item);
    qxShapeOutline* drawn = path != nullptr && (item->entry.flags & kPathCurve) != 0
                                ? gfxShapeOutline(path->bounds, kPreviewCurve, path, 0)
                                : nullptr;
    if (path != nullptr && path->count >= 2) {
      const RECT end = EndRect(item, drawn != nullptr ? drawn : path);
      // Removing or adding points changes the length of the path and with it the point where the
      // motion ends, so the item is moved there.
      objSetItemBounds(item, &end, item->boundsFlags & 3, TRUE);
    }
    gfxFreeOutline(drawn);
    qxNotifyObjectChanged(nullptr, reinterpret_cast<qxObject*>(item));
  } else {
    item->type = (item->type & ~0xFFu) | kPolygonKind;
  }
  return qxOK;
}

}  // namespace

// Returns the index plus 1, or 0 when the item has no current point. The item is used as a key
// only, without being read.
LONG vwCurrentPoint(const qxItem* item) {
  const auto& points = CurrentPoints::get().points;
  const auto it = points.find(item);
  return it != points.end() ? it->second : 0;
}

LONG vwInsertPoints(qxShapeOutline** slot, LONG index, LONG n, bool curve) {
  qxShapeOutline* old = *slot;
  index = std::clamp<LONG>(index, 0, old->count);
  // Near the end there may be fewer than n points left to double; at the very end there are none
  // and nothing is done.
  const LONG copied = std::min<LONG>(n, old->count - index);
  if (copied <= 0) return qxNothingDone;
  const LONG count = old->count + copied;
  qxShapeOutline* fresh = gfxNewOutline3(count);
  if (fresh == nullptr) return qxOutOfMemory;
  auto fill = [&](POINT* to, const POINT* from) {
    if (to == nullptr || from == nullptr) return;
    // Copies everything up to the end of the doubled stretch, then the rest again from its start.
    // Inserting one point at index 1 of A B C gives A B B C, so the shape does not change until
    // the new point is dragged.
    std::copy(from, from + index + copied, to);
    std::copy(from + index, from + old->count, to + index + copied);
    // On a curve the inserted points all become the anchor: a0 c1 c2 a3 with three points at index
    // 0 gives a0 a0 a0 a0 c1 c2 a3, a segment of no length before the old one.
    if (curve) std::fill(to + index, to + index + copied, from[index]);
  };
  // The three arrays are parallel, so they have to change at the same indices; one that either
  // outline lacks is skipped.
  fill(fresh->points, old->points);
  fill(fresh->shadow, old->shadow);
  fill(fresh->unscaled, old->unscaled);
  fresh->count = static_cast<WORD>(count);
  gfxShapeBounds(fresh, curve);
  // The old outline goes last: it is the source of the copies, and an allocation failure above
  // leaves the slot unchanged.
  gfxFreeOutline(old);
  *slot = fresh;
  return qxOK;
}

LONG vwDeletePoints(qxShapeOutline* o, LONG index, LONG n, bool curve) {
  // At least n + 1 points have to remain: 2 for a polyline, 4 for a curve, which is one full
  // segment.
  if (o->count - n < n + 1) return qxNothingDone;
  // A curve loses its anchor with the control points on both sides: for anchor 3 these are points
  // 2, 3 and 4.
  LONG first = curve ? index - 1 : index;
  // At the ends the stretch shifts inwards: of 7 points, anchor 0 removes 0 to 2 and anchor 6
  // removes 4 to 6, so an anchor still begins and ends the curve.
  first = std::clamp<LONG>(first, 0, o->count - n);
  auto remove = [&](POINT* points) {
    // Closes the gap in place. A forward copy is correct here because the destination lies before
    // the source.
    if (points != nullptr) std::copy(points + first + n, points + o->count, points + first);
  };
  remove(o->points);
  remove(o->shadow);
  remove(o->unscaled);
  o->count = static_cast<WORD>(o->count - n);
  gfxShapeBounds(o, curve);
  return qxOK;
}

LONG vwPathPosition(const qxShapeOutline& path, POINT p) {
  if (path.count < 2) return 0;
  // Holds the length of the path from its start up to each point, so the last entry is the total.
  std::vector<double> along(path.count, 0.0);
  for (LONG i = 1; i < path.count; ++i) along[i] = along[i - 1] + Distance(path.points[i - 1], path.points[i]);
  const double total = along.back();
  // If all the points coincide there is no length to divide by, and the place is the start.
  if (total <= 0) return 0;
  // The nearest vertex first, then any segment whose foot lies strictly inside it and is nearer.
  LONG best = 0;
  // Distances are compared squared throughout, here and against the squared perpendicular below.
  double bestSquared = std::pow(Distance(path.points[0], p), 2);
  for (LONG i = 1; i < path.count; ++i) {
    const double d = std::pow(Distance(path.points[i], p), 2);
    if (d < bestSquared) {
      bestSquared = d;
      best = i;
    }
  }
  double place = along[best];
  for (LONG i = 1; i < path.count; ++i) {
    const POINT a = path.points[i - 1];
    const POINT b = path.points[i];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double length = std::hypot(ex, ey);
    if (length <= 0) continue;
    // The foot of the perpendicular as a fraction of the segment. At 0 and 1 it falls on a vertex,
    // which the first loop has already covered.
    const double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (length * length);
    if (t <= 0 || t >= 1) continue;
    const double perpendicular = std::pow(((p.x - a.x) * ey - (p.y - a.y) * ex) / length, 2);
    if (perpendicular < bestSquared) {
      bestSquared = perpendicular;
      const double fromVertex = std::pow(Distance(a, p), 2);
      // Adds the distance from the segment's start to the foot, by Pythagoras; the maximum catches
      // a slightly negative rounding result. On (0, 0), (100, 0), (100, 100) the point (50, 10)
      // gives sqrt(2600 - 100) = 50 of 200, a place of 0x190000.
      place = along[i - 1] + std::sqrt(std::max(0.0, fromVertex - perpendicular));
    }
  }
  return static_cast<LONG>(std::lround(place / total * kWholePath));
}

LONG vwTrackPointOperation(qxObject* viewPort, qxTrackRecord& record) {
  switch (record.operation) {
    case qxTrackPointHandles: return PointHandles(viewPort, record);
    case qxTrackCurrentCurvePoint: {
      qxItem* item = SingleItem(record);
      // Only an anchor can be current, so an index that is not a multiple of 3 is refused.
      if (item == nullptr || record.index % 3 != 0) return qxNothingDone;
      const Edited edited = EditedOutline(item, record.pathEditMode != 0);
      if (edited.slot == nullptr || !edited.curve) return qxNothingDone;
      CurrentPoints::get().points[item] = record.index + 1;
      return qxOK;
    }
    case qxTrackSetPathEditMode:
      if (qxViewPort* port = vwAsViewPort(viewPort)) port->pathEditMode = record.pathEditMode;
      return qxOK;
    case qxTrackInsertPoint: return InsertOrDelete(record, true);
    case qxTrackDeletePoint: return InsertOrDelete(record, false);
    case qxTrackOffsetPolyline:
      if (record.polyline == nullptr) return qxNothingDone;
      gfxOffsetOutline(record.polyline, record.offset.x, record.offset.y);
      gfxShapeBounds(record.polyline, FALSE);
      return qxOK;
    // Tells the caller that the operation is none of those handled here.
    default: return qxNotFound;
  }
}

LONG vwTrackPointStep(qxTrackRecord& record, LONG operation) {
  // Any kind other than a vertex drag is taken as sliding the item along its path.
  return record.kind == qxTrackVertex ? VertexStep(record, operation) : PathPositionStep(record, operation);
}
