// Chart records in the presentation file (unit chtfnx04): the numbering of
// charts and datasheets around a save or load, save marks, the chart
// document stream of "GMPM" and the chart record of a chart item. Results
// are chart statuses; chtStatusToEngineError turns one into an engine error.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "chart/cht_model.h"
#include "model/records.h"

extern "C" {

// Ids: charts of each list from 1 in list order, datasheet i gets i + 1.
LONG chtAssignChartIds(chtDocument* document);
LONG chtClearChartIds(chtDocument* document);
// Mode 0 after a load or save, 1 before a partial save: every mark cleared,
// so that only the charts whose records are written get saved; any other
// mode (a whole save) marks everything.
LONG chtSetSaveMode(chtDocument* document, LONG mode);
LONG chtSetAllSaveMarks(chtDocument* document, LONG mark);
// Marks the chart and its datasheet; 2 (after marking the chart) when the
// sheet is missing or not in the document's array.
LONG chtMarkChartUsed(chtChart* chart);
WORD chtGetChartId(const chtChart* chart);
chtChart* chtFindChartById(chtDocument* document, LONG id);
chtChart* chtFindFormatChartById(chtDocument* document, LONG id);
uint32_t chtFindDatasheetById(chtDocument* document, LONG id);
// Records the engine error of a chart status under module 11; 0 stays 0.
LONG chtStatusToEngineError(LONG status);

// The payload of a chart item's chart record (after its tag): its length,
// the chart id, the name, the element styles and texts in the file's order,
// "END ". The record takes its chart's id first; its chart and datasheet are
// marked for saving after. 0 or an engine message.
LONG chtWriteChartRecord(LONG file, qxChart* chart);
// A "GMPM" record: tag, 32-bit length and the chart document stream.
LONG chtWriteChartDocumentRecord(LONG file, chtDocument* document);

}  // extern "C"
