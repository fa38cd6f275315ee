// The resource section of a save.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {

// Mode -1 gives the progress weight of the resources; 0 writes every
// resource; 1 only those this save marked. 0 or the first failure when writing.
LONG spWriteResources(qxPresentation* presentation, LONG mode);

}  // extern "C"

// Marks the pictographs the chart's series show, and the pictures on their
// pages, as used by this save; for a page, those of each of its charts.
void spMarkChartPictographs(qxPresentation* presentation, qxObject* chart);
void spMarkPageChartPictographs(qxPresentation* presentation, const qxPage* page);
// Marks the pictures on the pictograph's two pages as used by this save.
void spMarkPictographPictures(const qxPictograph* pictograph);
