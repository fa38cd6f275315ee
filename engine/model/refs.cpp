// References between records: when records leave the model, every weak link
// to them (master items, second item links, page targets, interaction
// targets, masters of slides, resource slots, the current item) is cleared.
#include "model/refs.h"

#include <algorithm>
#include <vector>

#include "model/engine_state.h"
#include "model/model.h"
#include "model/range_interactions.h"

namespace {

// Presentations alive in the process; a reference may reach across them
// through copied items.
std::vector<qxPresentation*>& Live() {
  static std::vector<qxPresentation*> live;
  return live;
}

qxItem* NextInTree(qxItem* item) {
  if (item->groupContents != nullptr && item->groupContents->firstItem != nullptr) return item->groupContents->firstItem;
  for (qxItem* at = item; at != nullptr; at = at->parent) {
    if (at->next != nullptr) return at->next;
  }
  return nullptr;
}

template <class T>
bool Gone(const RefTargets& gone, T* record) {
  return record != nullptr && gone.contains(record);
}

template <class T>
void Clear(const RefTargets& gone, T*& link) {
  if (Gone(gone, link)) link = nullptr;
}

void DropInInteraction(const RefTargets& gone, qxInteraction* interaction) {
  if (interaction == nullptr) return;
  Clear(gone, interaction->markerTarget);
  if (Gone(gone, interaction->pageTargets[0]) || Gone(gone, interaction->pageTargets[1])) {
    interaction->pageTargets[0] = interaction->pageTargets[1] = nullptr;
    interaction->targetFlags &= ~0x3F;
  }
  if (Gone(gone, interaction->itemTargets[0])) {
    interaction->itemTargets[0] = nullptr;
    interaction->secondFlags &= ~0x3F;
  }
  Clear(gone, interaction->itemTargets[1]);
  Clear(gone, interaction->soundItem);
}

void DropInItem(const RefTargets& gone, qxItem* item) {
  Clear(gone, item->masterItem);
  Clear(gone, item->linkedItem);
  DropInInteraction(gone, item->interaction);
  for (qxMediaResource** slot : {&item->movie, &item->actor, &item->mciScript, &item->sound}) Clear(gone, *slot);
  if (item->style != nullptr) Clear(gone, item->style->picture);
  if (item->text != nullptr) Clear(gone, item->text->picture);
  for (qxInteraction* range : objRangeInteractions(item->text)) DropInInteraction(gone, range);
}

void DropInPage(const RefTargets& gone, qxPage* page) {
  if (page == nullptr) return;
  if (Gone(gone, page->target)) {
    page->target = nullptr;
    page->targetIsMarker = 0;
  }
  Clear(gone, page->master);
  if (page->background != nullptr) DropInItem(gone, page->background);
  for (qxItem* item = page->firstItem; item != nullptr; item = NextInTree(item)) DropInItem(gone, item);
}

void DropInPresentation(const RefTargets& gone, qxPresentation* p) {
  Clear(gone, p->currentItem);
  if (p->defaultStyle != nullptr) Clear(gone, p->defaultStyle->picture);
  for (qxPage* head : {p->firstSlide, p->firstMaster, p->firstPrintMaster}) {
    for (qxPage* page = head; page != nullptr; page = page->next) {
      DropInPage(gone, page);
      DropInPage(gone, page->notes);
    }
  }
  for (qxPictograph* pictograph = p->firstPictograph; pictograph != nullptr; pictograph = pictograph->next) {
    DropInPage(gone, pictograph->pages[0]);
    DropInPage(gone, pictograph->pages[1]);
  }
}

void CollectItem(qxItem* item, RefTargets& gone) {
  gone.insert(item);
  if (item->groupContents == nullptr) return;
  for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
    CollectItem(member, gone);
  }
}

// Visits every resource slot of the presentation: its default item style's
// picture, each chart's element style pictures, and each item's media, actor,
// MCI-script and sound slots, its style's picture and its text's picture.
template <class Visit>
void objWalkResourceSlots(qxPresentation* p, Visit&& visit) {
  auto visitChart = [&](qxObject* chart) {
    if (chart == nullptr) return;
    for (qxItemStyle* style : reinterpret_cast<qxChart*>(chart)->styles) {
      if (style != nullptr) visit(style->picture);
    }
  };
  auto visitItem = [&](qxItem* item) {
    for (qxMediaResource** slot : {&item->movie, &item->actor, &item->mciScript, &item->sound}) visit(*slot);
    if (item->style != nullptr) visit(item->style->picture);
    if (item->text != nullptr) visit(item->text->picture);
    visitChart(item->chart);
  };
  auto visitPage = [&](qxPage* page) {
    if (page == nullptr) return;
    if (page->background != nullptr) visitItem(page->background);
    for (qxItem* item = page->firstItem; item != nullptr; item = NextInTree(item)) visitItem(item);
  };
  if (p->defaultStyle != nullptr) visit(p->defaultStyle->picture);
  for (qxChartHead* chart = p->firstChart; chart != nullptr; chart = chart->next) {
    visitChart(reinterpret_cast<qxObject*>(chart));
  }
  for (qxPage* head : {p->firstSlide, p->firstMaster, p->firstPrintMaster}) {
    for (qxPage* page = head; page != nullptr; page = page->next) {
      visitPage(page);
      visitPage(page->notes);
    }
  }
  for (qxPictograph* pictograph = p->firstPictograph; pictograph != nullptr; pictograph = pictograph->next) {
    visitPage(pictograph->pages[0]);
    visitPage(pictograph->pages[1]);
  }
}

}  // namespace

void objRegisterPresentation(qxPresentation* presentation) { Live().push_back(presentation); }

void objForgetPresentation(qxPresentation* presentation) { std::erase(Live(), presentation); }

size_t objLivePresentationCount() { return Live().size(); }

bool objRefFixupsOn() { return !engState().suppressNotices; }

void objCollectItemRecords(qxItem* item, RefTargets& gone) {
  if (item != nullptr) CollectItem(item, gone);
}

void objCollectPageRecords(qxPage* page, RefTargets& gone) {
  if (page == nullptr) return;
  gone.insert(page);
  objCollectPageRecords(page->notes, gone);
  objCollectItemRecords(page->background, gone);
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) CollectItem(item, gone);
  for (qxMarker* marker = page->firstMarker; marker != nullptr; marker = marker->next) gone.insert(marker);
}

void objCollectPresentationRecords(qxPresentation* p, RefTargets& gone) {
  for (qxPage* head : {p->firstSlide, p->firstMaster, p->firstPrintMaster}) {
    for (qxPage* page = head; page != nullptr; page = page->next) objCollectPageRecords(page, gone);
  }
  for (qxPictograph* pictograph = p->firstPictograph; pictograph != nullptr; pictograph = pictograph->next) {
    gone.insert(pictograph);
    objCollectPageRecords(pictograph->pages[0], gone);
    objCollectPageRecords(pictograph->pages[1], gone);
  }
  for (qxMediaResource* head : {p->firstPicture, p->firstMovie, p->firstActor, p->firstSound, p->firstMCIScript}) {
    for (qxMediaResource* resource = head; resource != nullptr; resource = resource->next) gone.insert(resource);
  }
}

void objCollectUsedResources(qxPresentation* p, RefTargets& used) {
  objWalkResourceSlots(p, [&used](qxMediaResource*& slot) {
    if (slot != nullptr) used.insert(slot);
  });
}

BOOL objResourceInUse(qxMediaResource* resource) {
  if (resource == nullptr || resource->presentation == nullptr) return FALSE;
  bool used = false;
  objWalkResourceSlots(resource->presentation, [&](qxMediaResource*& slot) { used = used || slot == resource; });
  return used;
}

void objMergeResourceRefs(qxMediaResource* resource, qxMediaResource* other) {
  if (resource == nullptr || other == nullptr || !objRefFixupsOn()) return;
  if (resource->presentation == nullptr || resource->presentation != other->presentation) return;
  objWalkResourceSlots(resource->presentation, [&](qxMediaResource*& slot) {
    if (slot == resource) slot = other;
  });
}

void objDropRefs(const RefTargets& gone) {
  if (gone.empty()) return;
  EngState& state = engState();
  Clear(gone, state.currentPage);
  for (qxPresentation* p : Live()) DropInPresentation(gone, p);
}

void objDropItemRefs(qxItem* item) {
  if (item == nullptr || !objRefFixupsOn()) return;
  RefTargets gone;
  objCollectItemRecords(item, gone);
  objDropRefs(gone);
}

void objDropPageRefs(qxPage* page) {
  if (page == nullptr || !objRefFixupsOn()) return;
  RefTargets gone;
  objCollectPageRecords(page, gone);
  objDropRefs(gone);
}

void objClearMarkerTargets(qxMarker* marker) {
  if (marker == nullptr || !objRefFixupsOn()) return;
  objDropRefs(RefTargets{marker});
}

void objDropResourceRefs(qxMediaResource* resource) {
  if (resource == nullptr || !objRefFixupsOn()) return;
  objDropRefs(RefTargets{resource});
}
