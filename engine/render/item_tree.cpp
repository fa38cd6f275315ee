/*
 * Walks a page's items backward, finds an interaction's targets, and works out an item's visible
 * frame, a slide's duration and the running show. The walks keep no state and rely on the prev,
 * next, parent and group links agreeing with each other. A backward walk starts at
 * objLastItemInTree and steps with objPrevItemInTree. Items and pages are only read; the one thing
 * written besides results is the caller's target counter.
 */
#include "render/item_tree.h"

#include <platform/rect.h>

#include <algorithm>

#include "render/show_hooks.h"

namespace {

qxItem* DeepestLast(qxItem* item) {
  while (item->groupContents != nullptr && item->groupContents->lastItem != nullptr) {
    item = item->groupContents->lastItem;
  }
  return item;
}

}  // namespace

// With A, a group G of B and C, then D, the item before D is C, before B is G and before G is A.
// Nothing comes before A.
qxItem* objPrevItemInTree(const qxItem* item) {
  if (item == nullptr) return nullptr;
  if (item->prev != nullptr) return DeepestLast(item->prev);
  return item->parent;
}

qxItem* objLastItemInTree(const qxPage* page) {
  if (page == nullptr || page->lastItem == nullptr) return nullptr;
  return DeepestLast(page->lastItem);
}

// Starting from the group itself gives its first member. The climb through the parents ends the
// walk once the next item lies outside the group.
qxItem* objNextItemInGroup(const qxItem* item, const qxItem* group) {
  qxItem* next = objNextItemInTree(item);
  if (next == nullptr) return nullptr;
  for (const qxItem* at = next->parent; at != nullptr; at = at->parent) {
    if (at == group) return next;
  }
  return nullptr;
}

namespace {

constexpr LONG kIterateStart = 0x10000;
constexpr LONG kIterateCount = 0xFFFF;

bool CarriesObjectSet(const qxItem* item, LONG set) {
  for (const qxItem* at = item; at != nullptr; at = at->parent) {
    if (at->objectSet == set) return true;
  }
  return false;
}

}  // namespace

qxItem* objIterateItems(const qxPage* page, const qxInteraction* interaction, LONG* counter) {
  if (interaction == nullptr || counter == nullptr) return nullptr;
  if ((*counter & kIterateStart) != 0) {
    *counter &= ~kIterateStart;
    // The owner is returned without advancing the count, so the next call still begins at target
    // 0.
    if (interaction->ownerItem != nullptr) return interaction->ownerItem;
  }
  const LONG n = *counter & kIterateCount;
  *counter = (*counter & ~kIterateCount) | ((n + 1) & kIterateCount);
  if (interaction->objectSet == 0) {
    const qxItem* group = interaction->itemTargets[0];
    qxItem* item = interaction->itemTargets[0];
    // Each call walks again from the start: 0 is the target itself, 1 its first member. The
    // counter is the only state between calls.
    for (LONG i = 0; item != nullptr && i < n; ++i) item = objNextItemInGroup(item, group);
    return item;
  }
  if (page == nullptr) return nullptr;
  LONG counted = 0;
  // Matches on the master come before those on the page, and a page that is its own master is
  // searched once.
  const qxPage* master = page->master != page ? page->master : nullptr;
  for (const qxPage* list : {master, page}) {
    if (list == nullptr) continue;
    for (qxItem* item = list->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (CarriesObjectSet(item, interaction->objectSet) && ++counted > n) return item;
    }
  }
  return nullptr;
}

BOOL objClippedFrame(const qxItem* item, RECT* out) {
  if (item == nullptr || out == nullptr) return FALSE;
  RECT r = item->bounds.unscaled;
  const auto inside = [](LONG x, LONG y, const RECT& a) {
    return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
  };
  for (const qxItem* group = item->parent; group != nullptr; group = group->parent) {
    const RECT& g = group->bounds.unscaled;
    const RECT both{std::max(r.left, g.left), std::max(r.top, g.top), std::min(r.right, g.right),
                    std::min(r.bottom, g.bottom)};
    // Both corners must lie in both rectangles, borders included.
    const bool stands = inside(both.left, both.top, r) && inside(both.left, both.top, g) &&
                        inside(both.right, both.bottom, r) && inside(both.right, both.bottom, g) &&
                        both.left <= both.right && both.top <= both.bottom;
    // Rectangles that do not meet collapse to zeros, and the loop goes on from there. The result
    // is written even when the answer is FALSE.
    r = stands ? both : RECT{0, 0, 0, 0};
  }
  *out = r;
  return IsRectEmpty(&r) ? FALSE : TRUE;
}

LONG objSlideTiming(const qxPage* page) {
  if (page == nullptr) return 15000;
  // Only -1 means unset; a duration of 0 is returned as it is.
  if (page->duration != -1) return page->duration;
  if (page->master != nullptr && page->master->duration != -1) return page->master->duration;
  return 15000;
}

shwShowRecord* objSlideShow(const qxPage* page) { return page != nullptr ? gfxShows().showOf(page) : nullptr; }

shwShowRecord* objItemShow(const qxItem* item) { return item != nullptr ? objSlideShow(item->page) : nullptr; }
