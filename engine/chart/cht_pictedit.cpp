// Entry point 332: the commands of the pictograph edit window over the items
// of a pictograph page, on the items' stored rectangles at the screen's scale.
#include <qnden50/pictograph_edit.h>

#include <platform/rect.h>

#include <algorithm>
#include <new>

#include "model/engine_state.h"
#include "model/model.h"
#include "render/outline.h"
#include "render/rescale.h"

namespace {

constexpr LONG kMissing = 3;

RECT& FrameOf(qxItem* item) { return item->frame.unscaled; }
RECT& VisibleOf(qxItem* item) { return item->bounds.unscaled; }

// The page's rectangle in its items' screen coordinates, the one a drawing
// of the page maps onto its target; the stored one when it has none yet.
RECT PageFrame(const qxPage* page) {
  if (page == nullptr || page->pageSetup == nullptr) return RECT{};
  const RECT& drawn = page->pageSetup->unscaled;
  return drawn.right > drawn.left && drawn.bottom > drawn.top ? drawn : page->pageSetup->reference;
}

RECT Ordered(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Selected(const qxPictographEdit& s, const qxItem* item) {
  return std::find(s.selection.begin(), s.selection.end(), item) != s.selection.end();
}

// The item's unscaled geometry follows its edited rectangles.
void Rescale(qxItem* item) {
  const qxScaleRecord screen = engScreenScale();
  objRescaleItemTo(item, &screen, &screen, FALSE, FALSE);
}

void RescalePage(qxPage* page) {
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) Rescale(item);
}

// Maps the item's frame and visible rectangle, and those of the items
// inside it, from one rectangle onto another (edges taken as given, so a
// reversed target mirrors).
void MapItem(qxItem* item, const RECT& from, const RECT& to) {
  FrameOf(item) = gfxMapRectBetween(FrameOf(item), from, to);
  VisibleOf(item) = gfxMapRectBetween(VisibleOf(item), from, to);
  if (item->groupContents == nullptr) return;
  for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
    MapItem(member, from, to);
  }
}

void OffsetItem(qxItem* item, LONG dx, LONG dy) {
  OffsetRect(&FrameOf(item), dx, dy);
  OffsetRect(&VisibleOf(item), dx, dy);
  if (item->groupContents == nullptr) return;
  for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
    OffsetItem(member, dx, dy);
  }
}

// Corners and edge midpoints in handle order; a midpoint rounds towards the
// first edge.
void HandlesOf(const RECT& r, POINT* out) {
  const LONG mx = r.left + (r.right - r.left) / 2;
  const LONG my = r.top + (r.bottom - r.top) / 2;
  const POINT points[8] = {{r.left, r.top},    {mx, r.top},    {r.right, r.top},    {r.left, my},
                           {r.right, my},      {r.left, r.bottom}, {mx, r.bottom}, {r.right, r.bottom}};
  std::copy(std::begin(points), std::end(points), out);
}

void RecomputeHandles(qxPictographEdit& s) {
  std::fill(std::begin(s.handles), std::end(s.handles), POINT{});
  s.itemHandles.SetSize(0);
  if (s.selection.empty()) return;
  RECT all{};
  bool first = true;
  for (qxItem* item : s.selection) {
    const RECT r = Ordered(VisibleOf(item));
    POINT points[8];
    HandlesOf(r, points);
    for (const POINT& p : points) s.itemHandles.AddPoint(p.x, p.y);
    all = first ? r : RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                           std::max(all.bottom, r.bottom)};
    first = false;
  }
  HandlesOf(all, s.handles);
}

RECT SelectionRect(const qxPictographEdit& s) {
  return {s.handles[0].x, s.handles[0].y, s.handles[7].x, s.handles[7].y};
}

void Resize(qxPictographEdit& s) {
  RecomputeHandles(s);
  if (s.selection.empty()) return;
  const RECT source = SelectionRect(s);
  const RECT drag{s.point.x, s.point.y, s.point2.x, s.point2.y};
  const RECT frame = PageFrame(s.page);
  RECT target = Ordered(drag);
  target.left = std::max(target.left, frame.left);
  target.top = std::max(target.top, frame.top);
  target.right = std::min(target.right, frame.right);
  target.bottom = std::min(target.bottom, frame.bottom);
  // A drag made right to left or bottom to top mirrors the selection.
  if (drag.right < drag.left) std::swap(target.left, target.right);
  if (drag.bottom < drag.top) std::swap(target.top, target.bottom);
  for (qxItem* item : s.selection) MapItem(item, source, target);
  RescalePage(s.page);
}

void Crop(qxPictographEdit& s) {
  if (s.selection.size() != 1) return;
  qxItem* item = s.selection.front();
  const RECT frame = Ordered(FrameOf(item));
  const RECT drag = Ordered({s.point.x, s.point.y, s.point2.x, s.point2.y});
  RECT visible = frame;
  if (drag.left > frame.left && drag.left < frame.right) visible.left = drag.left;
  if (drag.top > frame.top && drag.top < frame.bottom) visible.top = drag.top;
  if (drag.right < frame.right && drag.right > frame.left) visible.right = drag.right;
  if (drag.bottom < frame.bottom && drag.bottom > frame.top) visible.bottom = drag.bottom;
  VisibleOf(item) = visible;
  Rescale(item);
}

void Move(qxPictographEdit& s) {
  RecomputeHandles(s);
  if (s.selection.empty()) return;
  const RECT selection = SelectionRect(s);
  const RECT frame = PageFrame(s.page);
  LONG dx = s.point.x, dy = s.point.y;
  dx = std::clamp(dx, std::min<LONG>(0, frame.left - selection.left), std::max<LONG>(0, frame.right - selection.right));
  dy = std::clamp(dy, std::min<LONG>(0, frame.top - selection.top), std::max<LONG>(0, frame.bottom - selection.bottom));
  for (qxItem* item : s.selection) OffsetItem(item, dx, dy);
  RescalePage(s.page);
}

void RubberBand(qxPictographEdit& s) {
  const RECT band = Ordered({s.point.x, s.point.y, s.point2.x, s.point2.y});
  if (!s.extend) s.selection.clear();
  for (qxItem* item = s.page->firstItem; item != nullptr; item = item->next) {
    if (Inside(Ordered(VisibleOf(item)), band) && !Selected(s, item)) s.selection.push_back(item);
  }
}

void Click(qxPictographEdit& s) {
  if (!s.extend) s.selection.clear();
  const auto at = std::find(s.selection.begin(), s.selection.end(), s.hitItem);
  if (at != s.selection.end()) {
    if (!s.hitSelected) s.selection.erase(at);
  } else if (s.hitSelected && s.hitItem != nullptr) {
    s.selection.push_back(s.hitItem);
  }
}

void HitTest(qxPictographEdit& s) {
  s.hitItem = nullptr;
  for (qxItem* item = s.page->lastItem; item != nullptr; item = item->prev) {
    if (Contains(Ordered(VisibleOf(item)), s.point)) {
      s.hitItem = item;
      break;
    }
  }
  s.hitSelected = s.hitItem != nullptr && Selected(s, s.hitItem);
}

}  // namespace

extern "C" LONG qxPictographEditCommand(qxPictographEdit* state) {
  if (state == nullptr) return kMissing;
  qxPictographEdit& s = *state;
  const LONG command = s.command;
  if (command < qxPictEditNothing || command > qxPictEditHandles) return kMissing;
  if (command == qxPictEditStart && s.window == 0) return kMissing;
  const bool needsPage = command == qxPictEditStart || command == qxPictEditHitTest || command == qxPictEditRubberBand ||
                         command == qxPictEditResize || command == qxPictEditMove;
  if (needsPage && s.page == nullptr) return kMissing;
  try {
    switch (command) {
      case qxPictEditNothing:
        return 0;
      case qxPictEditStart:
        s.frame = PageFrame(s.page);
        s.hitItem = nullptr;
        s.hitSelected = 0;
        s.extend = 0;
        s.point = s.point2 = POINT{};
        s.selection.clear();
        break;
      case qxPictEditHitTest:
        HitTest(s);
        return 0;
      case qxPictEditRubberBand:
        RubberBand(s);
        break;
      case qxPictEditClick:
        Click(s);
        break;
      case qxPictEditClear:
        s.selection.clear();
        break;
      case qxPictEditResize:
        Resize(s);
        break;
      case qxPictEditCrop:
        Crop(s);
        break;
      case qxPictEditMove:
        Move(s);
        break;
      default:
        break;
    }
    RecomputeHandles(s);
  } catch (const std::bad_alloc&) {
    return 19;
  }
  return 0;
}
