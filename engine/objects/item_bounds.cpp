/*
 * Moves, resizes and flips items while keeping their frame, display rectangle, outlines and groups
 * consistent. objSetItemBounds drives the work: it derives the new rectangles, flips the outlines,
 * lets chart and data items rebuild, then calls itself for the members of a group. Changes also
 * travel upward, as objUpdateGroupFrames refits the enclosing groups to the union of their
 * members. The old frame has to be kept until the display rectangle and the members are mapped,
 * since it is the source of that mapping.
 */
#include "objects/item_bounds.h"

#include <platform/rect.h>

#include <algorithm>

#include "model/model.h"
#include "render/outline.h"
#include "render/shapes.h"
#include "services/services.h"
#include "chart/chart_service.h"
#include "render/rescale.h"

namespace {

constexpr BYTE kLine = 3;
constexpr LONG kChartRebuilt = 5;
constexpr LONG kUnsetBounds = -32000;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// Contents are part of the test, so MembersUnion may follow groupContents unchecked.
bool IsGroup(const qxItem* item) {
  return (KindOf(item) == item_kind::kGroup || KindOf(item) == item_kind::kGroup2) && item->groupContents != nullptr;
}

RECT& Frame(qxItem* item) { return item->frame.unscaled; }
RECT& Display(qxItem* item) { return item->bounds.unscaled; }

void Unite(RECT& into, const RECT& r, bool& first) {
  // The first rectangle seeds the union; joining it to a zeroed one would stretch the result to
  // the origin. After that {10,10,20,20} and {15,5,30,18} give {10,5,30,20}.
  if (first) {
    into = r;
    first = false;
    return;
  }
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

// The union over a group's members, recursively; false without members.
bool MembersUnion(const qxItem* group, bool display, RECT* out) {
  bool first = true;
  for (const qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    RECT r;
    if (display) objGroupDisplayFrame(m, &r);
    else objGroupFrame(m, &r);
    Unite(*out, r, first);
  }
  return !first;
}

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// The stored values follow the working rectangles at the presentation's scale.
LONG Rescale(qxItem* item) {
  qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  if (p != nullptr) objRescaleItemTo(item, &p->scale, &p->scale, FALSE, FALSE);
  return 0;
}

}  // namespace

void objGroupFrame(const qxItem* item, RECT* out) {
  *out = item->frame.unscaled;
  // An empty group leaves out untouched, so the stored frame set above stands.
  if (IsGroup(item)) MembersUnion(item, false, out);
}

void objGroupDisplayFrame(const qxItem* item, RECT* out) {
  *out = item->bounds.unscaled;
  if (IsGroup(item)) MembersUnion(item, true, out);
}

void objUpdateGroupFrames(qxItem* item) {
  // The depth limit ends the climb after 64 levels, even if the parent links form a loop.
  for (int depth = 0; item != nullptr && depth < 64; item = item->parent, ++depth) {
    if (!IsGroup(item)) continue;
    RECT frames{};
    RECT displays{};
    if (!MembersUnion(item, false, &frames) || !MembersUnion(item, true, &displays)) continue;
    if (EqualRect(&frames, &Frame(item))) continue;
    // A display equal to the frame simply takes the members' union. A differing one is carried
    // along with the frame's change and clipped to that union, so the frame is overwritten last.
    if (EqualRect(&Display(item), &Frame(item))) {
      Display(item) = displays;
    } else {
      RECT mapped = gfxMapRectBetween(Display(item), Frame(item), frames);
      IntersectRect(&Display(item), &mapped, &displays);
    }
    Frame(item) = frames;
  }
}

// For anything but a line the result is the stored frame, and rect and flips are ignored. A line
// is measured from an outline built for rect, which is freed again here.
void objOutlineFrame(const qxItem* item, const RECT* rect, LONG flips, RECT* out) {
  *out = item->frame.unscaled;
  if (KindOf(item) != kLine) return;
  const qxItemStyle* style = item->style;
  qxShapeOutline* outline =
      gfxLineOutline(*rect, flips, style != nullptr ? style->arrowKind : 0, style != nullptr ? style->lateGroups[0].value : 0,
                     style != nullptr ? style->lateGroups[1].value : 0, style != nullptr ? style->lateGroups[2].value : 0,
                     style != nullptr ? style->groups[1].value : 1);
  if (outline == nullptr) return;
  if (outline->count > 0) {
    gfxShapeBounds(outline, FALSE);
    *out = outline->bounds;
    out->right += 1;
    out->bottom += 1;
  }
  gfxFreeOutline(outline);
}

// TRUE means the item was rebuilt at rect with both rectangles already written. FALSE means there
// is no usable data pair, or the rebuild gave a result other than 0 or 5.
BOOL objResizeDataItem(qxItem* item, const RECT* rect) {
  qxDataPair* pair = item->style != nullptr ? item->style->dataPair : nullptr;
  if (pair == nullptr || pair == reinterpret_cast<qxDataPair*>(-1)) return FALSE;
  Frame(item) = Display(item) = *rect;
  pair->rect = {kUnsetBounds, kUnsetBounds, kUnsetBounds, kUnsetBounds};
  const LONG result = engine::chart().chtRebuildChartItem(item, 0);
  return result == 0 || result == kChartRebuilt;
}

qxDataPair* objReplaceDataPair(qxDataPair** slot, qxDataPair* record) {
  // Null and the -1 marker are not records, so neither is freed.
  if (*slot != nullptr && *slot != reinterpret_cast<qxDataPair*>(-1)) objFreeDataPair(*slot);
  *slot = record;
  return record;
}

LONG objSetItemBounds(qxItem* item, const RECT* rect, LONG flips, BOOL updateParents) {
  if (item == nullptr || rect == nullptr) return 0;
  qxPage* page = item->page;
  objNotifyChange(page != nullptr ? page->presentation : nullptr, page, 10);
  const bool line = KindOf(item) == kLine;
  RECT next = gfxOrderedRect(*rect, flips);
  // Other items are kept at least one unit wide and high: left and right both at 40 become 40 and
  // 41. A line may stay flat.
  if (!line) {
    if (next.right == next.left) next.right = next.left + 1;
    if (next.bottom == next.top) next.bottom = next.top + 1;
  }
  const RECT oldFrame = Frame(item);
  RECT display;
  if (line) {
    objOutlineFrame(item, &next, flips, &display);
  } else if (EqualRect(&Display(item), &oldFrame)) {
    display = next;
  } else {
    display = Display(item);
    gfxMapRectFlip(&display, &oldFrame, &next, item->boundsFlags, flips);
    LONG ignored = 0;
    display = gfxOrderedRect(display, ignored);
  }
  // Only the axes that differ are flipped: stored flags 3 and new flips 1 give 2, so just the
  // vertical flip runs.
  const LONG changed = (flips ^ item->boundsFlags) & 3;
  for (void* o : item->outlines) {
    auto* outline = static_cast<qxShapeOutline*>(o);
    if (outline == nullptr) continue;
    if (changed & 1) gfxFlipOutlineH(outline);
    if (changed & 2) gfxFlipOutlineV(outline);
  }
  // Order counts, as evaluation stops at the first true part: a pure move rebuilds nothing. When
  // objResizeDataItem succeeds, accepted is false because the rectangles are already in place, and
  // only flips, parents and scale remain.
  const bool accepted = SameSize(oldFrame, next) ||
                        (item->chart != nullptr && engine::chart().chtRebuildChartItem(item, 0) == kChartRebuilt) ||
                        !objResizeDataItem(item, &next);
  if (!accepted) {
    item->boundsFlags = static_cast<BYTE>(flips);
    if (updateParents) objUpdateGroupFrames(item->parent);
    return Rescale(item);
  }
  Frame(item) = next;
  Display(item) = display;
  item->boundsFlags = static_cast<BYTE>(flips);
  if (IsGroup(item)) {
    for (qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) {
      RECT r = Frame(m);
      gfxMapRectFlip(&r, &oldFrame, &next, 0, changed);
      // Members toggle the changed axes against their own flags, so a member already flipped on
      // such an axis turns back. FALSE spares a refit of the parents for each member.
      objSetItemBounds(m, &r, m->boundsFlags ^ changed, FALSE);
    }
    RECT displays{};
    if (EqualRect(&display, &next) && MembersUnion(item, true, &displays)) Display(item) = displays;
  }
  if (updateParents) objUpdateGroupFrames(item->parent);
  return Rescale(item);
}
