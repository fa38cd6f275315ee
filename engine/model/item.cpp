/*
 * Creates, links and frees page items together with the styles, text records, interactions and
 * data pairs they own. A new item has a style and a page pointer but is in no list until
 * objLinkItem places it. An item's list is its parent's group contents or, without a parent, its
 * page, and objUnlinkItem relies on those two fields to find it. objFreeItem releases the owned
 * records but does not mend the list, so a linked item must be unlinked first.
 */
#include <qndul50/memory.h>

#include <cstring>

#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "model/refs.h"
#include "ole/ole.h"
#include "render/outline.h"
#include "chart/cht_items.h"
#include "text/txobject.h"

namespace {

// A rectangle of 2 by 2 units at -1000, -1000, which a new item carries until it is given a real
// position.
constexpr qxScaledRect kUnplacedRect = {{-1000, -1000, -998, -998}, {-32000, 0, 0, 0}, {-1000, -1000, -998, -998}};

// Most of an item's owned blocks are absent; skip the call for those.
void Release(void* block) {
  if (block != nullptr) bxDisposPtr(block);
}

}  // namespace

// The fill record is embedded in its item, so only the blocks it points to are released. It is
// then zeroed so that no stale pointers remain.
void objFreeFillParts(qxFillRecord* fill) {
  Release(fill->pattern);
  gfxFreeOutline(static_cast<qxShapeOutline*>(fill->outlines[0]));
  gfxFreeOutline(static_cast<qxShapeOutline*>(fill->outlines[1]));
  Release(fill->extra);
  *fill = {};
}

qxItemStyle* objNewItemStyle() {
  auto* style = static_cast<qxItemStyle*>(objAlloc(type_code::kItemStyle));
  if (style == nullptr) return nullptr;
  const qxColorScheme& scheme = engDefaultScheme();
  // Zero-based entries of the default scheme: the first style colour is entry 8, 0x999999, and the
  // second is entry 4, 0x6699CC. The link is cleared so that each stays a plain colour, not tied
  // to a scheme entry.
  constexpr int kEntries[6] = {8, 4, 9, 5, 9, 5};
  for (int i = 0; i < 6; ++i) {
    style->colors[i] = scheme.colors[kEntries[i]];
    style->colors[i].link = 0;
  }
  // One list serves both arrays: the first five values go to groups and the last three, 20, 20 and
  // 5, to lateGroups.
  constexpr SHORT kValues[8] = {1, 1, 1, 1, 1, 20, 20, 5};
  for (int i = 0; i < 5; ++i) style->groups[i] = {kValues[i], -32000, 0};
  for (int i = 0; i < 3; ++i) style->lateGroups[i] = {kValues[5 + i], -32000, 0};
  style->mode = 3;
  return style;
}

qxBevel* objNewBevel() {
  // The block has the size of a layout record because objNewButtonBevel copies a whole one into
  // the same kind of block. Both ways of making a bevel must give the same size.
  auto* bevel = static_cast<qxBevel*>(bxNewPtrN(sizeof(qxLayoutRecord)));
  if (bevel == nullptr) return nullptr;
  constexpr BYTE kFaceAndBands = 0x03;
  constexpr SHORT kWidths[3] = {0, 0, 8};
  bevel->flags = kFaceAndBands;
  for (int i = 0; i < 3; ++i) bevel->widths[i] = {kWidths[i], -32000, 0};
  return bevel;
}

// The button gets its own copy of the presentation's layout, as objFreeItem releases it with the
// item.
qxBevel* objNewButtonBevel(const qxPresentation* presentation) {
  if (presentation == nullptr || presentation->layout == nullptr) return objNewBevel();
  auto* bevel = static_cast<qxBevel*>(bxNewPtrN(sizeof(qxLayoutRecord)));
  if (bevel != nullptr) std::memcpy(bevel, presentation->layout, sizeof(qxLayoutRecord));
  return bevel;
}

void objFreeItemStyle(qxItemStyle* style) {
  if (style == nullptr) return;
  objFreeDataPair(style->dataPair);
  // A picture in the presentation's list is shared; only a private one goes.
  if (style->picture != nullptr && style->picture->presentation == nullptr) objFreeResource(style->picture);
  objFreeRecord(style);
}

// On success the record owns the instance, and objFreeTextRecord destroys it. On nullptr the
// instance still belongs to the caller.
qxTextRecord* objNewTextRecord(qxObject* instance) {
  auto* record = static_cast<qxTextRecord*>(bxNewPtrN(sizeof(qxTextRecord)));
  if (record != nullptr) record->instance = instance;
  return record;
}

void objFreeTextRecord(qxTextRecord* record) {
  if (record == nullptr) return;
  txDestroy(record->instance);
  objFreeRangeInteractions(record);
  bxDisposPtr(record->buffers[0]);
  bxDisposPtr(record->buffers[1]);
  // The interactions of the text's ranges, read from a presentation file.
  if (auto* ranges = static_cast<arrArray*>(record->ranges)) {
    for (LONG i = 0; i < ranges->count; ++i) {
      qxInteraction* interaction = nullptr;
      if (arrElem(ranges, i, &interaction)) objFreeInteraction(interaction);
    }
    arrFree(ranges);
    bxDisposPtr(ranges);
  }
  // A picture that belongs to a presentation may be used elsewhere, so only an unattached one is
  // released with the text.
  if (record->picture != nullptr && record->picture->presentation == nullptr) objFreeResource(record->picture);
  bxDisposPtr(record);
}

// Without a page the engine's current page is used, which may itself be null. If the style cannot
// be made, no half-built item is returned.
qxItem* objNewItem(qxPage* page) {
  auto* item = static_cast<qxItem*>(objAlloc(type_code::kItemClass | item_kind::kRectangle));
  if (item == nullptr) return nullptr;
  item->style = objNewItemStyle();
  if (item->style == nullptr) {
    objFreeRecord(item);
    return nullptr;
  }
  item->page = page != nullptr ? page : engState().currentPage;
  item->frame = kUnplacedRect;
  item->bounds = kUnplacedRect;
  item->minusOne[0] = item->minusOne[1] = -1;
  item->exit.start = item->exit.end = 32000;
  item->minusOne2 = -1;
  item->playOption = 0x8000;
  return item;
}

void objFreeItem(qxItem* item) {
  if (item == nullptr) return;
  // A mark of -1 holds off one free: this call only clears the mark, and a further call is needed
  // to release the item.
  if (item->inUse == -1) {
    item->inUse = 0;
    return;
  }
  if (item->chart != nullptr) chtFreeChartData(item->chart);
  objFreeSlide(item->groupContents);
  objFreeItemStyle(item->style);
  objFreeInteraction(item->interaction);
  Release(item->button);
  objFreeFillParts(&item->entry);
  objFreeFillParts(&item->exit);
  objFreeTextRecord(item->text);
  gfxFreeOutline(static_cast<qxShapeOutline*>(item->outlines[0]));
  gfxFreeOutline(static_cast<qxShapeOutline*>(item->outlines[1]));
  // Takes the whole item, so it must run before the item's record is freed.
  objFreeOleRecord(item);
  Release(item->buffer);
  gfxFreeOutline(static_cast<qxShapeOutline*>(item->outline3));
  objFreeEntryTable(item->entryTable);
  objFree3DText(item->text3D);
  // Clears the presentation's current item if it is this one, which would otherwise point at freed
  // memory.
  if (item->page != nullptr && item->page->presentation != nullptr &&
      item->page->presentation->currentItem == item) {
    item->page->presentation->currentItem = nullptr;
  }
  objFreeRecord(item);
}

qxInteraction* objNewInteraction() {
  auto* interaction = static_cast<qxInteraction*>(objAlloc(type_code::kInteraction));
  if (interaction == nullptr) return nullptr;
  interaction->one = 1;
  interaction->oneByte = 1;
  // The embedded media reference points back at its interaction, so a byte copy of an interaction
  // would still refer to the original.
  interaction->media = {type_code::kMediaRef, interaction, nullptr, {}};
  return interaction;
}

void objFreeInteraction(qxInteraction* interaction) {
  if (interaction == nullptr) return;
  bxDisposPtr(interaction->text);
  for (CHAR* text : interaction->texts) bxDisposPtr(text);
  bxDisposPtr(interaction->media.data);
  objFreeRecord(interaction);
}

qxDataPair* objNewDataPair() { return static_cast<qxDataPair*>(objAlloc(type_code::kDataPair)); }

void objFreeDataPair(qxDataPair* pair) {
  if (pair == nullptr) return;
  bxDisposPtr(pair->first);
  bxDisposPtr(pair->values);
  objFreeRecord(pair);
}

// The parent is tested first because a grouped item can also have its page set, yet it is linked
// in the group's list.
qxPage* objItemList(const qxItem* item) {
  if (item->parent != nullptr) return item->parent->groupContents;
  return item->page;
}

// Changes only the links. The caller must set page and parent to match the list, or objUnlinkItem
// will later update the wrong one.
void objLinkItem(qxPage* list, qxItem* item, LONG mode, qxItem* anchor) {
  // Without an anchor, before becomes first and after becomes last, so the cases below that read
  // the anchor are not reached for those modes.
  if (anchor == nullptr) mode = (mode == kInsertBefore) ? kInsertFirst : (mode == kInsertAfter ? kInsertLast : mode);
  qxItem* before = nullptr;  // the item that will follow
  switch (mode) {
    case kInsertFirst: before = list->firstItem; break;
    case kInsertLast: before = nullptr; break;
    case kInsertBefore: before = anchor; break;
    default: before = anchor->next; break;
  }
  // Putting X after A in the list A, B gives before = B and after = A; A's next and B's prev then
  // become X. A null neighbour means an end of the list, so firstItem or lastItem is updated
  // instead.
  qxItem* after = before != nullptr ? before->prev : list->lastItem;
  item->prev = after;
  item->next = before;
  (after != nullptr ? after->next : list->firstItem) = item;
  (before != nullptr ? before->prev : list->lastItem) = item;
}

// References are dropped while the item is still linked. Parent and page are cleared last because
// objItemList needs them to find the list whose ends may change.
void objUnlinkItem(qxItem* item, BOOL dropRefs) {
  if (dropRefs) objDropItemRefs(item);
  qxPage* list = objItemList(item);
  if (list != nullptr) {
    (item->prev != nullptr ? item->prev->next : list->firstItem) = item->next;
    (item->next != nullptr ? item->next->prev : list->lastItem) = item->prev;
  }
  item->prev = item->next = nullptr;
  item->parent = nullptr;
  item->page = nullptr;
}

// Linked items' neighbours point back at them, so each level of the tree is
// checked without walking its list.
bool objItemOnPage(const qxItem* item, const qxPage* page) {
  // A matching page pointer is not enough, since it could be stale; the links are checked at each
  // level up to the page.
  if (page == nullptr || item->page != page) return false;
  for (const qxItem* at = item;; at = at->parent) {
    const qxPage* list = objItemList(at);
    if (list == nullptr) return false;
    // An item without a predecessor must be the head of its list, which shows up an item that was
    // never linked.
    const bool linked = at->prev != nullptr ? at->prev->next == at : list->firstItem == at;
    if (!linked) return false;
    // At the top level the list found has to be the page itself. This is also where the climb
    // ends.
    if (at->parent == nullptr) return list == page;
  }
}
