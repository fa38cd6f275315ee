/*
 * Makes a page, its items and whatever hangs on them name one presentation as owner.
 * objRebindSlideEx walks the items of a page and objRebindItem treats each of them, calling
 * objRebindSlideEx again for the contents of a group, so nested groups are reached by recursion.
 * objRebindPresentation starts such walks from its page and pictograph lists, then stamps the
 * resource, link and chart lists directly. The change and notice switches of the engine state are
 * shared, and stay set during a page walk.
 */
#include "model/engine_state.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/item_tree.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"

namespace {

// Moves a resource of another presentation into this one's list.
void Adopt(qxMediaResource* resource, qxPresentation* presentation) {
  // Items may share a resource; once the first has moved it, later calls for it end here.
  if (resource == nullptr || presentation == nullptr || resource->presentation == presentation) return;
  // Only a resource really found in its owner's list is unlinked and linked again. One that merely
  // names a presentation gets the pointer changed, and one without a presentation stays unowned.
  if (resource->presentation != nullptr && objResourceInList(resource->presentation, resource)) {
    objUnlinkResource(resource);
    objAddResource(presentation, resource);
    return;
  }
  if (resource->presentation != nullptr) resource->presentation = presentation;
}

// Keeps the notification switches as they were whatever happens in between.
class QuietChanges {
 public:
  // Group contents nest these objects. An inner one saves and restores the already set switches,
  // so only the outermost brings the original values back.
  QuietChanges() : changes_(engState().suppressChanges), notices_(engState().suppressNotices) {
    engState().suppressChanges = engState().suppressNotices = true;
  }
  ~QuietChanges() {
    engState().suppressChanges = changes_;
    engState().suppressNotices = notices_;
  }
  QuietChanges(const QuietChanges&) = delete;
  QuietChanges& operator=(const QuietChanges&) = delete;

 private:
  bool changes_;
  bool notices_;
};

// The chart record follows its item into the presentation with the
// pictures of its element styles.
void RebindChart(qxChart* chart, qxItem* item, qxPresentation* presentation) {
  if (chart == nullptr) return;
  chart->head.presentation = presentation;
  chtRebindChart(reinterpret_cast<qxObject*>(chart), presentation);
  // The presentation's chart list is walked without items, and the chart then keeps the item it
  // already knows.
  if (item != nullptr) engine::chart().chtSetUserData(reinterpret_cast<qxObject*>(chart), item);
  for (qxItemStyle* style : chart->styles) {
    if (style != nullptr) Adopt(style->picture, presentation);
  }
  if (presentation == nullptr) return;
  for (DWORD number : chtChartPictographs(reinterpret_cast<qxObject*>(chart))) {
    qxPictograph* pictograph = objPictographOfNumber(number);
    // objRebindPresentation stamps its own pictographs before it reaches the chart list, so for
    // those this loop has nothing left to do.
    if (pictograph == nullptr || pictograph->presentation == presentation) continue;
    objMoveSlidePair(pictograph, presentation);
    for (qxPage* page : pictograph->pages) objRebindSlideEx(page, presentation, TRUE, nullptr);
  }
}

}  // namespace

void objRebindItem(qxItem* item, qxPage* page, qxPresentation* presentation) {
  if (item == nullptr) return;
  // Records already bound are left unwritten.
  if (item->page != page) item->page = page;
  Adopt(item->movie, presentation);
  Adopt(item->actor, presentation);
  Adopt(item->sound, presentation);
  if (item->style != nullptr) Adopt(item->style->picture, presentation);
  RebindChart(reinterpret_cast<qxChart*>(item->chart), item, presentation);
  // This must follow the write to item->page, because the group's page is read there and handed to
  // all members.
  if (item->groupContents != nullptr) objRebindSlideEx(item->groupContents, presentation, TRUE, item);
}

void objRebindSlideEx(qxPage* page, qxPresentation* presentation, BOOL dropAttached, qxItem* group) {
  if (page == nullptr) return;
  QuietChanges quiet;
  page->presentation = presentation;
  // Kind 0 shares the presentation's page setup by pointer, so it has to be aimed at the new
  // owner. Other kinds keep their own.
  if (page->pageSetupKind == 0 && presentation != nullptr) page->pageSetup = &presentation->pageSetup;
  // Group contents and pictograph pages come with dropAttached set: they lose their background
  // here and their notes page further down.
  if (dropAttached) {
    objFreeItem(page->background);
    page->background = nullptr;
  } else if (page->background != nullptr && page->pageSetup != nullptr) {
    page->background->frame = page->background->bounds = *page->pageSetup;
    if (page->background->style != nullptr) page->background->style->flags = 1;
    objRebindItem(page->background, page, presentation);
  }
  // Members of a group name the page the group stands on, not the contents page whose list holds
  // them.
  qxPage* itemsPage = group != nullptr ? group->page : page;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    if (item->parent != group) item->parent = group;
    objRebindItem(item, itemsPage, presentation);
  }
  qxPage* notes = page->notes;
  if (notes == nullptr) return;
  if (dropAttached) {
    page->notes = nullptr;
    objFreeSlide(notes);
    return;
  }
  notes->presentation = presentation;
  objFreeItem(notes->background);
  notes->background = nullptr;
  // A notes page keeps only the items that carry text.
  for (qxItem* item = notes->firstItem; item != nullptr;) {
    // The successor is read first, since the item may be freed before the loop moves on.
    qxItem* next = item->next;
    if (item->text == nullptr) {
      item->page = notes;
      objUnlinkItem(item, TRUE);
      objFreeItem(item);
    } else {
      objRebindItem(item, notes, presentation);
    }
    item = next;
  }
  // If no text item was left, the notes page goes too, and page->notes is cleared before the free
  // so that it never points at released memory.
  if (notes->firstItem == nullptr) {
    page->notes = nullptr;
    objFreeSlide(notes);
  }
}

void objRebindSlide(qxPage* page, qxPresentation* presentation) { objRebindSlideEx(page, presentation, FALSE, nullptr); }

void objRebindItemToPage(qxItem* item, qxPage* page) {
  objRebindItem(item, page, page != nullptr ? page->presentation : nullptr);
}

void objRebindPresentation(qxPresentation* presentation) {
  if (presentation == nullptr) return;
  for (qxPage* list : {presentation->firstSlide, presentation->firstMaster, presentation->firstPrintMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) objRebindSlide(page, presentation);
  }
  for (qxPictograph* pair = presentation->firstPictograph; pair != nullptr; pair = pair->next) {
    pair->presentation = presentation;
    for (qxPage* page : pair->pages) objRebindSlideEx(page, presentation, TRUE, nullptr);
  }
  for (qxMediaResource* list : {presentation->firstPicture, presentation->firstMovie, presentation->firstActor,
                                presentation->firstSound, presentation->firstMCIScript}) {
    for (qxMediaResource* resource = list; resource != nullptr; resource = resource->next) {
      resource->presentation = presentation;
    }
  }
  for (qxDataLink* link = presentation->firstDataLink; link != nullptr; link = link->next) {
    link->presentation = presentation;
  }
  for (qxChartHead* chart = presentation->firstChart; chart != nullptr; chart = chart->next) {
    RebindChart(reinterpret_cast<qxChart*>(chart), nullptr, presentation);
  }
}
