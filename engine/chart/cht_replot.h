// The host's re-plot of a chart's items after the chart changed.
#pragma once

#include <platform/types.h>

struct chtChart;

extern "C" {
// Rebuilds, with change notices, every chart item of the chart's
// presentation (slides and, recursively, groups) that shows the chart; 0 or
// the first rebuild's failure.
LONG chtReplotChartsOf(chtChart* chart);
// The same in the shape of the host table's re-plot slot.
void chtReplotCallback(chtChart* chart);
}
