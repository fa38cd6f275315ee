// Datasheet entry points (#318 to #324, #327, #480 to #482): a
// presentation's datasheets listed, named, created, deleted and edited, and
// chart items bound to them.
#include <platform/afx/wnd.h>
#include <qnden50/charts.h>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "model/model.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"

namespace {

// Checks the host's object handles, hands the work to the chart engine and turns its status into
// the host's codes. Api maps 0 to qxOK and shifts other values by 24, so an engine status of 2
// comes back as 26. DocumentOf leads from a presentation to its chart document and RecordOf from
// an item to its chart record; their null results are mostly answered with qxNotFound. Binding or
// editing a sheet may also create what is still lacking: a chart for the item, or a datasheet for
// the chart.
LONG Api(LONG status) { return status == 0 ? qxOK : status + 24; }

// The type is checked before the cast. The result is also null for a presentation whose
// chartEngine isn't set.
chtDocument* DocumentOf(qxObject* presentation) {
  if (presentation == nullptr || TypeOf(presentation) != type_code::kPresentation) return nullptr;
  return static_cast<chtDocument*>(reinterpret_cast<qxPresentation*>(presentation)->chartEngine);
}

// Null means either that the object is no item or that the item has no chart record yet;
// qxSetChartDatasheet tells the two apart with a type check of its own.
qxChart* RecordOf(qxObject* item) {
  if (item == nullptr || !IsItemType(TypeOf(item))) return nullptr;
  return reinterpret_cast<qxChart*>(reinterpret_cast<qxItem*>(item)->chart);
}

}  // namespace

extern "C" LONG qxGetFirstDatasheet(qxObject* presentation, DWORD* sheet) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || sheet == nullptr) return qxNotFound;
  *sheet = chtFirstDatasheet(document);
  // A plain 1, without the shift by 24, marks the end of the list with a sheet of 0. A caller
  // walks on with qxGetNextDatasheet until it gets that 1.
  return *sheet != 0 ? qxOK : 1;
}

extern "C" LONG qxGetNextDatasheet(qxObject* presentation, DWORD sheet, DWORD* next) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || next == nullptr) return qxNotFound;
  *next = chtNextDatasheet(document, sheet);
  return *next != 0 ? qxOK : 1;
}

extern "C" LONG qxGetDatasheetName(DWORD sheet, LPSTR buffer, LONG size) {
  if (sheet == 0 || buffer == nullptr) return qxNotFound;
  return Api(chtGetDatasheetName(sheet, buffer, size));
}

extern "C" LONG qxSetDatasheetName(DWORD sheet, LPCSTR text) {
  if (sheet == 0 || text == nullptr) return qxNotFound;
  chtDatasheetLibrary().SetTitle(sheet, text);
  return qxOK;
}

extern "C" LONG qxCountDatasheetUsers(qxObject* presentation, DWORD sheet, LONG* count) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || count == nullptr) return qxNotFound;
  *count = chtCountDatasheetUsers(document, sheet);
  return qxOK;
}

extern "C" LONG qxGetChartDatasheet(qxObject* item, DWORD* sheet) {
  qxChart* record = RecordOf(item);
  if (record == nullptr || sheet == nullptr) return qxNotFound;
  // Starts at 0 so that the caller's sheet gets a defined value even when the engine fails.
  uint32_t found = 0;
  const LONG status = chtGetChartDatasheet(static_cast<chtChart*>(record->instance), &found);
  *sheet = found;
  return Api(status);
}

extern "C" LONG qxNewChartForDatasheet(qxObject* presentation, DWORD sheet, void** chart) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || chart == nullptr) return qxNotFound;
  chtChart* made = nullptr;
  const LONG status = chtNewChart(document, &made, sheet);
  *chart = made;
  return Api(status);
}

extern "C" LONG qxCreateDatasheet(qxObject* presentation, DWORD* sheet) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || sheet == nullptr) return qxNotFound;
  uint32_t made = 0;
  const LONG status = chtNewDatasheet(document, &made);
  *sheet = made;
  return Api(status);
}

extern "C" LONG qxDeleteDatasheet(qxObject* presentation, DWORD sheet) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || sheet == 0) return qxNotFound;
  return Api(chtDeleteDatasheet(document, sheet));
}

extern "C" LONG qxSetChartDatasheet(qxObject* object, DWORD sheet) {
  if (object == nullptr || !IsItemType(TypeOf(object))) return qxNotFound;
  auto* item = reinterpret_cast<qxItem*>(object);
  qxChart* record = RecordOf(object);
  // An item that already has a chart keeps it, and only the chart's datasheet changes.
  if (record != nullptr && record->instance != nullptr)
    return Api(chtSetChartDatasheet(sheet, static_cast<chtChart*>(record->instance)));
  // A new chart item's record holds no chart yet: it gets one as an item without a record does.
  qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  chtDocument* document = p != nullptr ? static_cast<chtDocument*>(p->chartEngine) : nullptr;
  chtChart* chart = nullptr;
  if (document == nullptr || chtNewChart(document, &chart, sheet) != CHT_OK) return 1;
  qxObject* made = chtNewChartData(reinterpret_cast<qxObject*>(chart));
  // The record holds a duplicate of the chart made for it.
  chtDelete(document, chart);
  if (made == nullptr) return 1;
  // The old record is freed only once the new one exists, so a failure above leaves the item as it
  // was.
  if (record != nullptr) chtFreeChartData(reinterpret_cast<qxObject*>(record));
  item->chart = made;
  // The new record is tied to its item before the rebuild is asked for. The rebuild's status isn't
  // passed on.
  engine::chart().chtSetUserData(item->chart, item);
  engine::chart().chtRebuildChartItem(item, 0);
  return qxOK;
}

extern "C" LONG qxEditDatasheet(qxObject* presentation, qxObject* item, DWORD sheet, CWnd* owner, LONG editOnly,
                                LONG* changed) {
  chtDocument* document = DocumentOf(presentation);
  if (document == nullptr || owner == nullptr || (sheet == 0 && item == nullptr)) return qxNotFound;
  chtChart* chart = nullptr;
  if (item != nullptr) {
    qxChart* record = RecordOf(item);
    if (record == nullptr) return qxNotFound;
    chart = static_cast<chtChart*>(record->instance);
    // A sheet of 0 asks for the item's own datasheet; if that is 0 too, a new one is created
    // below.
    if (sheet == 0) {
      if (const LONG status = qxGetChartDatasheet(item, &sheet)) return status;
    }
  }
  // Cleared ahead of the steps that can fail, so an engine error reports no change; the qxNotFound
  // returns above leave it untouched.
  if (changed != nullptr) *changed = 0;
  if (sheet == 0) {
    uint32_t made = 0;
    // The same code Api would give for an engine status of 2, whatever the real status was.
    if (chtNewDatasheet(document, &made) != CHT_OK) return 2 + 24;
    sheet = made;
    // The chart names its new sheet before the editor opens, since chtEditDatasheet is given both.
    if (chart != nullptr) chart->datasheet = sheet;
  }
  LONG accepted = 0;
  const LONG status = chtEditDatasheet(document, sheet, owner->GetSafeHwnd(), chart, editOnly, &accepted);
  if (status != CHT_OK) return Api(status);
  if (changed != nullptr) *changed = accepted;
  return qxOK;
}
