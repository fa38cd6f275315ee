/*
 * Picks the slot an interaction request works on and looks after the array of range interactions.
 * A record's rangeLink and the link the text engine keeps on the range must be equal, since the
 * lookup goes by that number alone. Null slots are filled again before the array grows.
 */
#include "model/range_interactions.h"

#include <qndul50/memory.h>

#include <algorithm>

#include "model/model.h"
#include "text/txobject.h"

namespace {

constexpr LONG kLastLink = 9999;

arrArray* Ranges(const qxTextRecord* text) { return text != nullptr ? static_cast<arrArray*>(text->ranges) : nullptr; }

bool HasInstance(const qxItem* item) {
  return (item->type & 0xFF) == item_kind::kText && item->text != nullptr && item->text->instance != nullptr;
}

// The smallest identifier from 1 to 9999 that no range interaction uses; 0 when all are taken.
LONG FreeLink(const qxTextRecord* text) {
  // The link is used directly as the index, hence one extra element. With 1, 2 and 4 taken the
  // answer is 3.
  std::vector<bool> used(kLastLink + 1);
  for (qxInteraction* range : objRangeInteractions(text)) {
    if (range != nullptr && range->rangeLink >= 1 && range->rangeLink <= kLastLink) used[range->rangeLink] = true;
  }
  for (LONG link = 1; link <= kLastLink; ++link) {
    if (!used[link]) return link;
  }
  return 0;
}

}  // namespace

bool objTextEditedInPlace(const qxItem* item) {
  return HasInstance(item) && reinterpret_cast<const qxTextObject*>(item->text->instance)->editWindow != 0;
}

// The span looks straight into the array, so it must be fetched again after anything that may grow
// it.
std::span<qxInteraction*> objRangeInteractions(const qxTextRecord* text) {
  arrArray* ranges = Ranges(text);
  if (ranges == nullptr || ranges->elements == nullptr) return {};
  return {static_cast<qxInteraction**>(ranges->elements), static_cast<size_t>(ranges->count)};
}

qxInteraction** objNewRangeSlot(qxTextRecord* text) {
  auto* ranges = Ranges(text);
  if (ranges == nullptr) {
    ranges = static_cast<arrArray*>(bxNewPtrN(sizeof(arrArray)));
    if (ranges == nullptr) return nullptr;
    if (!arrAlloc(ranges, 1, 1, sizeof(qxInteraction*))) {
      bxDisposPtr(ranges);
      return nullptr;
    }
    text->ranges = ranges;
  }
  std::span<qxInteraction*> slots = objRangeInteractions(text);
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
    if (*slot == nullptr) return &*slot;
  }
  qxInteraction* none = nullptr;
  if (!arrAdd(ranges, &none)) return nullptr;
  return &objRangeInteractions(text).back();
}

void objFreeRangeInteractions(qxTextRecord* text) {
  arrArray* ranges = Ranges(text);
  if (ranges == nullptr) return;
  for (qxInteraction* range : objRangeInteractions(text)) objFreeInteraction(range);
  arrFree(ranges);
  bxDisposPtr(ranges);
  text->ranges = nullptr;
}

qxInteraction** objInteractionSlot(qxItem* item, BOOL create, BOOL needEditor, BOOL remove) {
  // An item without a text instance falls back to its own interaction; item itself must not be
  // null.
  if (!HasInstance(item) || (needEditor && !objTextEditedInPlace(item))) return &item->interaction;
  qxObject* instance = item->text->instance;
  const LONG link = txSelectionLink(instance);
  if (remove) {
    // The link was read before it is cleared here: it is still needed to find the slot, which is
    // returned with its record in place for the caller.
    txSetLink(instance, 0);
    if (link == 0) return &item->interaction;
  }
  if (link != 0) {
    for (qxInteraction*& range : objRangeInteractions(item->text)) {
      if (range != nullptr && range->rangeLink == link) return &range;
    }
  }
  if (!create || remove) return nullptr;
  const LONG fresh = FreeLink(item->text);
  if (fresh == 0) return nullptr;
  qxInteraction** slot = objNewRangeSlot(item->text);
  if (slot == nullptr) return nullptr;
  *slot = objNewInteraction();
  // On failure the slot stays null for the next objNewRangeSlot, and the text has not yet been
  // given a link that would lead nowhere.
  if (*slot == nullptr) return nullptr;
  txSetLink(instance, fresh);
  (*slot)->rangeLink = fresh;
  return slot;
}
