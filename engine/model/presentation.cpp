/*
 * Builds a presentation with its defaults and takes it apart again. objNewPresentation makes the
 * owned parts in order of dependence and registers the record only when all of them stand.
 * objFreePresentation first lets outside holders go, then detaches each list before freeing it,
 * and releases the record last. objDisposePresentation ends a running show before that. Both
 * suppress flags of the shared engine state are on while the lists and parts are freed and get
 * their former values back afterwards.
 */
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "links/link_table.h"
#include "model/page_names.h"
#include "model/refs.h"
#include "model/show_link.h"
#include "model/style_formats.h"
#include "model/upcalls.h"
#include "chart/cht_items.h"
#include "text/txengine.h"
#include "text/txobject.h"
#include "startup/colors.h"

namespace {

constexpr qxColor kBlack = {0, 0, 0, 0};
constexpr qxColor kRed = {0xFF, 0, 0, 0};
constexpr qxColor kGreen = {0, 0xFF, 0, 0};
constexpr qxColor kBlue = {0, 0, 0xFF, 0};

void FreePageList(qxPage* page) {
  while (page != nullptr) {
    // The next page is read first, since the record is gone after objFreeSlide.
    qxPage* next = page->next;
    page->presentation = nullptr;
    objFreeSlide(page);
    page = next;
  }
}

void FreeResourceList(qxMediaResource* resource) {
  while (resource != nullptr) {
    qxMediaResource* next = resource->next;
    resource->presentation = nullptr;
    // Each resource is cut from its neighbours before it is freed, so the freeing finds no links
    // to records already gone.
    resource->prev = resource->next = nullptr;
    objFreeResource(resource);
    resource = next;
  }
}

void FreeDataLinks(qxDataLink* link) {
  while (link != nullptr) {
    qxDataLink* next = link->next;
    objFreeDataPair(link->pair);
    bxDisposPtr(link);
    link = next;
  }
}

}  // namespace

qxPresentation* objNewPresentation() {
  auto* p = static_cast<qxPresentation*>(objAlloc(type_code::kPresentation));
  if (p == nullptr) return nullptr;
  std::strcpy(p->name, "Document");
  p->defaultStyle = objNewItemStyle();
  // Each part is made only when the one before it exists, so the test of defaultText covers all
  // four.
  p->layout = p->defaultStyle != nullptr ? reinterpret_cast<qxLayoutRecord*>(objNewBevel()) : nullptr;
  p->textContext = p->layout != nullptr ? txObject(txNewContext()) : nullptr;
  p->defaultText = p->textContext != nullptr ? txObject(txNewInstance(p->textContext)) : nullptr;
  if (p->defaultText == nullptr) {
    txDestroyContext(p->textContext);
    bxDisposPtr(p->layout);
    objFreeItemStyle(p->defaultStyle);
    objFreeRecord(p);
    return nullptr;
  }
  EngState& state = engState();
  p->options16[0] = 0;
  p->options16[1] = 3;
  p->options32[0] = 1;
  p->options32[1] = 3;
  p->options32[2] = 1;
  engRecomputeDefaultPage();
  p->pageSetup = state.defaultPageSetup;
  p->fileFields[0] = -32000;
  p->engineValue = state.presentationValue;
  p->colors[0] = kBlack;
  p->colors[1] = kRed;
  p->colors[2] = kGreen;
  p->colors[3] = kBlue;
  const BYTE optionBytes[4] = {4, 8, 12, 20};
  std::memcpy(p->optionBytes, optionBytes, 4);
  p->optionByte = 3;
  p->scale = state.referenceScale;
  p->scale.resolutionX = state.screenDpiX;
  p->scale.resolutionY = state.screenDpiY;
  clrResolvePresentationColors(p);
  const qxColor& schemeText = engDefaultScheme().colors[0];
  for (LONG style = 1; style <= 10; ++style)
    txSetStyleColor(p->defaultText, style, RGB(schemeText.red, schemeText.green, schemeText.blue), schemeText.link);
  if (!chtAttachPresentation(p, 0, 0)) {
    objFreePresentation(p);
    return nullptr;
  }
  const EngPreferences& prefs = state.preferences;
  const LONG words[4] = {prefs.optionA, prefs.purgeUnusedBeforeSave, prefs.optionB, prefs.optionC};
  // Copies as many bytes as the field has, so it must not grow beyond these four words.
  std::memcpy(p->preferences, words, sizeof p->preferences);
  txResetContext(p->textContext);
  p->webSizes[0] = p->webSizes[1] = 5461;
  p->webOne = 1;
  p->webColor = kBlue;
  p->webOnes[0] = p->webOnes[1] = 1;
  p->changeStamp = -1;
  objNotifyChange(p, nullptr, 32);
  p->scheme = objNewAuxRecord();
  if (p->scheme == nullptr) {
    objFreePresentation(p);
    return nullptr;
  }
  *p->scheme = engDefaultScheme();
  // Registered last: the failure paths above hand objFreePresentation a record that was never
  // registered.
  objRegisterPresentation(p);
  return p;
}

void objFreePresentation(qxPresentation* p) {
  if (p == nullptr) return;
  EngState& state = engState();
  // Previews and lists let go first; then links from other presentations
  // (copied items) and the engine state to records of this one are cleared.
  objNotifyDisposed(p);
  // The recorded action lets go of its items while their pages still stand.
  objUndo().destroyManager(p);
  objForgetPresentation(p);
  if (objRefFixupsOn() && (objLivePresentationCount() > 0 || state.currentPage != nullptr)) {
    RefTargets gone;
    objCollectPresentationRecords(p, gone);
    objDropRefs(gone);
  }
  if (state.fileContext == p) state.fileContext = nullptr;
  // The flags are saved rather than simply cleared at the end, so a caller that already suppresses
  // them keeps doing so.
  const bool changes = state.suppressChanges;
  const bool notices = state.suppressNotices;
  state.suppressChanges = state.suppressNotices = true;

  // The list heads are emptied before any page is freed, so code reached from the freeing finds no
  // pages through the presentation.
  qxPage* slides = std::exchange(p->firstSlide, nullptr);
  p->lastSlide = nullptr;
  qxPage* masters = std::exchange(p->firstMaster, nullptr);
  qxPage* printMasters = std::exchange(p->firstPrintMaster, nullptr);
  qxPictograph* pictographs = std::exchange(p->firstPictograph, nullptr);
  // With the name indexes gone first, no counts are kept up for pages about to be freed.
  p->pageNames.reset();
  p->styleFormats.reset();
  expLinkTableFree(p);
  FreePageList(slides);
  FreePageList(masters);
  FreePageList(printMasters);
  while (pictographs != nullptr) {
    qxPictograph* next = pictographs->next;
    objFreeSlidePair(pictographs);
    pictographs = next;
  }
  // Chart element styles may hold listed pictures: they go before the pictures.
  for (qxChartHead* chart = std::exchange(p->firstChart, nullptr); chart != nullptr;) {
    qxChartHead* next = chart->next;
    chtFreeChartData(reinterpret_cast<qxObject*>(chart));
    chart = next;
  }
  FreeResourceList(std::exchange(p->firstPicture, nullptr));
  FreeDataLinks(std::exchange(p->firstPresentationLink, nullptr));
  FreeDataLinks(std::exchange(p->firstDataLink, nullptr));
  FreeResourceList(std::exchange(p->firstMovie, nullptr));
  FreeResourceList(std::exchange(p->firstActor, nullptr));
  FreeResourceList(std::exchange(p->firstSound, nullptr));
  FreeResourceList(std::exchange(p->firstMCIScript, nullptr));
  objFreeRecord(p->scheme);
  // The default text was made from textContext, so it goes before that context.
  txDestroy(p->defaultText);
  txDestroyContext(p->textContext);
  txDestroyContext(p->secondTextContext);
  bxDisposPtr(p->layout);
  objFreeItemStyle(p->defaultStyle);
  chtFreeEngine(p);
  // Slot 0 is the page setup table, when objPageSetupTable made one.
  for (void* buffer : p->buffers) bxDisposPtr(buffer);
  objFreeRecord(p);

  state.suppressChanges = changes;
  state.suppressNotices = notices;
}

LONG objPenWidth(const qxPresentation* p, LONG index) {
  // The index must lie within the option bytes. With the defaults, index 1 gives 8; a stored 0
  // counts as 1.
  const BYTE size = p->optionBytes[index];
  return size != 0 ? size : 1;
}

LONG objFileTagValue(const qxPresentation* p, DWORD tag, LONG fallback) {
  for (const auto& [t, v] : p->file.tagValues) {
    if (t == tag) return v;
  }
  return fallback;
}

void objSetFileTagValue(qxPresentation* p, DWORD tag, LONG value) {
  auto& values = p->file.tagValues;
  // Replaces the value of a tag already there, so a tag set through here is not entered twice and
  // objFileTagValue, which takes the first match, finds the new value.
  auto found = std::find_if(values.begin(), values.end(), [tag](const auto& v) { return v.first == tag; });
  if (found != values.end()) {
    found->second = value;
  } else {
    values.emplace_back(tag, value);
  }
}

void objDisposePresentation(qxPresentation* p) {
  if (p == nullptr) return;
  // Previews of its objects end their own shows before the show link is ended.
  objNotifyDisposed(p);
  // The exchange clears the pointer before endShow runs, so code called back from it no longer
  // sees the show.
  if (p->show != nullptr) objShowLinkCalls().endShow(std::exchange(p->show, nullptr));
  // objFreePresentation sends the disposed notice again, so it goes out twice on this path.
  objFreePresentation(p);
}
