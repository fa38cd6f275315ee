// The renderers of the chart types: each fills the series plot group from
// the chart's values inside the inner plot box.
#pragma once

#include <platform/types.h>

#include "chart/cht_model.h"

class chtGroup;

typedef LONG (*chtRenderer)(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);

// 2D Column and Column Pictograph (also the column series of a combination).
LONG chtRenderColumns(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Bar and Bar Pictograph.
LONG chtRenderBars(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Column Stacked and 2D Bar Stacked.
LONG chtRenderStacked(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
