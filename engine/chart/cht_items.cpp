// The chart engine behind the object model's chart records.
#include "chart/cht_items.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <new>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_element_state.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_host_draw.h"
#include "chart/cht_older.h"
#include "chart/cht_records.h"
#include "chart/cht_stream.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/chart_rebuild.h"
#include "spfileio/spfileio.h"

namespace {

// Ties presentations and chart records to the chart engine. A presentation keeps its chtDocument
// in chartEngine, where chtPrepareChartHost puts it and chtFreeEngine takes it out again; the
// lookups, merges and writes fetch it through DocumentOf. A chart record keeps its chtChart in
// instance, either as a duplicate made for it or as a loaded chart claimed by id and marked
// itemOwned. Such records can outlive their presentation, so chtFreeEngine first takes marked
// charts out of the document, and chtFreeChartData copes with a chart that has no owner.
chtChart* Instance(void* instance) { return static_cast<chtChart*>(instance); }

chtDocument* DocumentOf(const qxPresentation* presentation) { return chtPresentationDocument(presentation); }

// A chart taken by a record becomes the record's: it is freed with it, so a
// second record naming the same id gets none.
void* Claimed(chtChart* chart) {
  if (chart == nullptr || chart->itemOwned) return nullptr;
  chtSetItemOwned(chart, 1);
  return chart;
}

// The show's answer to which elements of a building chart are drawn.
constinit chtElementStateSource g_elementState = [](const qxChart*, LONG) -> LONG { return 0; };

}  // namespace

// Until a source is set, the default answers 0 for every chart and key. The source is called
// without a null check, so it must be callable.
void chtSetElementStateSource(chtElementStateSource source) { g_elementState = source; }
LONG chtElementStateOf(const qxChart* chart, LONG key) { return g_elementState(chart, key); }

chtDocument* chtPresentationDocument(const qxPresentation* presentation) {
  return presentation != nullptr ? static_cast<chtDocument*>(presentation->chartEngine) : nullptr;
}

// Sets chartEngine without looking at its old value, so a direct caller must pass a presentation
// that has no document yet; chtAttachPresentation makes that check.
extern "C" BOOL chtPrepareChartHost(qxPresentation* presentation, HWND) {
  if (presentation == nullptr) return FALSE;
  auto* document = new (std::nothrow) chtDocument;
  if (document == nullptr) return FALSE;
  document->Init();
  chtFillDefaultColors();
  // The default table goes in first and the host's callbacks replace entries in it; in the reverse
  // order the defaults would overwrite them.
  chtInitOperations(&document->operations);
  chtInstallHostOperations(&document->operations);
  // A chart building in a show asks the show which of its elements are drawn.
  document->operations.elementState = [](chtChart* chart, uint32_t, uint32_t key) -> LONG {
    // The engine knows only its chart, so the record is reached through hostRecord, which
    // chtNewChartData sets on its duplicates.
    return chtElementStateOf(static_cast<const qxChart*>(chart->hostRecord), static_cast<LONG>(key));
  };
  presentation->chartEngine = document;
  return TRUE;
}

// A second call for the same presentation keeps the existing document and answers TRUE. A null
// presentation falls through to chtPrepareChartHost, which answers FALSE.
BOOL chtAttachPresentation(qxPresentation* presentation, HWND window, LONG) {
  if (presentation != nullptr && presentation->chartEngine != nullptr) return TRUE;
  return chtPrepareChartHost(presentation, window);
}

void chtFreeEngine(qxPresentation* presentation) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr) return;
  // Charts of records that outlive the presentation (copies held elsewhere)
  // stay with their records until they are freed or rebound.
  for (chtChart* chart = document->charts; chart != nullptr;) {
    // The successor is read before the chart may be taken out of the list, because removal can
    // change the chart's own link.
    chtChart* next = chart->next;
    if (chart->itemOwned) document->RemoveChart(chart, 0);
    chart = next;
  }
  document->Destroy();
  delete document;
  // With the pointer cleared, later calls find no document and a new attach can make a fresh one.
  presentation->chartEngine = nullptr;
}

// Each step runs only while the earlier ones succeeded. A failure frees the half-made record
// through chtFreeChartData, which accepts a record without an instance.
qxObject* chtNewChartData(qxObject* source) {
  auto* chart = static_cast<qxChart*>(objAlloc(type_code::kChart));
  if (chart == nullptr) return nullptr;
  bool ok = chtResetElementStyles(chart) != FALSE;
  if (ok && source != nullptr) ok = engine::chart().chtDuplicate(&chart->instance, source) == CHT_OK;
  if (ok && chart->instance != nullptr) Instance(chart->instance)->hostRecord = chart;
  if (!ok) {
    chtFreeChartData(reinterpret_cast<qxObject*>(chart));
    return nullptr;
  }
  return reinterpret_cast<qxObject*>(chart);
}

void chtFreeChartData(qxObject* chart) {
  auto* record = reinterpret_cast<qxChart*>(chart);
  if (record == nullptr) return;
  if (chtChart* instance = Instance(record->instance)) {
    chtDocument* owner = chtOwner(instance);
    // A chart with an owner is deleted as a data chart first and, if that is refused, as a format
    // chart. It is deleted directly only when it has no owner or both calls refuse it, so that it
    // is not freed twice.
    if (owner == nullptr || (chtDelete(owner, instance) != CHT_OK && chtDeleteFormat(owner, instance) != CHT_OK))
      delete instance;
  }
  chtFreeChartRecord(record);
}

// Does nothing when the record has no instance, the presentation has no document, or the chart
// already belongs to that document.
void chtRebindChart(qxObject* chart, qxPresentation* presentation) {
  auto* record = reinterpret_cast<qxChart*>(chart);
  chtChart* instance = record != nullptr ? Instance(record->instance) : nullptr;
  chtDocument* document = DocumentOf(presentation);
  if (instance == nullptr || document == nullptr || instance->owner == document) return;
  // The chart leaves the old document before it joins the new one, so it is not listed in two
  // documents at once.
  if (instance->owner != nullptr) instance->owner->RemoveChart(instance, 0);
  document->AddChart(instance, 0);
}

BOOL chtHasUnusedChartData(qxPresentation* presentation) {
  chtDocument* document = DocumentOf(presentation);
  return document != nullptr && ::chtHasUnusedDatasheet(document) != 0;
}

void chtDropUnusedChartData(qxPresentation* presentation) {
  if (chtDocument* document = DocumentOf(presentation)) ::chtPurgeUnusedDatasheets(document);
}

// The source's charts, formats and datasheets all move: records moved with
// their pages keep their charts, and those left behind are freed through
// the document that now owns them.
LONG chtMergeChartData(qxPresentation* target, qxPresentation* source) {
  chtDocument* into = DocumentOf(target);
  chtDocument* from = DocumentOf(source);
  // Merging a document into itself is refused along with missing documents, since the source is
  // emptied into the target.
  if (into == nullptr || from == nullptr || into == from) return CHT_BAD_ARGUMENT;
  return ::chtMergeDocuments(into, from);
}

BOOL chtPictographInUse(qxPresentation* presentation, qxPictograph* pictograph) {
  chtDocument* document = DocumentOf(presentation);
  return document != nullptr && pictograph != nullptr &&
         ::chtUsesPictograph(document, objPictographNumber(pictograph)) != 0;
}

LONG chtRelinkPictograph(qxPresentation* presentation, DWORD number, DWORD value, LONG notify) {
  return ::chtReplacePictograph(DocumentOf(presentation), number, value, notify);
}

std::vector<DWORD> chtChartPictographs(qxObject* chart) {
  std::vector<DWORD> numbers;
  auto* record = reinterpret_cast<qxChart*>(chart);
  const chtChart* instance = record != nullptr ? Instance(record->instance) : nullptr;
  if (instance == nullptr) return numbers;
  for (const chtSeries* s = instance->series; s != nullptr; s = s->next) {
    // A pictograph number of 0 means that the series has no link. The search keeps the numbers
    // unique and in the order of first use.
    if (s->pictograph != 0 && std::find(numbers.begin(), numbers.end(), s->pictograph) == numbers.end()) {
      numbers.push_back(s->pictograph);
    }
  }
  return numbers;
}

// The chart is laid out over the rectangle's size in inches at the device's
// resolution and drawn whole; the host's drawing options and values have no
// pass of their own to choose.
LONG chtDraw(HDC dc, const RECT* rect, const void*, LONG, LONG, void* instance) {
  chtChart* chart = Instance(instance);
  if (chart == nullptr || dc == 0 || rect == nullptr) return CHT_BAD_ARGUMENT;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  // The frame is in units of 65536 to the inch: 960 pixels at 96 dots per inch are 10 inches, or
  // 655360 units. A device that reports no usable resolution counts as 96.
  const chtBox frame{0, 0, 0, MulDiv(rect->right - rect->left, 65536, dpiX > 0 ? dpiX : 96),
                     MulDiv(rect->bottom - rect->top, 65536, dpiY > 0 ? dpiY : 96), 0};
  if (const LONG result = ::chtSetScale(chart, &frame); result != CHT_OK) return result;
  const LONG data[4] = {frame.x0, frame.y0, frame.x1, frame.y1};
  // The previous drawing chart is put back after the pass, so a drawing started inside another one
  // does not disturb it. The failure return above comes before the switch and has nothing to
  // restore.
  chtChart* previous = chtSetDrawingChart(chart);
  const LONG result = chtDrawPass(chart, dc, rect, CHT_PASS_FRAME | CHT_PASS_PLOT, data);
  chtSetDrawingChart(previous);
  return result;
}

void* chtTakeChartById(qxPresentation* presentation, LONG id) {
  return Claimed(::chtFindChartById(DocumentOf(presentation), id));
}

void* chtTakeHolderChartById(qxPresentation* presentation, LONG id) {
  return Claimed(::chtFindFormatChartById(DocumentOf(presentation), id));
}

LONG chtReadOlderChart(LONG file, DWORD tag, qxItem* item) {
  if (tag == spTag("GRPC")) return spReadItemChartInfo(file, item);
  if (tag == spTag("GRAF")) return spReadItemMacChart(file, item);
  if (tag == spTag("TBLE")) return spReadItemTableInfo(file, item);
  return spTagPayloadSize(file, tag);
}

LONG chtLoadChartSetData(void* chartSet, LONG* value, const chtStreamOps* stream) {
  uint32_t sheet = 0;
  const LONG result = chtLoadDatasheetStandalone(static_cast<chtDocument*>(chartSet), &sheet, stream);
  // The value is written whether or not the load succeeded, so a caller must go by the returned
  // status.
  if (value != nullptr) *value = static_cast<LONG>(sheet);
  return result;
}

LONG chtWriteChartDocument(LONG file, qxPresentation* presentation) {
  return ::chtWriteChartDocumentRecord(file, DocumentOf(presentation));
}
