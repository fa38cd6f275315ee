// The chart engine as the object model's chart service: a chart document
// per presentation and the chart instances of chart records.
#pragma once

#include "services/services.h"

class ChartEngineService : public engine::ChartService {
 public:
  BOOL chtAttachPresentation(qxPresentation* presentation, HWND window, LONG flags) override;
  void chtFreeEngine(qxPresentation* presentation) override;
  qxObject* chtNewChartData(qxObject* source) override;
  LONG chtDuplicate(void** out, void* source) override;
  LONG chtSetUserData(qxObject* chart, qxItem* item) override;
  void chtFreeChartData(qxObject* chart) override;
  void chtRebindChart(qxObject* chart, qxPresentation* presentation) override;
  BOOL chtHasUnusedChartData(qxPresentation* presentation) override;
  void chtDropUnusedChartData(qxPresentation* presentation) override;
  LONG chtMergeChartData(qxPresentation* target, qxPresentation* source) override;
  BOOL chtPictographInUse(qxPresentation* presentation, qxPictograph* pictograph) override;
  LONG chtRelinkPictograph(qxPresentation* presentation, DWORD number, DWORD value, LONG notify) override;
  std::vector<DWORD> chtChartPictographs(qxObject* chart) override;
  LONG chtGetAttr(void* instance, LONG code, LONG element, void* buffer, LONG size) override;
  LONG chtSetAttr(void* instance, LONG code, LONG element, const void* buffer, LONG size) override;
  LONG chtCopyFormat(void* source, void* target, LONG flags) override;
  LONG chtDraw(HDC dc, const RECT* rect, const void* options, LONG first, LONG second, void* instance) override;
  LONG chtRebuildChartItem(qxItem* item, LONG mode) override;
  LONG chtSetScale(void* instance, const LONG* layout) override;
  LONG chtBuild(void* instance, LONG flags) override;
  LONG chtDrawItems(void* instance) override;
  qxItem* chtBuildSymbolItems(const chtPrimitive* primitive, LONG originX, LONG originY, LONG halfWidth) override;
  LONG chtConvertMacChart(qxItem* item) override;
  LONG chtLoadChartSet(void* chartSet, const chtStreamOps* stream) override;
  LONG chtLoadChartSetData(void* chartSet, LONG* value, const chtStreamOps* stream) override;
  LONG chtSaveChartSet(void* chartSet, const chtStreamOps* stream) override;
  LONG chtWriteChartRecord(LONG file, qxObject* chart) override;
  LONG chtWriteChartDocument(LONG file, qxPresentation* presentation) override;
  LONG chtAssignChartIds(qxPresentation* presentation) override;
  LONG chtClearChartIds(qxPresentation* presentation) override;
  LONG chtSetSaveMode(qxPresentation* presentation, LONG mode) override;
  void* chtFindChartById(qxPresentation* presentation, LONG id) override;
  void* chtFindHolderChartById(qxPresentation* presentation, LONG id) override;
  LONG chtConvertChartLayout(qxItem* item) override;
  LONG chtConvertChartBlock(qxItem* item) override;
  LONG chtReadOlderChart(LONG file, DWORD tag, qxItem* item) override;
  LONG chtReadTopChartRecord(LONG file, DWORD tag, qxPresentation* presentation) override;
};

// The one service the engine installs at start-up.
ChartEngineService& chtEngineService();

extern "C" {
// Gives a new presentation its chart document: the default chart colours,
// the chart engine's default host table with the engine's callbacks over
// it. FALSE without a presentation or when the document cannot be made.
BOOL chtPrepareChartHost(qxPresentation* presentation, HWND window);
}
