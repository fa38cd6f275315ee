// Re-plotting the chart items of a presentation that show a changed chart.
#include "chart/cht_replot.h"

#include "chart/cht_model.h"
#include "model/model.h"
#include "render/chart_rebuild.h"
#include "chart/chart_service.h"

namespace {

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// Rebuilds every chart item of the list (and of the groups inside it) that
// shows the chart; the first failure stops the walk.
LONG ReplotIn(qxItem* first, const chtChart* chart) {
  for (qxItem* item = first; item != nullptr; item = item->next) {
    const BYTE kind = KindOf(item);
    if (kind == item_kind::kChart) {
      const auto* record = reinterpret_cast<const qxChart*>(item->chart);
      if (record != nullptr && record->instance == chart) {
        if (const LONG status = engine::chart().chtRebuildChartItem(item, chart_rebuild::kNotify)) return status;
      }
    }
    if ((kind == item_kind::kGroup || kind == item_kind::kGroup2) && item->groupContents != nullptr) {
      if (const LONG status = ReplotIn(item->groupContents->firstItem, chart)) return status;
    }
  }
  return 0;
}

}  // namespace

extern "C" LONG chtReplotChartsOf(chtChart* chart) {
  const auto* record = chart != nullptr ? static_cast<const qxChart*>(chart->hostRecord) : nullptr;
  const qxItem* item = record != nullptr ? record->item : nullptr;
  const qxPresentation* presentation =
      item != nullptr && item->page != nullptr ? item->page->presentation : nullptr;
  if (presentation == nullptr) return 0;
  for (qxPage* slide = presentation->firstSlide; slide != nullptr; slide = slide->next) {
    if (const LONG status = ReplotIn(slide->firstItem, chart)) return status;
  }
  return 0;
}

extern "C" void chtReplotCallback(chtChart* chart) { chtReplotChartsOf(chart); }
