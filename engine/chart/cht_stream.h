// The chart document stream: the payload of a presentation's "GMPM" record
// (every marked data chart, format chart and datasheet) and of an older
// file's "DTSS" record (one datasheet). Values are written in the writer's
// little-endian order; a reader settles the order on the first marker.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "chart/cht_model.h"
#include "chart/chart_service.h"

extern "C" {

LONG chtLoadChartDocument(chtDocument* document, const chtStreamOps* stream);
LONG chtSaveChartDocument(chtDocument* document, const chtStreamOps* stream);
LONG chtLoadDatasheetStandalone(chtDocument* document, uint32_t* outSheet, const chtStreamOps* stream);

}  // extern "C"

// Stream operations over a utility stream handle (bxLread, bxLwrite, bxSetPos).
chtStreamOps chtHandleStream(LONG handle);
