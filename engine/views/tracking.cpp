/*
 * Draws and steers the feedback shown while objects in a view are moved, sized, dragged out or
 * drawn as a polyline. The host keeps one track record and passes it to qxTrackObjects with an
 * operation code; a start operation must come first, because it fills the entries and the page and
 * view sizes that later conversions divide by. Press, move, redraw and release then go through
 * Step, which erases the old feedback by drawing it again in the same mode and draws the new one.
 * The erase works only if the last delta, flags and count are still as they were at drawing. For
 * moving, sizing and dragging out, a release draws nothing new and leaves the result in the
 * record's delta. Vertex and path-position work is passed on to the point-editing functions.
 */
#include "views/tracking.h"

#include <platform/afx/wnd.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "library/module_table.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/scale.h"
#include "render/shape_item.h"
#include "render/shapes.h"
#include "views/page_requests.h"
#include "views/point_editing.h"
#include "views/view_ports.h"

namespace {

constexpr LONG kFreehand = 0x0106;
constexpr LONG kLine = 0x0103;
constexpr LONG kPreviewPolyline = 5;
constexpr LONG kPreviewCurve = 60;
constexpr LONG kPreviewLine = 3;
// Bits of the record's constraint field. The drawing code tests them in lastFlags, the copy Step
// makes, so that an erase sees the flags its drawing was made with.
constexpr LONG kConstrain = 4;
constexpr LONG kFromCentre = 8;
// Shift pulls a polyline point onto an axis while the smaller offset is at
// most tan(22.5 degrees) of the larger one.
constexpr LONG kAxisPull = 25080;

// A null result also switches the grid off, since vwSnap and MoveDelta find their grid settings
// through the presentation.
qxPresentation* PresentationOf(const qxTrackRecord& record) {
  if (record.page == nullptr || !IsPageType(TypeOf(record.page))) return nullptr;
  return reinterpret_cast<qxPage*>(record.page)->presentation;
}

// Frames can run right to left or bottom to top after a drag; this puts the edges in order so that
// Width and Height are not negative.
RECT Ordered(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

RECT Offset(RECT r, LONG dx, LONG dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// When the conversion fails the value is passed on unconverted, so callers get no sign of the
// failure.
LONG InInches(const qxMeasure& m) {
  qxMeasure out{};
  return qxConvertMeasure(&m, 1, 0, &out) == qxOK ? out.value : m.value;
}

// The measures (left, top, width, height) as a page-relative view rectangle.
RECT ViewRect(const qxTrackRecord& record, const qxMeasure (&m)[4]) {
  // Right and bottom come from the converted width and height added to the corner, not from
  // converting the far edges. Two objects of equal width therefore stay equally wide in the view,
  // wherever rounding puts their left edges.
  const LONG left = vwUnitsToView(record, InInches(m[0]), false);
  const LONG top = vwUnitsToView(record, InInches(m[1]), true);
  return {left, top, left + vwUnitsToView(record, InInches(m[2]), false),
          top + vwUnitsToView(record, InInches(m[3]), true)};
}

// Each edge goes to the grid by itself, so the size can change along with the position, and a
// rectangle much smaller than a grid step can collapse to nothing.
RECT SnapRect(const qxTrackRecord& record, const RECT& r) {
  RECT s{vwSnap(record, r.left, false), vwSnap(record, r.top, true), vwSnap(record, r.right, false),
         vwSnap(record, r.bottom, true)};
  if (r.left == r.right) s.right = s.left;
  if (r.top == r.bottom) s.bottom = s.top;
  return s;
}

// The low byte of an item type serves as its shape kind: 0x0103 gives 3 if objIsShapeKind accepts
// that. Other types are previewed as kind 1.
LONG PreviewKindOf(DWORD type) {
  const LONG kind = static_cast<LONG>(type & 0xFF);
  return IsItemType(type & 0xFFFF) && objIsShapeKind(kind) ? kind : 1;
}

// Start calls this before anything else, so a record used for the first time must come with a null
// entries pointer, not an uninitialised one.
void FreeEntries(qxTrackRecord& record) {
  bxDisposPtr(record.entries);
  record.entries = nullptr;
  record.entryCount = 0;
}

// Prepares one entry for each object, or a single entry without an object when something new is to
// be dragged out. An empty list returns qxOK with no entries, and a later Step then answers
// qxNothingDone. The record is marked active even when this function fails.
LONG Start(qxTrackRecord& record) {
  FreeEntries(record);
  record.active = 1;
  // The view and page sizes have to be set before the first ViewRect call below, which scales by
  // their ratio.
  record.viewWidth = Width(record.pageRect);
  record.viewHeight = Height(record.pageRect);
  qxPage* page = record.page != nullptr && IsPageType(TypeOf(record.page)) ? reinterpret_cast<qxPage*>(record.page)
                                                                          : nullptr;
  const qxScaleRecord* scale = page != nullptr && page->presentation != nullptr ? &page->presentation->scale
                                                                                : gfxScreenScale();
  // The page's own setup goes before the presentation's. With neither, the stored rectangle is
  // empty.
  const qxPageSetup* setup = page != nullptr ? (page->pageSetup != nullptr ? page->pageSetup
                                                : page->presentation != nullptr ? &page->presentation->pageSetup
                                                                                : nullptr)
                                             : nullptr;
  const RECT stored = setup != nullptr ? Ordered(setup->unscaled) : RECT{0, 0, 0, 0};
  record.pageWidth = gfxCoordToUnits(static_cast<SHORT>(Width(stored)), scale, kAxisLengthX);
  record.pageHeight = gfxCoordToUnits(static_cast<SHORT>(Height(stored)), scale, kAxisLengthY);
  std::vector<qxObject*> members = objListMembers(record.objects);
  if (record.objects != nullptr && TypeOf(record.objects) == type_code::kObjectList) {
    // The host's type is replaced when there are objects: a list gives its member type, a single
    // object its own. Only for a new object does the type the host filled in stand.
    record.type = reinterpret_cast<qxObjectList*>(record.objects)->memberType;
  } else if (record.objects != nullptr) {
    record.type = TypeOf(record.objects);
  }
  // No object at all counts as one entry, the one about to be created.
  const size_t count = record.objects != nullptr ? members.size() : 1;
  if (count == 0) return qxOK;
  record.entries = static_cast<vwTrackEntry*>(bxNewPtrN(static_cast<LONG>(sizeof(vwTrackEntry) * count)));
  if (record.entries == nullptr) return qxOutOfMemory;
  record.entryCount = static_cast<LONG>(count);
  if (record.objects == nullptr) {
    vwTrackEntry& e = record.entries[0];
    e.object = nullptr;
    e.previewKind = PreviewKindOf(record.type);
    e.frame = ViewRect(record, record.placement);
    // A freehand drawing starts exactly where the pointer is; other new objects start on the grid.
    if ((record.type & 0xFFFF) != kFreehand) e.frame = SnapRect(record, e.frame);
    e.inner = e.frame;
    std::copy(std::begin(record.placement), std::end(record.placement), std::begin(record.bounds));
    // A count of 2 or less leaves the current shape settings in force in vwDrawPreview, so -1
    // means that no count has been chosen.
    record.countValue = record.previousCount = -1;
    return qxOK;
  }
  for (size_t i = 0; i < count; ++i) {
    qxGeometryAttrs geometry{};
    geometry.all = 1;
    if (qxGetObjectGeometry(members[i], &geometry) != qxOK) {
      // One object without geometry calls off the whole start, so the entries never hold a partly
      // filled array.
      FreeEntries(record);
      return qxNothingDone;
    }
    // Overwritten on each pass: with several objects the record ends up with the placement and
    // bounds of the last one.
    std::copy(std::begin(geometry.frame), std::end(geometry.frame), std::begin(record.placement));
    std::copy(std::begin(geometry.bounds), std::end(geometry.bounds), std::begin(record.bounds));
    vwTrackEntry& e = record.entries[i];
    e.object = members[i];
    e.previewKind = PreviewKindOf(TypeOf(members[i]));
    e.inner = ViewRect(record, geometry.frame);
    e.frame = ViewRect(record, geometry.bounds);
    // Bounds without area, such as those of a level line, would give nothing to drag, so the frame
    // falls back to the inner rectangle.
    if (EqualRect(&e.frame, &e.inner) || IsRectEmpty(&e.frame)) e.frame = e.inner;
  }
  return qxOK;
}

// The preview of one entry at the rectangle: its own outline when it has one,
// its count for polygons and stars, its flips.
void DrawEntry(const vwTrackEntry& e, const RECT& rect, LONG countValue) {
  LONG kind = e.previewKind;
  qxShapeOutline* outline = nullptr;
  LONG flips = 0;
  LONG count = countValue;
  if (e.object != nullptr && IsItemType(TypeOf(e.object))) {
    auto* item = reinterpret_cast<qxItem*>(e.object);
    // These flips are used only when the item has no outline of its own; the outline branch below
    // passes 0.
    flips = item->boundsFlags & 3;
    if (item->outlines[0] != nullptr) {
      kind = kPreviewPolyline;
      outline = static_cast<qxShapeOutline*>(item->outlines[0]);
    } else if (item->outlines[1] != nullptr) {
      kind = kPreviewCurve;
      outline = static_cast<qxShapeOutline*>(item->outlines[1]);
    }
    if (count <= 2) count = gfxShapes().sides;
  }
  if (outline != nullptr) {
    // The outline is mapped from its own bounds onto the feedback rectangle.
    qxShapeOutline* copy = gfxCopyOutline(outline);
    // The mapping is done on a copy, so the item's stored points stay untouched during the drag.
    if (copy == nullptr) return;
    gfxMapOutlineBetween(copy, copy->bounds, rect);
    gfxShapeBounds(copy, kind == kPreviewCurve);
    vwDrawPreview(kind, rect, copy, 0, count);
    gfxFreeOutline(copy);
    return;
  }
  vwDrawPreview(kind, rect, nullptr, flips, count);
}

LONG Sign(LONG v) { return v < 0 ? -1 : 1; }

// Horizontal wins only when it is more than twice the vertical offset: (100, 40) becomes (100, 0),
// but (60, 40) becomes (0, 40).
POINT Constrained(const qxTrackRecord& record, POINT d) {
  if ((record.lastFlags & kConstrain) == 0) return d;
  if (2 * std::abs(d.y) < std::abs(d.x)) {
    d.y = 0;
  } else {
    d.x = 0;
  }
  return d;
}

// Moving: the entries at their frames plus the delta, axis-locked and on the grid.
POINT MoveDelta(const qxTrackRecord& record, POINT d) {
  d = Constrained(record, d);
  if (PresentationOf(record) == nullptr || PresentationOf(record)->webZeros[1] == 0) return d;
  LONG left = 32767;
  LONG top = 32767;
  for (LONG i = 0; i < record.entryCount; ++i) {
    left = std::min(left, record.entries[i].frame.left);
    top = std::min(top, record.entries[i].frame.top);
  }
  d.x = vwSnap(record, left + d.x, false) - left;
  d.y = vwSnap(record, top + d.y, true) - top;
  return d;
}

RECT SizedRect(const qxTrackRecord& record, POINT d) {
  // The index holds both the entry and its handle, eight to an entry, clockwise from the top left.
  // Index 12 is entry 1, handle 4, the bottom right corner.
  const LONG h = record.index;
  const vwTrackEntry& e = record.entries[std::clamp<LONG>(h / 8, 0, record.entryCount - 1)];
  const RECT& b = record.boundsRect;
  const RECT ef = Ordered(e.frame);
  // Only movement since the press counts, so pressing a handle does not change the size by itself.
  LONG dx = d.x - record.pressDelta.x;
  LONG dy = d.y - record.pressDelta.y;
  // The drag is measured on the pressed entry but applied to the bounds of all. With an entry 50
  // wide in bounds 200 wide, a drag of 10 widens the bounds by 40, and the entry, scaled by
  // 240/200, grows by the 10 dragged. An entry without width moves the bounds only if they have
  // none either.
  dx = Width(ef) != 0 ? MulDiv(dx, Width(b), Width(ef)) : (Width(b) == 0 ? dx : 0);
  dy = Height(ef) != 0 ? MulDiv(dy, Height(b), Height(ef)) : (Height(b) == 0 ? dy : 0);
  const LONG handle = h % 8;
  const bool left = handle == 0 || handle == 6 || handle == 7;
  const bool right = handle == 2 || handle == 3 || handle == 4;
  const bool top = handle == 0 || handle == 1 || handle == 2;
  const bool bottom = handle == 4 || handle == 5 || handle == 6;
  RECT r = b;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  // Even handles are the corners; the side handles are not held to the proportions. Bounds of 200
  // by 100 pulled to 300 by 120 give a fitting width of 240, which is below 300, so the result is
  // 240 by 120.
  if (handle % 2 == 0 && (record.lastFlags & kConstrain) != 0) {
    // The smaller of the two sizes that keep the bounds' proportions wins.
    LONG w = std::abs(Width(r));
    LONG hgt = std::abs(Height(r));
    const LONG fitWidth = MulDiv(hgt, Width(b), std::max<LONG>(1, Height(b)));
    const LONG fitHeight = MulDiv(w, Height(b), std::max<LONG>(1, Width(b)));
    if (fitWidth <= w) {
      w = fitWidth;
    } else {
      hgt = fitHeight;
    }
    // The edge opposite the handle stays put, and the comparison keeps the direction when the
    // handle has been pulled past it.
    if (left) r.left = r.left <= r.right ? r.right - w : r.right + w;
    if (right) r.right = r.right >= r.left ? r.left + w : r.left - w;
    if (top) r.top = r.top <= r.bottom ? r.bottom - hgt : r.bottom + hgt;
    if (bottom) r.bottom = r.bottom >= r.top ? r.top + hgt : r.top - hgt;
  }
  // Only the dragged edges take the snapped values, so the fixed side does not jump to the grid.
  // This comes after the proportions are set and may shift them a little. The result can be
  // mirrored, with left greater than right.
  const RECT s = SnapRect(record, r);
  if (left) r.left = s.left;
  if (right) r.right = s.right;
  if (top) r.top = s.top;
  if (bottom) r.bottom = s.bottom;
  return r;
}

// The drag is measured from the entry's top left corner, which becomes the centre when kFromCentre
// is set. Dragging up or left gives a rectangle with its edges reversed.
RECT DragOutRect(const qxTrackRecord& record, const vwTrackEntry& e, POINT d, LONG flags) {
  if ((flags & kConstrain) != 0) {
    if ((record.type & 0xFFFF) == kLine) {
      // A constrained line goes level, upright or to 45 degrees: (100, 20) becomes (100, 0), while
      // (100, 60) becomes (60, 60). Other types get equal sides from the smaller offset.
      if (std::abs(d.y) * 4 < std::abs(d.x)) {
        d.y = 0;
      } else if (std::abs(d.x) * 4 < std::abs(d.y)) {
        d.x = 0;
      } else {
        const LONG m = std::min(std::abs(d.x), std::abs(d.y));
        d = {Sign(d.x) * m, Sign(d.y) * m};
      }
    } else {
      const LONG m = std::min(std::abs(d.x), std::abs(d.y));
      d = {Sign(d.x) * m, Sign(d.y) * m};
    }
  }
  const POINT corner{e.frame.left, e.frame.top};
  RECT r = (flags & kFromCentre) != 0 ? RECT{corner.x - d.x, corner.y - d.y, corner.x + d.x, corner.y + d.y}
                                      : RECT{corner.x, corner.y, corner.x + d.x, corner.y + d.y};
  return SnapRect(record, r);
}

// The polyline's next point for the pointer at the delta (page-relative).
POINT PolylinePoint(const qxTrackRecord& record, POINT d) {
  const vwTrackEntry& e = record.entries[0];
  POINT p{e.frame.left + d.x, e.frame.top + d.y};
  const qxShapeOutline* line = record.polyline;
  // The first point has nothing to be aligned with. Stored points include the page's origin in the
  // view, so it is taken off before comparing them with the page-relative pointer.
  if (record.keys == 1 && line != nullptr && line->count > 0) {
    const POINT last{line->points[line->count - 1].x - record.pageRect.left,
                     line->points[line->count - 1].y - record.pageRect.top};
    const LONG dx = p.x - last.x;
    const LONG dy = p.y - last.y;
    const LONG small = std::min(std::abs(dx), std::abs(dy));
    const LONG large = std::max(std::abs(dx), std::abs(dy));
    if (small <= MulDiv(large, kAxisPull, 65536)) {
      p = std::abs(dx) >= std::abs(dy) ? POINT{p.x, last.y} : POINT{last.x, p.y};
    } else {
      // The diagonal uses the larger offset for both axes: an offset of (50, -40) becomes (50,
      // -50).
      p = {last.x + Sign(dx) * large, last.y + Sign(dy) * large};
    }
  }
  if ((record.type & 0xFFFF) != kFreehand) p = {vwSnap(record, p.x, false), vwSnap(record, p.y, true)};
  return p;
}

// One feedback drawing at the delta and flags; at release only the result is kept.
void Feedback(qxTrackRecord& record, POINT d, LONG countValue, bool release) {
  const bool draw = !release;
  switch (record.kind) {
    case qxTrackMoving: {
      const POINT m = MoveDelta(record, d);
      for (LONG i = 0; draw && i < record.entryCount; ++i) {
        DrawEntry(record.entries[i], Offset(record.entries[i].frame, m.x, m.y), countValue);
      }
      if (release) record.delta = {m.x, m.y, 0, 0};
      break;
    }
    case qxTrackSizing: {
      const RECT r = SizedRect(record, d);
      // Without this case each entry is mapped from the common bounds at the press to the new
      // rectangle, which keeps several entries in proportion to each other.
      const bool plain = (record.lastFlags & 0x100) != 0 && record.entryCount == 1;
      for (LONG i = 0; draw && i < record.entryCount; ++i) {
        const RECT mapped = plain ? r : gfxMapRectBetween(Ordered(record.entries[i].frame), record.boundsRect, r);
        DrawEntry(record.entries[i], mapped, countValue);
      }
      if (release) record.delta = r;
      break;
    }
    case qxTrackDragOut: {
      // Runs at release too, unlike the other loops, because the final rectangle is worked out
      // here and handed over through rubber.
      for (LONG i = 0; i < record.entryCount; ++i) {
        const RECT r = DragOutRect(record, record.entries[i], d, record.lastFlags);
        record.rubber = r;
        if (draw) DrawEntry(record.entries[i], r, countValue);
      }
      if (release) record.delta = record.rubber;
      break;
    }
    case qxTrackPolyline: {
      if (!draw || record.polyline == nullptr || record.polyline->count == 0) break;
      qxShapeOutline* line = record.polyline;
      const POINT origin{record.pageRect.left, record.pageRect.top};
      // vwInvertScope has moved the drawing origin to the page's corner, so the outline is made
      // page-relative for the drawing and moved back afterwards. The bounds are worked out anew
      // each time because the points have moved.
      gfxOffsetOutline(line, -origin.x, -origin.y);
      gfxShapeBounds(line, FALSE);
      vwDrawPreview(kPreviewPolyline, line->bounds, line, 0, 0);
      const POINT last = line->points[line->count - 1];
      gfxOffsetOutline(line, origin.x, origin.y);
      gfxShapeBounds(line, FALSE);
      // Must follow the move back: PolylinePoint takes off the page origin itself and would do so
      // twice on a page-relative outline.
      const POINT p = PolylinePoint(record, d);
      vwDrawPreview(kPreviewLine, RECT{last.x, last.y, p.x, p.y}, nullptr, 0, 0);
      break;
    }
    default: break;
  }
}

// The point must include the page's origin in the view, like those already stored. It is passed by
// value, so closing a polyline can hand in its own first point even though the outline may grow
// here.
LONG AppendPolylinePoint(qxTrackRecord& record, POINT p) {
  qxShapeOutline* line = record.polyline;
  if (line == nullptr) return qxNothingDone;
  const LONG n = line->count;
  // Asks for eight points more than are in use, so that a long polyline does not grow at each
  // press: with 4 points the request is for 12.
  if (n + 1 > gfxOutlineCapacity(line) &&
      !gfxGrowOutline(line, static_cast<LONG>(sizeof(POINT)) * n, static_cast<LONG>(sizeof(POINT)) * (n + 8))) {
    return qxOutOfMemory;
  }
  line->points[n] = p;
  line->count = static_cast<WORD>(n + 1);
  gfxShapeBounds(line, FALSE);
  return qxOK;
}

// The host's window object of the view: the framework window of its DC.
CWnd* HostWindow(const qxTrackRecord& record) {
  // A memory DC belongs to no window and also gives null. FromHandle may return a temporary
  // object, so the pointer should not be kept beyond the current step.
  if (record.dcObject == nullptr || record.dcObject->dc == 0) return nullptr;
  const HWND window = WindowFromDC(record.dcObject->dc);
  return window != 0 ? CWnd::FromHandle(window) : nullptr;
}

// Repaints the object (highlighted when it is the highlight) through the
// host's invalidation, so that only its area is redrawn.
void RepaintTarget(qxObject* viewPort, const qxTrackRecord& record, qxObject* object, qxObject* highlight) {
  qxPaintRequest request{};
  request.mode = 1;
  request.hostWindow = HostWindow(record);
  request.invalidate = record.invalidate;
  request.pageRect = record.pageRect;
  request.highlight = highlight;
  qxPaintView(viewPort, object, &request);
}

// The drop target under a moved selection is shown highlighted; a release,
// or a redraw while one is highlighted, lets it go.
void FollowDropTarget(qxObject* viewPort, qxTrackRecord& record, LONG op) {
  // A press starts afresh: a highlight left in the record is forgotten without a repaint.
  if (op == qxTrackPress) record.highlighted = nullptr;
  const bool none = op == qxTrackRelease || (op == qxTrackRedraw && record.highlighted != nullptr);
  qxObject* target = none ? nullptr : record.dropTarget;
  if (target == record.highlighted) return;
  if (target == nullptr) {
    // Lets the window carry out its pending painting before the old target is repainted.
    if (CWnd* window = HostWindow(record)) UpdateWindow(window->m_hWnd);
  }
  if (record.highlighted != nullptr) RepaintTarget(viewPort, record, record.highlighted, nullptr);
  if (target != nullptr) RepaintTarget(viewPort, record, target, target);
  record.highlighted = target;
}

// The two passes of a step: erase at the last delta and flags, then draw at the new ones.
LONG Step(qxObject* viewPort, qxTrackRecord& record, LONG op) {
  if (record.entries == nullptr || record.entryCount == 0) return qxNothingDone;
  if (record.kind == qxTrackVertex || record.kind == qxTrackPathPosition) return vwTrackPointStep(record, op);
  const POINT now{record.delta.left, record.delta.top};
  // A redraw puts the feedback back where it was, so the host's delta and constraint are
  // overwritten with the last ones used.
  if (op == qxTrackRedraw) {
    record.delta.left = record.lastDelta.x;
    record.delta.top = record.lastDelta.y;
    record.constraint = record.lastFlags;
  }
  if (op == qxTrackPress && record.kind == qxTrackSizing) {
    // At a press the handle field carries the index of the pressed handle; HandleRects uses the
    // same field for an array pointer, so it has to be read here and kept in index.
    record.index = static_cast<LONG>(record.handle);
    RECT b = Ordered(record.entries[0].frame);
    for (LONG i = 1; i < record.entryCount; ++i) {
      const RECT f = Ordered(record.entries[i].frame);
      UnionRect(&b, &b, &f);
    }
    // The bounds and the press position are fixed at the press. SizedRect works from them at each
    // step, so rounding does not build up during the drag.
    record.boundsRect = b;
    record.pressDelta = now;
  }
  vwInvertScope scope(record);
  const bool known = record.kind >= qxTrackMoving && record.kind <= qxTrackPolyline;
  // At a press there is nothing to erase, and at a redraw the old feedback counts as already gone;
  // drawing it here would put it back instead. The range test relies on the kinds from moving to
  // polyline being consecutive.
  if (op != qxTrackPress && op != qxTrackRedraw && known) {
    Feedback(record, record.lastDelta, record.previousCount, false);
  }
  // Has to come after the erase, which still needs the old values, and before the drawing, which
  // reads lastFlags.
  record.lastDelta = {record.delta.left, record.delta.top};
  record.lastFlags = record.constraint;
  record.previousCount = record.countValue;
  if (op == qxTrackPress && record.kind == qxTrackPolyline) {
    // PolylinePoint answers relative to the page, so the origin is added before the point is
    // stored.
    const POINT p = PolylinePoint(record, record.lastDelta);
    if (LONG status = AppendPolylinePoint(record, {p.x + record.pageRect.left, p.y + record.pageRect.top})) {
      return status;
    }
  }
  if (known) Feedback(record, record.lastDelta, record.countValue, op == qxTrackRelease);
  if (record.kind == qxTrackMoving) FollowDropTarget(viewPort, record, op);
  return qxOK;
}

// Hands the caller an array of eight rectangles for each entry, its pointer in handle and the
// number of rectangles in delta.left. No other pointer to the array is kept here, and the delta's
// earlier left value is lost.
LONG HandleRects(qxTrackRecord& record) {
  if (record.entries == nullptr || record.entryCount == 0) return qxNothingDone;
  const LONG n = record.entryCount * 8;
  auto* rects = static_cast<RECT*>(bxNewPtrN(static_cast<LONG>(sizeof(RECT)) * n));
  if (rects == nullptr) {
    record.delta.left = 0;
    return qxOutOfMemory;
  }
  for (LONG i = 0; i < record.entryCount; ++i) {
    const qxObject* object = record.entries[i].object;
    if (object == nullptr || !IsItemType(TypeOf(object))) continue;
    const auto points = vwHandlePoints(reinterpret_cast<const qxItem*>(object));
    for (int h = 0; h < 8; ++h) {
      const POINT p = points[h];
      // A handle the item does not have gets an empty rectangle, which keeps the numbering by
      // entry and handle intact. A point at (100, 50) gives 97, 47, 104, 54, a square of 7 pixels
      // centred on it.
      rects[i * 8 + h] = p.x == kHitPoint ? RECT{} : RECT{p.x - 3, p.y - 3, p.x + 4, p.y + 4};
    }
  }
  record.handle = reinterpret_cast<LONG_PTR>(rects);
  record.delta.left = n;
  return qxOK;
}

}  // namespace

// With a view of 500 and a page of 655360 units, 50 becomes 65536. MulDiv rounds, so going to
// units and back need not give the same value. Before a start has set the sizes, values pass
// through unchanged.
LONG vwViewToUnits(const qxTrackRecord& record, LONG value, bool vertical) {
  const LONG view = vertical ? record.viewHeight : record.viewWidth;
  const LONG page = vertical ? record.pageHeight : record.pageWidth;
  return view != 0 ? MulDiv(value, page, view) : value;
}

LONG vwUnitsToView(const qxTrackRecord& record, LONG units, bool vertical) {
  const LONG view = vertical ? record.viewHeight : record.viewWidth;
  const LONG page = vertical ? record.pageHeight : record.pageWidth;
  return page != 0 ? MulDiv(units, view, page) : units;
}

LONG vwSnap(const qxTrackRecord& record, LONG value, bool vertical) {
  const qxPresentation* p = PresentationOf(record);
  if (p == nullptr || p->webZeros[1] == 0) return value;
  // The grid is never finer than one screen pixel; at 96 dpi that is 65536 / 96, or 682 units.
  const LONG pixel = 65536 / std::max<LONG>(1, engState().screenDpiY);
  const LONG step = std::max(pixel, vertical ? p->webSizes[1] : p->webSizes[0]);
  const LONG units = vwViewToUnits(record, value, vertical);
  LONG multiple = units / step;
  const LONG remainder = units - multiple * step;
  // Rounds to the nearest multiple, with halves going away from zero: for a step of 10, 25 becomes
  // 30 and -25 becomes -30.
  if (2 * std::abs(remainder) >= step) multiple += remainder < 0 ? -1 : 1;
  return vwUnitsToView(record, multiple * step, vertical);
}

vwInvertScope::vwInvertScope(const qxTrackRecord& record) {
  if (record.dcObject == nullptr || record.dcObject->dc == 0) return;
  dc_ = record.dcObject->dc;
  previous_ = gfxSetCurrentDC(dc_);
  gfxSetDrawMode(6);
  // The old origin is kept for the destructor, and drawing inside the scope can use page-relative
  // coordinates.
  OffsetViewportOrgEx(dc_, record.pageRect.left, record.pageRect.top, &origin_);
}

vwInvertScope::~vwInvertScope() {
  if (dc_ == 0) return;
  SetViewportOrgEx(dc_, origin_.x, origin_.y, nullptr);
  // The mode is set to 13 whatever it was before, so a caller working in another mode has to set
  // it again after the scope ends.
  gfxSetDrawMode(13);
  gfxSetCurrentDC(previous_);
}

void vwDrawPreview(LONG kind, const RECT& rect, qxShapeOutline* outline, LONG flips, LONG count) {
  if (gfxState().dc == 0) return;
  gfxShapeSettings& shapes = gfxShapes();
  // The count can reach the drawing only through the shared shape settings, so they are changed
  // for this one call and then put back; otherwise the next polygon or star would inherit the
  // preview's count.
  const gfxShapeSettings saved = shapes;
  if (count > 2) {
    if (kind == 11) shapes.sides = count;
    if (kind == 13) shapes.starPoints = count;
  }
  gfxDrawShapeItem(rect, kind, outline, flips, nullptr, TRUE, nullptr);
  shapes = saved;
}

extern "C" LONG qxTrackObjects(qxObject* viewPort, qxTrackRecord* record) {
  if (LONG status = engEntryStatus()) return status;
  if (viewPort == nullptr || record == nullptr) return qxBadArgument;
  qxTrackRecord& r = *record;
  switch (r.operation) {
    case qxTrackStart: return Start(r);
    case qxTrackEnd:
      // Only the entries go; a polyline stays in the record until a new one replaces it.
      FreeEntries(r);
      r.active = 0;
      return qxOK;
    case qxTrackPress:
    case qxTrackMove:
    case qxTrackRedraw:
    case qxTrackRelease: return Step(viewPort, r, r.operation);
    case qxTrackNewPolyline:
      // Frees the previous polyline, so the field must be null or hold a valid outline. The new
      // one is made with room for 4 points and then set to empty.
      gfxFreeOutline(r.polyline);
      r.polyline = gfxNewOutline(4);
      if (r.polyline == nullptr) return qxNothingDone;
      r.polyline->count = 0;
      return qxOK;
    case qxTrackClosePolyline:
      if (r.polyline == nullptr) return qxNothingDone;
      // Closing repeats the first point at the end, so 3 points become 4; a handle of 0 leaves the
      // line open.
      if (r.handle != 0 && r.polyline->count > 0) return AppendPolylinePoint(r, r.polyline->points[0]);
      return qxOK;
    case qxTrackHandleRects: return HandleRects(r);
    case qxTrackPointHandles:
    case qxTrackCurrentCurvePoint:
    case qxTrackSetPathEditMode:
    case qxTrackInsertPoint:
    case qxTrackDeletePoint:
    case qxTrackOffsetPolyline: return vwTrackPointOperation(viewPort, r);
    default: return qxNotFound;
  }
}
