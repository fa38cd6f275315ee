// The chart engine as the object model reaches it: a chart document per
// presentation and the chart instances of chart records.
#pragma once

#include <platform/types.h>

#include <vector>

#include "model/records.h"

struct chtDocument;
struct chtStreamOps;

// The presentation's chart document; null without a presentation or one.
chtDocument* chtPresentationDocument(const qxPresentation* presentation);

// Gives the presentation its chart engine instance; FALSE on failure.
BOOL chtAttachPresentation(qxPresentation* presentation, HWND window, LONG flags);
void chtFreeEngine(qxPresentation* presentation);
// A chart record (0x0504) with fresh element styles and, for a source
// chart instance, its own duplicate of it; null on failure.
qxObject* chtNewChartData(qxObject* source);
// Frees the chart record, its instance and everything it owns.
void chtFreeChartData(qxObject* chart);
// Moves the record's chart instance into the presentation's chart engine.
void chtRebindChart(qxObject* chart, qxPresentation* presentation);
BOOL chtHasUnusedChartData(qxPresentation* presentation);
void chtDropUnusedChartData(qxPresentation* presentation);
// Moves the source presentation's chart data into the target's chart document.
LONG chtMergeChartData(qxPresentation* target, qxPresentation* source);
BOOL chtPictographInUse(qxPresentation* presentation, qxPictograph* pictograph);
// Every series link of the presentation's charts that names pictograph
// `number` names `value` instead; with `notify` each changed chart
// replots. 0 when some link changed, else 2.
LONG chtRelinkPictograph(qxPresentation* presentation, DWORD number, DWORD value, LONG notify);
// The pictograph numbers the record's chart series use, each once.
std::vector<DWORD> chtChartPictographs(qxObject* chart);
// Draws the chart instance into the device context inside the rectangle.
LONG chtDraw(HDC dc, const RECT* rect, const void* options, LONG first, LONG second, void* instance);
// The chart set reads its "DTSS" data through the stream operations; a chart status.
LONG chtLoadChartSetData(void* chartSet, LONG* value, const chtStreamOps* stream);
// The presentation's whole "GMPM" record; 0 or an engine message.
LONG chtWriteChartDocument(LONG file, qxPresentation* presentation);
// The loaded data chart (chart items) or format chart (chart holders) of
// an id, handed to the caller's record once: a chart that a record holds
// already is not given again. Null for id 0 or no such chart.
void* chtTakeChartById(qxPresentation* presentation, LONG id);
void* chtTakeHolderChartById(qxPresentation* presentation, LONG id);
// Reads an item's older chart description ("GRPC", "GRAF", "TBLE") from
// the open file into the item's chart record; 0 or an engine message.
LONG chtReadOlderChart(LONG file, DWORD tag, qxItem* item);

extern "C" {
// Gives a new presentation its chart document: the default chart colours,
// the chart engine's default host table with the engine's callbacks over
// it. FALSE without a presentation or when the document cannot be made.
BOOL chtPrepareChartHost(qxPresentation* presentation, HWND window);
}
