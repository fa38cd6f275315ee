// The fix-up after a load: references read as save ids become links.
#include <qndul50/memory.h>

#include "progress/progress.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"
#include "chart/cht_older.h"
#include "spfile/save_index.h"
#include "spfile/spfile.h"

namespace {

bool IsSoundItem(const qxItem* item) { return (item->type & 0xFF) == item_kind::kSound; }

class Fixup {
 public:
  explicit Fixup(qxPresentation* p) : p_(p), index_(p) {}

  // Whether the walk bound anything: a link made from a save id, a data
  // pair listed, a chart record or pictograph relinked.
  bool bound() const { return bound_; }

  void style(qxItemStyle* style) {
    if (style == nullptr) return;
    if (style->dataPair != nullptr || style->dataLinkId != 0 || style->pictureId > 0) bound_ = true;
    if (style->dataPair != nullptr) {
      if (objFindDataLink(style->dataPair, p_) == nullptr) objAddDataLink(p_, style->dataPair);
    } else if (style->dataLinkId != 0) {
      if (qxDataLink* link = index_.dataLink(style->dataLinkId); link != nullptr && link->pair != nullptr) {
        style->dataPair = objCopyDataPair(link->pair);
      }
      style->dataLinkId = 0;
    }
    if (style->pictureId > 0) {
      if (qxMediaResource* picture = index_.picture(style->pictureId)) style->picture = picture;
      style->pictureId = 0;
    }
  }

  void pictographs() {
    for (qxPictograph* g = p_->firstPictograph; g != nullptr; g = g->next) {
      bound_ = true;
      page(g->pages[0]);
      page(g->pages[1]);
      if (g->saveId != 0) chtRelinkPictograph(p_, static_cast<DWORD>(g->saveId), objPictographNumber(g), 1);
    }
  }

  void page(qxPage* page) {
    if (page == nullptr) return;
    this->page(page->notes);
    item(page->background);
    qxPageFile& f = page->file;
    if ((f.continuationId != 0 && f.continuationId != -1) || f.masterId != 0) bound_ = true;
    if (f.continuationId != 0 && f.continuationId != -1) {
      page->target = page->targetIsMarker != 0 ? static_cast<void*>(index_.marker(f.continuationId))
                                               : static_cast<void*>(index_.page(f.continuationId));
    }
    f.continuationId = 0;
    if (f.masterId != 0) {
      qxPage* master = index_.master(f.masterId);
      page->master = master != page ? master : nullptr;
      f.masterId = 0;
    }
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) this->item(item);
    objLayoutSoundIcons(page);
  }

  void item(qxItem* item) {
    if (item == nullptr) return;
    style(item->style);
    page(item->groupContents);
    chartRecord(item);
    qxItemFile& f = item->file;
    if ((f.itemRefIds[0] | f.itemRefIds[1] | f.movieId | f.actorId | f.mciScriptId | f.soundId) == 0) {
      interaction(item->interaction);
      ranges(item);
      return;
    }
    bound_ = true;
    if (f.itemRefIds[0] != 0) {
      qxItem* other = index_.item(f.itemRefIds[0]);
      item->masterItem = other != item ? other : nullptr;
    }
    if (f.itemRefIds[1] != 0) {
      qxItem* other = index_.item(f.itemRefIds[1]);
      item->linkedItem = other != item ? other : nullptr;
    }
    if (f.movieId != 0) item->movie = index_.movie(f.movieId);
    if (f.actorId != 0) item->actor = index_.actor(f.actorId);
    if (f.mciScriptId != 0) item->mciScript = index_.mciScript(f.mciScriptId);
    if (f.soundId != 0) item->sound = index_.sound(f.soundId);
    f.itemRefIds[0] = f.itemRefIds[1] = f.movieId = f.actorId = f.mciScriptId = f.soundId = 0;
    interaction(item->interaction);
    ranges(item);
  }

  // The interactions of the item's text ranges.
  void ranges(qxItem* item) {
    if (item->text == nullptr || item->text->ranges == nullptr) return;
    auto* ranges = static_cast<arrArray*>(item->text->ranges);
    for (LONG i = 0; i < ranges->count; ++i) {
      qxInteraction* e = nullptr;
      if (arrElem(ranges, i, &e)) interaction(e);
    }
  }

  // Descriptions of earlier versions become charts (a failed conversion
  // keeps the description and the item's drawing); a loaded id binds the
  // record to its data chart, whose item the record's styles then draw.
  void chartRecord(qxItem* item) {
    if (item->chart == nullptr) return;
    bound_ = true;
    if (auto* chart = reinterpret_cast<qxChart*>(item->chart); chart != nullptr && chart->older[older_chart::kGrpc]) {
      chtConvertGrpcItem(item);
    }
    if (auto* chart = reinterpret_cast<qxChart*>(item->chart); chart != nullptr && chart->older[older_chart::kTable]) {
      chtConvertTableItem(item);
    }
    auto* chart = reinterpret_cast<qxChart*>(item->chart);
    if (chart == nullptr) return;
    if (chart->id != 0) {
      if (chart->instance == nullptr) chart->instance = chtTakeChartById(p_, chart->id);
      chart->id = 0;
    }
    if (engine::chart().chtSetUserData(item->chart, item) != 0) return;
    for (qxItemStyle* s : chart->styles) style(s);
    engine::chart().chtRebuildChartItem(item, 0);
  }

  void chartHolders() {
    for (qxChartHead* head = p_->firstChart; head != nullptr; head = head->next) {
      bound_ = true;
      head->presentation = p_;
      auto* holder = reinterpret_cast<qxChart*>(head);
      if (holder->id == 0) continue;
      if (holder->instance == nullptr) holder->instance = chtTakeHolderChartById(p_, holder->id);
      holder->id = 0;
    }
  }

  void interaction(qxInteraction* e) {
    if (e == nullptr) return;
    qxInteractionFile& f = e->file;
    if ((f.markerId | f.pageId | f.page2Id | f.targetItemId | f.soundItemId | f.pictureId) == 0) return;
    bound_ = true;
    if (f.markerId != 0) e->markerTarget = index_.marker(f.markerId);
    if (f.pageId != 0) e->pageTargets[0] = index_.page(f.pageId);
    if (f.page2Id != 0) e->pageTargets[1] = index_.page(f.page2Id);
    // A sound item named as the target plays for the interaction instead.
    if (qxItem* target = index_.item(f.targetItemId)) {
      (IsSoundItem(target) ? e->soundItem : e->itemTargets[0]) = target;
    }
    if (qxItem* sound = index_.item(f.soundItemId); sound != nullptr && IsSoundItem(sound)) {
      if (!objRecordInUse(sound) && f.hs != 0) sound->style->mode = 0;
      e->soundItem = sound;
    }
    f.markerId = f.pageId = f.page2Id = f.targetItemId = f.soundItemId = f.pictureId = 0;
  }

 private:
  qxPresentation* p_;
  spSaveIndex index_;
  bool bound_ = false;
};

}  // namespace

extern "C" BOOL spFixupPresentation(qxPresentation* p) {
  if (p == nullptr) return FALSE;
  Fixup fix(p);
  if (p->defaultStyle != nullptr) p->defaultStyle->dataLinkId = 0;
  fix.style(p->defaultStyle);
  fix.pictographs();
  LONG count = 0;
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    engProgressUpdate(++count, 1, nullptr);
    fix.page(page);
  }
  for (qxPage* page = p->firstMaster; page != nullptr; page = page->next) {
    engProgressUpdate(++count, 1, nullptr);
    page->file.masterId = 0;
    fix.page(page);
  }
  for (qxPage* page = p->firstPrintMaster; page != nullptr; page = page->next) {
    page->file.masterId = 0;
    fix.page(page);
  }
  fix.chartHolders();
  return fix.bound() ? TRUE : FALSE;
}

extern "C" void spFixupPageWithMaster(qxPresentation* p, qxPage* page) {
  if (p == nullptr || page == nullptr) return;
  Fixup fix(p);
  fix.pictographs();
  const LONG masterId = page->file.masterId;
  fix.page(page);
  if (masterId != 0 && page->master != nullptr) fix.page(page->master);
  fix.chartHolders();
}
