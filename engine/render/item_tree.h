// The item tree of a page: depth-first walks, clipped frames and timing;
// deep copies of items, pages and what they own.
#pragma once

#include <cstddef>

#include "model/records.h"

// Asks for an item record's memory ahead of the walk that reads its fields,
// so that the record's lines arrive together rather than one read at a time.
inline void objPrefetchItem(const qxItem* item) {
  if (item == nullptr) return;
  const auto* bytes = reinterpret_cast<const char*>(item);
  for (size_t at = 0; at < sizeof(qxItem); at += 64) __builtin_prefetch(bytes + at);
}

// The depth-first successor of an item on its page: its first member, else
// the next item of it or of the nearest enclosing group; none at the end.
inline qxItem* objNextItemInTree(const qxItem* item) {
  if (item == nullptr) return nullptr;
  if (item->groupContents != nullptr && item->groupContents->firstItem != nullptr) return item->groupContents->firstItem;
  for (const qxItem* at = item; at != nullptr; at = at->parent) {
    if (at->next != nullptr) return at->next;
  }
  return nullptr;
}
qxItem* objPrevItemInTree(const qxItem* item);
qxItem* objLastItemInTree(const qxPage* page);
qxItem* objNextItemInGroup(const qxItem* item, const qxItem* group);
// The next target of an interaction; `counter` counts the targets returned in
// its low 16 bits, and 0x10000 marks the first call.
qxItem* objIterateItems(const qxPage* page, const qxInteraction* interaction, LONG* counter);
// The bounds intersected with every enclosing group's; FALSE when empty.
BOOL objClippedFrame(const qxItem* item, RECT* out);
// A clickable region of an item, for the image maps of the web export.
struct qxRegionEntry {
  qxInteraction* interaction;
  RECT rect;  // relative to the top left of the reference rectangle
  LONG first;  // the text range, 0 and 0 for an item's own region
  LONG end;
  LONG shape;  // 0 rectangle, 1 polygon, 2 ellipse
  qxShapeOutline* outline;  // shape 1: the item's shape outline
  BOOL whole;  // shape 0: the region is the whole reference rectangle
};
// The regions of the item (with members: and of its members in depth-first
// order) against the item's bounds; the entries are handed over in a new
// block that the caller frees with bxDisposPtr, none for 0.
LONG objCollectItemRegions(qxItem* item, qxRegionEntry** out, BOOL withMembers);
// Milliseconds: the page's duration, else its master's, else 15000.
LONG objSlideTiming(const qxPage* page);

void* objDupBlock(const void* block);
qxInteraction* objCopyInteraction(const qxInteraction* interaction);
BOOL objCopyTransition(qxFillRecord* target, const qxFillRecord& source);
qxItemStyle* objCopyItemStyle(qxItemStyle* style);
// "%s-%d" of the base name (a trailing "-digits" dropped) not yet taken by another picture.
void objCopyName(const qxPresentation* presentation, const CHAR* source, CHAR* out);
qxMediaResource* objCopyPicture(const qxMediaResource* picture);
qxMediaResource* objCopyStylePicture(qxMediaResource* picture);
qxMarker* objCopyMarker(const qxMarker* marker);
// A chart description record with its four buffers and two blocks.
qxChartInfo* objCopyChartInfo(const qxChartInfo* info);
// A chart record with its blocks and either its description or its element
// styles and a duplicate of its chart instance; null for none or on failure.
qxObject* objCopyChartRecord(qxObject* chart);
// A text record with a clone of its text, its layout scale, its buffers, its picture and,
// unless told otherwise, copies of its range interactions; null on failure.
qxTextRecord* objCopyTextRecord(const qxTextRecord* source, BOOL withoutInteractions);
qxItem* objCopyItemTo(const qxItem* item, LONG dx, LONG dy);
qxPage* objCopySlide(const qxPage* page);
void objReparentGroup(qxItem* group);

// Re-attaches an item, a page and what they hold to a presentation.
void objRebindItem(qxItem* item, qxPage* page, qxPresentation* presentation);
void objRebindSlideEx(qxPage* page, qxPresentation* presentation, BOOL dropAttached, qxItem* group);
void objRebindSlide(qxPage* page, qxPresentation* presentation);
void objRebindItemToPage(qxItem* item, qxPage* page);
// Every page, pictograph, resource, data link and chart record of the
// presentation is pointed at it again.
void objRebindPresentation(qxPresentation* presentation);

struct shwShowRecord;
// The show running on the page's presentation; none when no show runs or
// the show keeps to a single page that is not this one.
shwShowRecord* objSlideShow(const qxPage* page);
shwShowRecord* objItemShow(const qxItem* item);
