/*
 * Creates and frees pages and links them into a presentation's slide, master and print-master
 * lists. The lists are doubly linked, and the slide list also has a stored tail. Linking and
 * unlinking keep the neighbours, that tail, the page name index and the page setup pointer in
 * step. A page setup kind of 0 means the pointer is borrowed from the presentation or the engine
 * state; any other kind means the page owns the record. To move a page, call objUnlinkPage without
 * dropRefs and then objLinkPage.
 */
#include <qndul50/memory.h>

#include <cstring>

#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "links/link_table.h"
#include "model/page_names.h"
#include "model/refs.h"
#include "model/upcalls.h"

qxPage* objNewSlide() {
  auto* page = static_cast<qxPage*>(objAlloc(type_code::kSlide));
  if (page == nullptr) return nullptr;
  qxPresentation* presentation = engState().fileContext;
  // The page names its presentation from the start but is in no list yet, so objPageInList is
  // false until objLinkPage has run.
  page->presentation = presentation;
  page->pageSetup = presentation != nullptr ? &presentation->pageSetup : &engState().defaultPageSetup;
  page->one = 1;
  page->duration = 15000;
  page->code = 14;
  objNotifyChange(presentation, page, 10);
  return page;
}

BOOL objMakePrivatePageSetup(qxPage* page, BYTE kind) {
  auto* copy = static_cast<qxPageSetup*>(bxNewPtrN(sizeof(qxPageSetup)));
  if (copy == nullptr) return FALSE;
  if (page->pageSetup != nullptr) *copy = *page->pageSetup;
  // The old private setup may be released only now, after its contents have been copied. If the
  // allocation fails, the page keeps what it had.
  if (page->pageSetupKind != 0) bxDisposPtr(page->pageSetup);
  page->pageSetup = copy;
  page->pageSetupKind = kind;
  return TRUE;
}

// Does not mend the links of neighbouring pages, so take a listed page out with objUnlinkPage
// first. Pass dropRefs there: a detached page has no presentation, and the references to it are
// then not dropped here.
void objFreeSlide(qxPage* page) {
  if (page == nullptr) return;
  // A listed or notes page still has holders of links to it; a detached one let go when it was removed.
  if (page->presentation != nullptr) objDropPageRefs(page);
  if (engState().currentPage == page) engState().currentPage = nullptr;
  objFreeSlide(page->notes);
  objFreeItem(page->background);
  while (qxItem* item = page->firstItem) {
    // The list head moves on before the item is freed, so the page's list does not lead to a freed
    // item in the meantime.
    page->firstItem = item->next;
    item->page = page;
    objFreeItem(item);
  }
  while (qxMarker* marker = page->firstMarker) {
    page->firstMarker = marker->next;
    objFreeMarker(marker);
  }
  objPreviews().pageChanged(page, -1);
  for (void* buffer : page->buffers) bxDisposPtr(buffer);
  objFreeRecord(page->scheme);
  // A setup of kind 0 lies inside the presentation or the engine state and is not the page's to
  // free.
  if (page->pageSetupKind != 0) bxDisposPtr(page->pageSetup);
  bxDisposPtr(page->lastBuffer);
  objFreeRecord(page);
}

qxPage** objPageListHead(qxPresentation* presentation, DWORD pageType) {
  switch (pageType) {
    case type_code::kSlide: return &presentation->firstSlide;
    case type_code::kMaster: return &presentation->firstMaster;
    case type_code::kPrintMaster: return &presentation->firstPrintMaster;
    default: return nullptr;
  }
}

// A listed page's neighbours point back at it, so membership needs no walk.
bool objPageInList(qxPresentation* presentation, const qxPage* page) {
  qxPage** head = objPageListHead(presentation, TypeOf(page));
  if (head == nullptr || page->presentation != presentation) return false;
  // The first page has no predecessor, so the list head must point at it instead. objUnlinkPage
  // clears both links, which makes this test fail for a removed page.
  return page->prev != nullptr ? page->prev->next == page : *head == page;
}

namespace {

qxPage* LastPage(qxPresentation* presentation, qxPage* first, DWORD pageType) {
  // Slides have a stored tail; for the two master lists the end is found by walking. An empty list
  // gives null.
  if (pageType == type_code::kSlide) return presentation->lastSlide;
  qxPage* last = first;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

PageNameIndex* BuiltNames(qxPresentation* presentation, DWORD pageType) {
  return presentation->pageNames != nullptr ? presentation->pageNames->built(pageType) : nullptr;
}

}  // namespace

void objLinkPage(qxPresentation* presentation, qxPage* page, LONG mode, qxPage* anchor) {
  const DWORD type = TypeOf(page);
  qxPage** head = objPageListHead(presentation, type);
  // Without an anchor, "before" turns into first and "after" into last, so the switch below reads
  // the anchor only when there is one.
  if (anchor == nullptr) mode = (mode == kInsertBefore) ? kInsertFirst : (mode == kInsertAfter ? kInsertLast : mode);
  qxPage* before = nullptr;
  switch (mode) {
    case kInsertFirst: before = *head; break;
    case kInsertLast: before = nullptr; break;
    case kInsertBefore: before = anchor; break;
    default: before = anchor->next; break;
  }
  // `before` is the page that will follow the new one. Inserting after A in the list A, B gives B
  // as `before` and A as `after`; in an empty list both are null and the page becomes the head.
  qxPage* after = before != nullptr ? before->prev : LastPage(presentation, *head, type);
  page->prev = after;
  page->next = before;
  (after != nullptr ? after->next : *head) = page;
  if (before != nullptr) before->prev = page;
  if (type == type_code::kSlide && before == nullptr) presentation->lastSlide = page;
  page->presentation = presentation;
  if (page->notes != nullptr) page->notes->presentation = presentation;
  // Kind 2 marks the copy objUnlinkPage made for a detached page. It is dropped so that the page
  // shows its new presentation's setup; other private setups stay.
  if (page->pageSetupKind == 2) {
    bxDisposPtr(page->pageSetup);
    page->pageSetupKind = 0;
  }
  if (page->pageSetupKind == 0) page->pageSetup = &presentation->pageSetup;
  // Without memory for the name the index is dropped and built again when next needed.
  if (PageNameIndex* names = BuiltNames(presentation, type); names != nullptr && !names->add(page)) {
    presentation->pageNames->forget(type);
  }
}

BOOL objUnlinkPage(qxPresentation* presentation, qxPage* page, BOOL dropRefs) {
  if (!objPageInList(presentation, page)) return FALSE;
  // References are dropped while the page is still listed and still names its presentation; both
  // are undone below.
  if (dropRefs) objDropPageRefs(page);
  if (PageNameIndex* names = BuiltNames(presentation, TypeOf(page))) names->remove(page);
  qxPage** head = objPageListHead(presentation, TypeOf(page));
  (page->prev != nullptr ? page->prev->next : *head) = page->next;
  if (page->next != nullptr) page->next->prev = page->prev;
  // The tail belongs to the slide list, so a master or print master does not match it.
  if (presentation->lastSlide == page) presentation->lastSlide = page->prev;
  page->prev = page->next = nullptr;
  page->presentation = nullptr;
  // Its notes page goes with it and must not name the presentation either.
  if (page->notes != nullptr) page->notes->presentation = nullptr;
  // A detached page keeps its own copy of the page setup it showed.
  if (page->pageSetupKind == 0 && !objMakePrivatePageSetup(page, 2)) page->pageSetup = &engState().defaultPageSetup;
  return TRUE;
}
