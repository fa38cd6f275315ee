// The chart engine behind the chart seam's calls.
#include "chart/chart_service.h"

#include "chart/chart.h"
#include "chart/cht_older.h"
#include "chart/cht_stream.h"
#include "model/model.h"
#include "model/seam.h"
#include "render/chart_rebuild.h"

namespace engine {

namespace {

chtChart* Instance(void* instance) { return static_cast<chtChart*>(instance); }

Seam<ChartService> g_chart;

}  // namespace

LONG ChartService::chtDuplicate(void** out, void* source) {
  if (out == nullptr) return CHT_BAD_ARGUMENT;
  chtChart* copy = nullptr;
  const LONG result = ::chtDuplicate(&copy, Instance(source));
  // Every duplicate belongs to a chart record.
  if (copy != nullptr) chtSetItemOwned(copy, 1);
  *out = copy;
  return result;
}

LONG ChartService::chtSetUserData(qxObject* chart, qxItem* item) {
  auto* record = reinterpret_cast<qxChart*>(chart);
  if (record == nullptr) return CHT_BAD_ARGUMENT;
  // A Macintosh chart read on a group's first member is the group's.
  if (chtAdoptMacChart(item)) return CHT_BAD_ARGUMENT;
  record->item = item;
  if (chtChart* instance = Instance(record->instance)) instance->hostRecord = record;
  return record->instance != nullptr ? CHT_OK : CHT_BAD_ARGUMENT;
}

LONG ChartService::chtGetAttr(void* instance, LONG code, LONG element, void* buffer, LONG size) {
  return ::chtGetAttr(Instance(instance), code, element, buffer, size);
}

LONG ChartService::chtSetAttr(void* instance, LONG code, LONG element, const void* buffer, LONG size) {
  return ::chtSetAttr(Instance(instance), code, element, buffer, size);
}

LONG ChartService::chtCopyFormat(void* source, void* target, LONG flags) {
  return ::chtApplyFormat(Instance(source), Instance(target), flags);
}

LONG ChartService::chtSetScale(void* instance, const LONG* layout) {
  if (layout == nullptr) return CHT_BAD_ARGUMENT;
  const chtBox box{layout[0], layout[1], layout[2], layout[3], layout[4], layout[5]};
  return ::chtSetScale(Instance(instance), &box);
}

LONG ChartService::chtBuild(void* instance, LONG flags) { return ::chtBuild(Instance(instance), flags); }

LONG ChartService::chtDrawItems(void* instance) { return ::chtEmit(Instance(instance)); }

// The object model's rebuilds keep the drawing current: an item on a page of
// a presentation gets its items built; one on no page is only laid out.
LONG ChartService::chtRebuildChartItem(qxItem* item, LONG mode) {
  const bool placed = item != nullptr && item->page != nullptr && item->page->presentation != nullptr;
  return ::chtRebuildChartItem(item, placed ? mode | chart_rebuild::kBuildItems : mode);
}

LONG ChartService::chtConvertMacChart(qxItem* item) { return ::chtConvertMacChartItem(item); }

LONG ChartService::chtLoadChartSet(void* chartSet, const chtStreamOps* stream) {
  return chtLoadChartDocument(static_cast<chtDocument*>(chartSet), stream);
}

// The chart engine reads no spreadsheet or text files of its own.
LONG ChartService::chtImportData(qxPresentation*, LPCSTR, LONG) { return CHT_BAD_ARGUMENT; }

ChartService& chart() { return g_chart.get(); }

void InstallChart(ChartService* service) { g_chart.install(service); }

}  // namespace engine
