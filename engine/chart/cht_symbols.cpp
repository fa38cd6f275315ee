// A chart's pictograph symbols as slide items: a copy of the pictograph's
// full-state items, placed between the full and the empty state by the
// image's fraction, cropped, and fitted into the symbol's rectangle.
#include "chart/cht_symbols.h"

#include <platform/core.h>

#include <algorithm>

#include "chart/cht_ops.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/chart_rebuild.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/rescale.h"
#include "render/scale.h"

namespace {

constexpr LONG kOne = 0x10000;
constexpr LONG kPageTime = 32000;

RECT& Frame(qxItem* item) { return item->frame.reference; }
RECT& Bounds(qxItem* item) { return item->bounds.reference; }

void Union(RECT* into, const RECT& r, bool first) {
  if (first) {
    *into = r;
    return;
  }
  into->left = std::min(into->left, r.left);
  into->top = std::min(into->top, r.top);
  into->right = std::max(into->right, r.right);
  into->bottom = std::max(into->bottom, r.bottom);
}

LONG Blend(LONG full, LONG empty, LONG f) { return MulDiv(full, f, kOne) + MulDiv(empty, kOne - f, kOne); }

RECT BlendRect(const RECT& full, const RECT& empty, LONG f) {
  return {Blend(full.left, empty.left, f), Blend(full.top, empty.top, f), Blend(full.right, empty.right, f),
          Blend(full.bottom, empty.bottom, f)};
}

// Maps an item's unscaled frame and bounds, and those of its members, from
// one rectangle onto another.
void MapItem(qxItem* item, const RECT& from, const RECT& to) {
  Frame(item) = gfxMapRectBetween(Frame(item), from, to);
  Bounds(item) = gfxMapRectBetween(Bounds(item), from, to);
  if (item->groupContents == nullptr) return;
  for (qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) MapItem(m, from, to);
}

// A frame given with swapped edges becomes an ordered one with its flip bit toggled.
void NormalizeFrames(qxItem* item) {
  LONG flips = item->boundsFlags & 3;
  Frame(item) = gfxOrderedRect(Frame(item), flips);
  LONG ignored = 0;
  Bounds(item) = gfxOrderedRect(Bounds(item), ignored);
  item->boundsFlags = static_cast<BYTE>((item->boundsFlags & ~3) | flips);
  if (item->groupContents == nullptr) return;
  for (qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) NormalizeFrames(m);
}

// The symbol's times and element value go to every item of the group.
void SetTimes(qxItem* item, const chtPrimitive& p) {
  item->entry.start = static_cast<WORD>(MulDiv(p.interval[0], kPageTime, kOne));
  item->entry.end = static_cast<WORD>(MulDiv(p.interval[1], kPageTime, kOne));
  item->exit.start = static_cast<WORD>(MulDiv(p.interval[2], kPageTime, kOne));
  item->exit.end = static_cast<WORD>(MulDiv(p.interval[3], kPageTime, kOne));
  item->drawing[0] = static_cast<LONG>(p.id);
  if (item->groupContents == nullptr) return;
  for (qxItem* m = item->groupContents->firstItem; m != nullptr; m = m->next) SetTimes(m, p);
}

// The group of copies of the pictograph's full-state items; null when it has
// none or they cannot be copied.
qxItem* PictographGroup(const qxPage* full, qxPage* page) {
  if (full == nullptr || full->firstItem == nullptr) return nullptr;
  qxItem* group = objNewItem(page);
  qxPage* contents = group != nullptr ? objNewSlide() : nullptr;
  if (contents == nullptr) {
    if (group != nullptr) objFreeItem(group);
    return nullptr;
  }
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->style->flags = 0;
  group->groupContents = contents;
  contents->presentation = page != nullptr ? page->presentation : nullptr;
  for (const qxItem* source = full->firstItem; source != nullptr; source = source->next) {
    qxItem* copy = objCopyItemTo(source, 0, 0);
    if (copy == nullptr) {
      objFreeItem(group);
      return nullptr;
    }
    objLinkItem(contents, copy, kInsertLast, nullptr);
  }
  // A single group that holds the picture with its own interaction is a plain group here.
  qxItem* only = contents->firstItem;
  if (only == contents->lastItem && (only->type & 0xFF) == item_kind::kGroup2) {
    only->type = type_code::kItemClass | item_kind::kGroup;
  }
  bool first = true;
  for (qxItem* m = contents->firstItem; m != nullptr; m = m->next, first = false) Union(&Frame(group), Frame(m), first);
  Bounds(group) = Frame(group);
  objReparentGroup(group);
  return group;
}

}  // namespace

qxItem* chtBuildSymbolItems(const chtPrimitive* p, LONG originX, LONG originY, LONG) {
  if (p == nullptr || p->picture == 0) return nullptr;
  qxPictograph* pictograph = objPictographOfNumber(p->picture);
  if (pictograph == nullptr) return nullptr;
  qxPage* page = chtCurrentSlide();
  qxItem* group = PictographGroup(pictograph->pages[1], page);
  if (group == nullptr) return nullptr;
  const LONG f = p->pictureScale > 0 && p->pictureScale < kOne ? p->pictureScale : kOne;
  if (f < kOne && p->cropOrOpen != 0) {
    RECT& visible = Bounds(group);
    if (pictograph->zero != 0) visible.right = visible.left + MulDiv(visible.right - visible.left, f, kOne);
    else visible.top = visible.bottom - MulDiv(visible.bottom - visible.top, f, kOne);
  }
  // Each copy lies between its full-state place and its counterpart's on the empty-state page.
  const qxPage* empty = pictograph->pages[0];
  const qxItem* counterpart = empty != nullptr ? empty->firstItem : nullptr;
  for (qxItem* m = group->groupContents->firstItem; m != nullptr && counterpart != nullptr;
       m = m->next, counterpart = counterpart->next) {
    const RECT oldFrame = Frame(m);
    const RECT frame = BlendRect(oldFrame, counterpart->frame.reference, f);
    const RECT bounds = BlendRect(Bounds(m), counterpart->bounds.reference, f);
    if (m->groupContents != nullptr) {
      for (qxItem* inner = m->groupContents->firstItem; inner != nullptr; inner = inner->next) {
        MapItem(inner, oldFrame, frame);
      }
    }
    Frame(m) = frame;
    Bounds(m) = bounds;
  }
  NormalizeFrames(group);
  SetTimes(group, *p);
  const RECT target{p->x0 + originX, p->y0 + originY, p->x1 + originX, p->y1 + originY};
  const RECT from = Frame(group);
  for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) MapItem(m, from, target);
  Bounds(group) = gfxMapRectBetween(Bounds(group), from, target);
  Frame(group) = target;
  if (qxPresentation* presentation = chtCurrentPresentation()) {
    objRescaleItemTo(group, gfxUnmatchedScale(), &presentation->scale, TRUE, TRUE);
    objRescaleSlideItems(group->groupContents, gfxUnmatchedScale(), &presentation->scale, TRUE, TRUE);
  }
  return group;
}
