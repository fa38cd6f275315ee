// The load procedure: the common core that reads a file's records into a
// target, the top-level reader that dispatches them and merges masters,
// and the load entries.
#include <platform/user.h>
#include <qndul50/memory.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "errors/error_report.h"
#include "errors/message_box.h"
#include "loader/flburst.h"
#include "model/engine_state.h"
#include "model/alloc.h"
#include "model/lookups.h"
#include "model/model.h"
#include "render/cursors.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "chart/cht_items.h"
#include "chart/cht_older.h"
#include "spfile/save_index.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"
#include "spload/readers.h"
#include "spload/resource_readers.h"

spLoadOptions& spOptions() {
  static spLoadOptions options;
  return options;
}

namespace {

qxPresentation* Target() { return spLoad().context->presentation; }

// Every media resource of the presentation, list by list.
std::vector<qxMediaResource*> LoadedResourcesOf(const qxPresentation* p) {
  std::vector<qxMediaResource*> out;
  for (qxMediaResource* list : {p->firstPicture, p->firstMovie, p->firstActor, p->firstSound, p->firstMCIScript})
    for (qxMediaResource* r = list; r != nullptr; r = r->next) out.push_back(r);
  return out;
}

qxPage* CurrentPage() {
  qxObject* current = spLoad().context->current;
  return current != nullptr && IsPageType(TypeOf(current)) ? reinterpret_cast<qxPage*>(current) : nullptr;
}

void CollectItems(qxPage* page, std::vector<qxItem*>& out) {
  for (qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    out.push_back(item);
    CollectItems(item->groupContents, out);
  }
}

// Whether to use the target's master of the same name: always with the
// quiet option, else the user's answer to string 352.
bool UseExistingMaster(const qxPage* page) {
  if (spOptions().quiet) return true;
  CHAR text[512] = {};
  std::snprintf(text, sizeof(text), engString(352).c_str(), page->name);
  return engMessageBox(engCurrentWindow(), text, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES;
}

// A numbered name ("name N", 1, 2, ...) that no page of the list has.
void NumberName(qxPresentation* p, qxPage* page) {
  CHAR base[32] = {};
  std::memcpy(base, page->name, sizeof(base) - 1);
  for (LONG n = 1; n < 100000; ++n) {
    CHAR name[32] = {};
    objMakeNumberedName(name, base, n);
    bool taken = false;
    for (qxPage* other = *objPageListHead(p, TypeOf(page)); other != nullptr && !taken; other = other->next) {
      taken = std::strcmp(other->name, name) == 0;
    }
    if (!taken) {
      std::memcpy(page->name, name, sizeof(name));
      return;
    }
  }
}

LONG FinishMaster(qxPage* page, DWORD tag) {
  qxPresentation* p = Target();
  spLoadState& load = spLoad();
  page->type = tag == spTag("SLMS") ? type_code::kMaster : type_code::kPrintMaster;
  if (p->file.keepStoredResolution && !spCurrentFile().olderFileRead && load.kind == load_kind::kNone &&
      load.haveFileScale &&
      (load.fileScale.resolutionX != p->scale.resolutionX || load.fileScale.resolutionY != p->scale.resolutionY)) {
    objRescaleSlideItems(page, gfxUnmatchedScale(), &load.fileScale, TRUE, FALSE);
    if (gfxScaleState().force) objRescaleSlideItems(page, nullptr, nullptr, FALSE, FALSE);
    spConvertPageTextSizes(page, load.fileScale.resolutionY, p->scale.resolutionY);
  }
  page->presentation = p;
  qxPage* same = page->type == type_code::kMaster ? objFindMasterByName(page, page->name)
                                                   : objFindPrintMasterByName(page, page->name);
  if (same != nullptr && same != page) {
    if (UseExistingMaster(page)) {
      same->file.saveId = page->file.saveId;
      std::vector<qxItem*> mine, theirs;
      CollectItems(same, mine);
      CollectItems(page, theirs);
      for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        mine[i]->file.saveId = theirs[i]->file.saveId;
        mine[i]->file.itemRefIds[0] = theirs[i]->file.itemRefIds[0];
      }
      page->presentation = nullptr;
      objFreeSlide(page);
      return 0;
    }
    NumberName(p, page);
  }
  spLoad().context->current = reinterpret_cast<qxObject*>(page);
  objLinkPage(p, page, kInsertLast, nullptr);
  return 0;
}

LONG ReadTopPage(LONG file, DWORD tag) {
  qxPresentation* p = Target();
  spLoadState& load = spLoad();
  engState().fileContext = p;
  qxPage* page = objNewSlide();
  if (page == nullptr) return SPF_FAIL(engine_message::kNoMemory);
  const bool onDemand = p->file.onDemandPaging && !spCurrentFile().olderFileRead &&
                        (tag == spTag("SLSL") || tag == spTag("SLMS"));
  if (onDemand) {
    p->file.pagesOnDemand = TRUE;
    LONG position = 0;
    spGetPos(file, &position);
    page->file.mediaPosition = position;
    page->file.mediaFlags = kPageContentsDeferred;
  }
  load.soundPage = page;
  const LONG r = spReadPageRecord(file, tag, &page);
  load.soundPage = nullptr;
  if (r != 0) objFreeSlide(page);
  if (r != 0 || page == nullptr) return r;
  if (tag == spTag("SLMS") || tag == spTag("SLHM")) return FinishMaster(page, tag);
  load.context->current = reinterpret_cast<qxObject*>(page);
  objLinkPage(p, page, kInsertLast, nullptr);
  return 0;
}

LONG ReadTopItem(LONG file, DWORD tag) {
  qxPresentation* p = Target();
  qxPage* page = CurrentPage();
  if (page == nullptr) {
    engState().fileContext = p;
    page = objNewSlide();
    if (page == nullptr) return SPF_FAIL(engine_message::kNoMemory);
    objLinkPage(p, page, kInsertLast, nullptr);
    spLoad().context->current = reinterpret_cast<qxObject*>(page);
  }
  qxItem* item = objNewItem(page);
  if (item == nullptr) return SPF_FAIL(engine_message::kNoMemory);
  const LONG r = spFamilyOf(tag) == spFamily("SN") ? spReadSoundItem(file, &item) : spReadItemRecord(file, &item);
  if (r == 0 && item != nullptr) objInsertItem(page, item);
  if (r != 0) objFreeItem(item);
  return r;
}

spResourceLoad ResourceLoad() { return {Target(), spLoad().flags}; }

// A movie, actor or sound equal to one of the target's gives that one its
// save id and goes; any other resource joins the target's list.
template <class Resource>
LONG MergeResource(Resource* resource) {
  if (resource == nullptr) return 0;
  qxPresentation* p = Target();
  auto* head = reinterpret_cast<qxMediaResource*>(resource);
  const DWORD type = TypeOf(resource);
  if (type == type_code::kMovie || type == type_code::kActor || type == type_code::kSound) {
    head->presentation = p;
    if (qxMediaResource* same = objFindSameResource(head)) {
      spSetResourceSaveId(same, spResourceSaveId(head));
      head->presentation = nullptr;
      objFreeResource(head);
      return 0;
    }
  }
  objAddResource(p, head);
  return 0;
}

template <class Resource>
LONG ReadResource(LONG (*reader)(const spResourceLoad*, Resource**)) {
  const spResourceLoad load = ResourceLoad();
  Resource* resource = nullptr;
  const LONG r = reader(&load, &resource);
  if (r != 0) return r;
  return MergeResource(resource);
}

LONG ReadDataLink() {
  const spResourceLoad load = ResourceLoad();
  qxDataPair* pair = nullptr;
  qxDataLink* link = nullptr;
  const LONG r = spReadFillData(&load, &pair, &link);
  if (r == 0 && link != nullptr) {
    objAddPresentationLink(link, Target());
    if (pair != nullptr && !objAddDataLink(Target(), pair)) {
      objFreeDataPair(pair);
      return SPF_FAIL(engine_message::kNoMemory);
    }
  } else {
    objFreeDataLink(link);
  }
  objFreeDataPair(pair);
  return r;
}

LONG ReadChartHolder(LONG file) {
  qxObject* holder = nullptr;
  const LONG r = spReadChartStyleSet(file, &holder);
  if (r == 0 && objAttachClient(reinterpret_cast<qxChart*>(holder), Target())) return 0;
  chtFreeChartData(holder);
  return r;
}

LONG Dispatch(LONG file, DWORD tag) {
  qxPresentation* p = Target();
  const WORD family = spFamilyOf(tag);
  if (family == spFamily("DC")) return spReadPresentationRecord(file, tag, p);
  if (family == spFamily("KT")) return spReadHeaderRecord(file, tag);
  if (family == spFamily("SL")) return ReadTopPage(file, tag);
  if (family == spFamily("IT") || family == spFamily("SN")) return ReadTopItem(file, tag);
  if (family == spFamily("CU")) {
    qxPictograph* pair = nullptr;
    const LONG r = spReadPictograph(file, &pair);
    if (r == 0 && pair != nullptr) objAddSlidePair(p, pair);
    return r;
  }
  if (family == spFamily("AH")) return ReadResource(spReadActor);
  if (family == spFamily("QH")) return ReadResource(spReadMovie);
  if (family == spFamily("SS")) return ReadResource(spReadSound);
  if (family == spFamily("PH")) return ReadResource(spReadPicture);
  if (family == spFamily("MC")) return ReadResource(spReadMCIScript);
  if (family == spFamily("GH")) return ReadDataLink();
  if (family == spFamily("GF")) return ReadChartHolder(file);
  if (family == spFamily("GR")) return spReadDocumentChartInfo(file, tag, p);
  if (family == spFamily("GM") || tag == spTag("DTSS")) {
    const spResourceLoad load = ResourceLoad();
    return spReadChartBlock(&load, tag);
  }
  if (tag == spTag("CSCS")) return spReadColorScheme(file, &spLoad().context->scheme);
  if (tag == spTag("DIST")) return spReadDocumentInfo(file, p);
  return spTagPayloadSize(file, tag);
}

LONG ReadTopLevel(LONG file) {
  spLoadState& load = spLoad();
  if (load.context == nullptr || load.context->presentation == nullptr) return SPF_FAIL(engine_message::kUnspecified);
  spPushErrorObject(-1, nullptr);
  load.kind = load_kind::kNone;
  spCurrentFile().formatVersion = kSpOlderFormatVersion;
  LONG r = 0;
  for (;;) {
    DWORD tag = 0;
    r = spReadTag(file, &tag);
    if (r != 0 || tag == kSpEndTag) break;
    load.soundPage = nullptr;
    if ((r = Dispatch(file, tag)) != 0) break;
  }
  spPopErrorObject();
  return r;
}

}  // namespace

extern "C" LONG spLoadRecords(spLoadContext* context, LONG file, qxPresentation* presentation, qxObject* current) {
  if (context == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  objFreeRecord(std::exchange(context->scheme, nullptr));
  if (presentation == nullptr && current != nullptr && IsPageType(TypeOf(current))) {
    presentation = reinterpret_cast<qxPage*>(current)->presentation;
  }
  if (presentation == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  context->presentation = presentation;
  context->current = current;
  spFileSession session(spFileSession::Kind::Load, file);
  spLoadState& load = spLoad();
  load = {};
  load.context = context;
  load.loading = TRUE;
  EngState& engine = engState();
  qxPresentation* const fileContext = std::exchange(engine.fileContext, presentation);
  spClearLoadMarks(presentation);
  const LONG r = ReadTopLevel(file);
  spSettleShowSwitches(presentation);
  if (r == 0 && current == nullptr) presentation->file.olderFormatRead = session.state().formatVersion < kSpFormatVersion;
  engine.fileContext = fileContext;
  load = {};
  return r;
}

extern "C" LONG spLoadPresentationFile(LONG file, LPCSTR path, LPCSTR description, DWORD mainTag,
                                       qxPresentation** out) {
  if (out != nullptr) *out = nullptr;
  gfxBeginWaitCursor();
  engSetError(0, 0);
  qxPresentation* p = objNewPresentation();
  LONG r = p == nullptr ? SPF_FAIL(engine_message::kNoMemory) : 0;
  if (r == 0) {
    p->file.path = path != nullptr ? path : "";
    p->file.description = description != nullptr ? description : "";
    if (p->file.media.fileAlias == 0)
      flbSetMediaLocation(&p->file.media, p, nullptr, media_kind::kPresentation, file, 0, FALSE);
    spLoadContext context;
    r = spLoadRecords(&context, file, p, nullptr);
    if (r == 0 && p->firstSlide == nullptr && mainTag != spTag("DCMS")) r = SPF_FAIL(engine_message::kDataMissing);
    if (r != 0) {
      objDisposePresentation(std::exchange(p, nullptr));
    } else {
      spFixupLoaded(p, nullptr);
    }
  }
  if (out != nullptr) *out = p;
  gfxEndWaitCursor();
  // A file for the packaged player is refused by the caller with its own message.
  if (r != engine_message::kCannotReplace) spReportError(r, FALSE);
  return r;
}

extern "C" LONG spLoadPages(LONG file, qxPresentation* target, qxPage** first) {
  if (first != nullptr) *first = nullptr;
  if (target == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  qxPage* lasts[3] = {};
  qxPage** heads[3] = {&target->firstSlide, &target->firstMaster, &target->firstPrintMaster};
  for (int i = 0; i < 3; ++i) {
    for (qxPage* page = *heads[i]; page != nullptr; page = page->next) lasts[i] = page;
  }
  spLoadContext context;
  if (LONG r = spLoadRecords(&context, file, target, nullptr)) return r;
  for (int i = 0; i < 3; ++i) {
    qxPage* added = lasts[i] != nullptr ? lasts[i]->next : *heads[i];
    if (added == nullptr) continue;
    for (qxPage* page = added; page != nullptr; page = page->next) spFixupLoaded(target, page);
    if (first != nullptr) *first = added;
    return 0;
  }
  return SPF_FAIL(engine_message::kDataMissing);
}

// The page's items are set aside while the file is read into the empty
// list, and put back in front of the new ones.
extern "C" LONG spLoadItemsFromStream(LONG file, qxPage* page, qxItem** first) {
  if (first != nullptr) *first = nullptr;
  if (page == nullptr || page->presentation == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  qxItem* oldFirst = std::exchange(page->firstItem, nullptr);
  qxItem* oldLast = std::exchange(page->lastItem, nullptr);
  spLoadContext context;
  LONG r = spLoadRecords(&context, file, page->presentation, reinterpret_cast<qxObject*>(page));
  if (r == 0 && page->firstItem == nullptr) r = SPF_FAIL(engine_message::kDataMissing);
  if (r != 0) {
    // The page gets its own items back before the new ones go, so that no walk meets them.
    qxItem* added = page->firstItem;
    page->firstItem = oldFirst;
    page->lastItem = oldLast;
    while (added != nullptr) {
      qxItem* next = added->next;
      added->prev = added->next = nullptr;
      objFreeItem(added);
      added = next;
    }
    return r;
  }
  spFixupLoaded(page->presentation, page);
  qxItem* added = page->firstItem;
  if (oldLast != nullptr) {
    oldLast->next = added;
    added->prev = oldLast;
    page->firstItem = oldFirst;
  }
  if (first != nullptr) *first = added;
  return 0;
}

extern "C" LONG spLoadPictographs(LONG file, qxPresentation* target, qxPictograph** first) {
  if (first != nullptr) *first = nullptr;
  if (target == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  qxPictograph* last = nullptr;
  for (qxPictograph* g = target->firstPictograph; g != nullptr; g = g->next) last = g;
  const std::vector<qxMediaResource*> resources = LoadedResourcesOf(target);
  spLoadContext context;
  LONG r = spLoadRecords(&context, file, target, nullptr);
  qxPictograph* added = last != nullptr ? last->next : target->firstPictograph;
  // A damaged pictograph the user skipped leaves the file without one.
  if (r == 0 && added == nullptr) r = SPF_FAIL(engine_message::kDataMissing);
  if (r != 0) {
    // A file cut short or damaged adds nothing: neither the pictographs read
    // before the fault nor the pictures that came with them.
    while ((added = last != nullptr ? last->next : target->firstPictograph) != nullptr) {
      qxDeleteObject(reinterpret_cast<qxObject*>(target), reinterpret_cast<qxObject*>(added));
    }
    for (qxMediaResource* resource : LoadedResourcesOf(target)) {
      if (std::find(resources.begin(), resources.end(), resource) == resources.end())
        qxDeleteObject(reinterpret_cast<qxObject*>(target), reinterpret_cast<qxObject*>(resource));
    }
    return r;
  }
  spFixupLoaded(target, nullptr);
  for (qxPictograph* g = added; g != nullptr; g = g->next) g->presentation = target;
  if (first != nullptr) *first = added;
  return 0;
}

// The chart formats a file adds to the target's list; the first of them.
extern "C" LONG spLoadChartHolders(LONG file, qxPresentation* target, qxObject** first) {
  if (first != nullptr) *first = nullptr;
  if (target == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  qxChartHead* last = nullptr;
  for (qxChartHead* chart = target->firstChart; chart != nullptr; chart = chart->next) last = chart;
  spLoadContext context;
  if (LONG r = spLoadRecords(&context, file, target, nullptr)) return r;
  qxChartHead* added = last != nullptr ? last->next : target->firstChart;
  if (added == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  spFixupLoaded(target, nullptr);
  if (first != nullptr) *first = reinterpret_cast<qxObject*>(added);
  return 0;
}

// A file that ends after its scheme was read still gives the scheme.
extern "C" LONG spLoadColorScheme(LONG file, qxPresentation* target, qxColorScheme** scheme) {
  if (scheme != nullptr) *scheme = nullptr;
  if (target == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  spLoadContext context;
  LONG r = spLoadRecords(&context, file, target, nullptr);
  if (r == engine_message::kReadFailed && context.scheme != nullptr) {
    engSetError(0, 0);
    r = 0;
  }
  if (r == 0 && context.scheme == nullptr) r = SPF_FAIL(engine_message::kDataMissing);
  // A scheme read before a later failure is nobody's: it goes.
  if (r != 0 || scheme == nullptr) {
    if (context.scheme != nullptr) objFreeRecord(std::exchange(context.scheme, nullptr));
    return r;
  }
  *scheme = std::exchange(context.scheme, nullptr);
  return 0;
}

extern "C" LONG spLoadPictureRecords(LONG file, qxPresentation* target, qxMediaResource** first) {
  if (first != nullptr) *first = nullptr;
  if (target == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  qxMediaResource* last = nullptr;
  for (qxMediaResource* r = target->firstPicture; r != nullptr; r = r->next) last = r;
  spLoadContext context;
  if (LONG r = spLoadRecords(&context, file, target, nullptr)) return r;
  qxMediaResource* added = last != nullptr ? last->next : target->firstPicture;
  if (added == nullptr) return SPF_FAIL(engine_message::kDataMissing);
  if (first != nullptr) *first = added;
  return 0;
}
