// Save ids: numbering before a save, clearing before a load or save, and
// the lookups by id.
#include <qndul50/memory.h>

#include "chart/cht_items.h"
#include "chart/cht_records.h"
#include "spfile/save_ids.h"
#include "spfile/save_index.h"

#include "model/model.h"

namespace {

// First come, first kept: the lists are searched in their order.
template <class Map, class T>
void Put(Map& map, LONG id, T* object) {
  // Id 0 means "no id" and is not indexed. emplace leaves an existing entry alone, so of two
  // objects with the same id the earlier one is found.
  if (id != 0) map.emplace(id, object);
}

// Sound and MCI items count apart from the others, marked by kind.
void NumberItem(qxItem* item, LONG& ordinary, LONG& media) {
  const BYTE kind = item->type & 0xFF;
  if (kind == item_kind::kSound || kind == item_kind::kMCI) {
    // Both kinds draw on one counter and the high bits tell them apart: if the third media item is
    // a sound it gets 0x1000003, and an MCI item after it 0x2000004. The marks also keep these ids
    // clear of ordinary ones in the single item map, as long as the counts stay below 0x1000000.
    item->file.saveId = ++media | (kind == item_kind::kSound ? 0x1000000 : 0x2000000);
  } else {
    item->file.saveId = ++ordinary;
  }
}

void NumberItems(qxPage* page, LONG& ordinary, LONG& media) {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    NumberItem(item, ordinary, media);
    NumberItems(item->groupContents, ordinary, media);
  }
}

void ClearItem(qxItem* item);
void ClearPage(qxPage* page);

// What a page holds besides its items: its own marks, its markers, its
// background and its notes page.
void ClearPageOwn(qxPage* page) {
  // The page must not be null here; ClearPage tests it first. The background is cleared as a full
  // item although the numbering walks do not visit it, so its save id stays 0.
  page->file.saveId = page->file.masterId = page->file.continuationId = page->file.mark = 0;
  for (qxMarker* m = page->firstMarker; m != nullptr; m = m->next) m->saveId = 0;
  ClearItem(page->background);
  ClearPage(page->notes);
}

void ClearPage(qxPage* page) {
  if (page == nullptr) return;
  ClearPageOwn(page);
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) ClearItem(item);
}

void ClearInteraction(qxInteraction* e) {
  if (e == nullptr) return;
  qxInteractionFile& f = e->file;
  f.pageId = f.page2Id = f.markerId = f.targetItemId = f.soundItemId = f.pictureId = 0;
}

// The item's own marks, without its group's members.
void ClearItemOwn(qxItem* item) {
  qxItemFile& f = item->file;
  // References to other records are zeroed together with the item's own id, so no number from an
  // earlier load or save is left to be matched against a new numbering.
  f.saveId = f.itemRefIds[0] = f.itemRefIds[1] = f.movieId = f.actorId = f.mciScriptId = f.soundId = f.chartId = 0;
  // A style whose marks are clear is left as it is, unwritten.
  if (qxItemStyle* style = item->style; style != nullptr && (style->dataLinkId | style->pictureId) != 0)
    style->dataLinkId = style->pictureId = 0;
  if (auto* chart = reinterpret_cast<qxChart*>(item->chart)) {
    chart->id = 0;
    for (qxItemStyle* style : chart->styles) {
      if (style != nullptr) style->dataLinkId = style->pictureId = 0;
    }
  }
  ClearInteraction(item->interaction);
  // Stretches of text can carry interactions of their own, held as pointers in the ranges array.
  // They hold the same kinds of ids as the item's interaction and need the same clearing.
  if (item->text != nullptr && item->text->ranges != nullptr) {
    auto* ranges = static_cast<arrArray*>(item->text->ranges);
    for (LONG i = 0; i < ranges->count; ++i) {
      qxInteraction* e = nullptr;
      if (arrElem(ranges, i, &e)) ClearInteraction(e);
    }
  }
}

void ClearItem(qxItem* item) {
  if (item == nullptr) return;
  ClearItemOwn(item);
  ClearPage(item->groupContents);
}

// ClearItem and NumberItems over a page's items in one walk.
void ClearAndNumberItems(qxPage* page, LONG& ordinary, LONG& media) {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    // Clearing has to come before numbering, because it zeroes the save id too. Group pages get
    // only ClearPageOwn, as the recursion clears their members; the caller does the same for the
    // outermost page.
    ClearItemOwn(item);
    NumberItem(item, ordinary, media);
    if (item->groupContents != nullptr) {
      ClearPageOwn(item->groupContents);
      ClearAndNumberItems(item->groupContents, ordinary, media);
    }
  }
}

}  // namespace

LONG spResourceSaveId(const qxMediaResource* r) {
  switch (TypeOf(r)) {
    case type_code::kPicture: return reinterpret_cast<const qxPicture*>(r)->dataIndex;
    case type_code::kMovie: return reinterpret_cast<const qxMovie*>(r)->saveId;
    case type_code::kActor: return reinterpret_cast<const qxActor*>(r)->saveId;
    case type_code::kSound: return reinterpret_cast<const qxSound*>(r)->saveId;
    case type_code::kMCIScript: return reinterpret_cast<const qxMCIScript*>(r)->saveId;
    default: return 0;
  }
}

void spSetResourceSaveId(qxMediaResource* r, LONG id) {
  switch (TypeOf(r)) {
    // A picture's id lives in the 16-bit dataIndex, so picture ids stay distinct only up to 65535.
    case type_code::kPicture: reinterpret_cast<qxPicture*>(r)->dataIndex = static_cast<WORD>(id); break;
    case type_code::kMovie: reinterpret_cast<qxMovie*>(r)->saveId = id; break;
    case type_code::kActor: reinterpret_cast<qxActor*>(r)->saveId = id; break;
    case type_code::kSound: reinterpret_cast<qxSound*>(r)->saveId = id; break;
    case type_code::kMCIScript: reinterpret_cast<qxMCIScript*>(r)->saveId = id; break;
    default: break;
  }
}

// The maps are a snapshot: ids assigned or cleared after construction are not seen. Slides and
// print masters share a map because they share one run of numbers, while masters are numbered from
// 1 again and need their own. A null presentation leaves every map empty.
spSaveIndex::spSaveIndex(qxPresentation* p) : presentation_(p) {
  if (p == nullptr) return;
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) Put(pages_, page->file.saveId, page);
  for (qxPage* page = p->firstPrintMaster; page != nullptr; page = page->next) Put(pages_, page->file.saveId, page);
  for (qxPage* page = p->firstMaster; page != nullptr; page = page->next) Put(masters_, page->file.saveId, page);
  for (qxPage* list : {p->firstSlide, p->firstMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) {
      for (qxMarker* m = page->firstMarker; m != nullptr; m = m->next) Put(markers_, m->saveId, m);
    }
  }
  const std::pair<qxMediaResource*, std::unordered_map<LONG, qxMediaResource*>*> lists[] = {
      {p->firstPicture, &pictures_}, {p->firstMovie, &movies_}, {p->firstActor, &actors_},
      {p->firstSound, &sounds_},     {p->firstMCIScript, &mciScripts_}};
  for (const auto& [first, map] : lists) {
    for (qxMediaResource* r = first; r != nullptr; r = r->next) Put(*map, spResourceSaveId(r), r);
  }
  for (qxDataLink* link = p->firstPresentationLink; link != nullptr; link = link->next) Put(dataLinks_, link->saveId, link);
}

qxItem* spSaveIndex::item(LONG id) const {
  if (id == 0 || presentation_ == nullptr) return nullptr;
  if (!itemsGathered_) {
    // The item ids are read at the first lookup of a nonzero id, not at construction, and later
    // changes go unnoticed. Items on print masters are not gathered, in line with the numbering.
    itemsGathered_ = true;
    for (qxPage* list : {presentation_->firstSlide, presentation_->firstMaster}) {
      for (qxPage* page = list; page != nullptr; page = page->next) addItems(page);
    }
  }
  return Find(items_, id);
}

void spSaveIndex::addItems(qxPage* page) const {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    Put(items_, item->file.saveId, item);
    addItems(item->groupContents);
  }
}

// Every numbering but the items': pages, masters, markers, resources,
// pictographs and the chart engine's ids.
void AssignOtherSaveIds(qxPresentation* p) {
  LONG n = 0;
  // The count runs on from slides to print masters: three slides and two print masters get 1 to 3
  // and 4 to 5. Masters restart at 1, so a page id means nothing without knowing which of the two
  // runs it belongs to.
  for (qxPage* list : {p->firstSlide, p->firstPrintMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) page->file.saveId = ++n;
  }
  n = 0;
  for (qxPage* page = p->firstMaster; page != nullptr; page = page->next) page->file.saveId = ++n;
  n = 0;
  for (qxPage* list : {p->firstSlide, p->firstMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) {
      for (qxMarker* m = page->firstMarker; m != nullptr; m = m->next) m->saveId = ++n;
    }
  }
  for (qxMediaResource* first : {p->firstPicture, p->firstMovie, p->firstActor, p->firstSound, p->firstMCIScript}) {
    // Restarts for each resource list, so a picture and a movie may both have id 1; lookups must
    // go by type.
    n = 0;
    for (qxMediaResource* r = first; r != nullptr; r = r->next) spSetResourceSaveId(r, ++n);
  }
  n = 0;
  for (qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) g->saveId = ++n;
  chtAssignChartIds(chtPresentationDocument(p));
}

extern "C" void spAssignSaveIds(qxPresentation* p) {
  if (p == nullptr) return;
  LONG ordinary = 0;
  LONG media = 0;
  // The counters are declared outside the loops so that item ids stay unique across slides and
  // masters. Only ids are given here; references between records are left as they are.
  for (qxPage* list : {p->firstSlide, p->firstMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) NumberItems(page, ordinary, media);
  }
  AssignOtherSaveIds(p);
}

extern "C" void spClearAndAssignSaveIds(qxPresentation* p) {
  if (p == nullptr) return;
  // With pages on demand nothing is cleared, just as spClearLoadMarks does nothing then; only the
  // numbering takes place.
  if (p->file.pagesOnDemand) return spAssignSaveIds(p);
  LONG ordinary = 0;
  LONG media = 0;
  for (qxPage* list : {p->firstSlide, p->firstMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) {
      ClearPageOwn(page);
      ClearAndNumberItems(page, ordinary, media);
    }
  }
  // Items on print masters and pictograph pages are cleared but not numbered, so their save ids
  // remain 0.
  for (qxPage* page = p->firstPrintMaster; page != nullptr; page = page->next) ClearPage(page);
  for (qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) {
    ClearPage(g->pages[0]);
    ClearPage(g->pages[1]);
  }
  // Chart ids must be cleared before AssignOtherSaveIds gives out new ones. Resource and
  // pictograph ids need no clearing, since that call overwrites them.
  chtClearChartIds(chtPresentationDocument(p));
  chtSetSaveMode(chtPresentationDocument(p), 0);
  AssignOtherSaveIds(p);
}

extern "C" void spClearLoadMarks(qxPresentation* p) {
  if (p == nullptr || p->file.pagesOnDemand) return;
  for (qxPage* list : {p->firstSlide, p->firstMaster, p->firstPrintMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) ClearPage(page);
  }
  for (qxMediaResource* first : {p->firstPicture, p->firstMovie, p->firstActor, p->firstSound, p->firstMCIScript}) {
    // With id 0 a resource is left out of any index built later, so a lookup cannot find it by an
    // old number.
    for (qxMediaResource* r = first; r != nullptr; r = r->next) spSetResourceSaveId(r, 0);
  }
  for (qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) {
    g->saveId = 0;
    ClearPage(g->pages[0]);
    ClearPage(g->pages[1]);
  }
  chtClearChartIds(chtPresentationDocument(p));
  chtSetSaveMode(chtPresentationDocument(p), 0);
}

// Each of these lookups builds a complete index for a single answer; code that resolves many ids
// should keep one spSaveIndex. Id 0 and unknown ids give null.
extern "C" qxPage* spFindPageById(qxPresentation* p, LONG id) { return spSaveIndex(p).page(id); }
extern "C" qxPage* spFindMasterById(qxPresentation* p, LONG id) { return spSaveIndex(p).master(id); }
extern "C" qxMarker* spFindMarkerById(qxPresentation* p, LONG id) { return spSaveIndex(p).marker(id); }
extern "C" qxItem* spFindItemById(qxPresentation* p, LONG id) { return spSaveIndex(p).item(id); }
extern "C" qxMediaResource* spFindPictureById(qxPresentation* p, LONG id) { return spSaveIndex(p).picture(id); }
extern "C" qxMediaResource* spFindMovieById(qxPresentation* p, LONG id) { return spSaveIndex(p).movie(id); }
extern "C" qxMediaResource* spFindActorById(qxPresentation* p, LONG id) { return spSaveIndex(p).actor(id); }
extern "C" qxMediaResource* spFindSoundById(qxPresentation* p, LONG id) { return spSaveIndex(p).sound(id); }
extern "C" qxMediaResource* spFindMCIScriptById(qxPresentation* p, LONG id) { return spSaveIndex(p).mciScript(id); }
