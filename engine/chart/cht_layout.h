// The layout steps of a build around the series plot: label measuring,
// titles and legend, the 3D box, the plot background and the axis labels.
#pragma once

#include <platform/types.h>

struct chtChart;

LONG chtLayoutTitles(chtChart* chart);
LONG chtLayoutLegend(chtChart* chart);
LONG chtFit3DBox(chtChart* chart);
LONG chtBuildBackdrop(chtChart* chart);
LONG chtBuildSpiderLabels(chtChart* chart);
LONG chtBuild2DLabels(chtChart* chart);
LONG chtBuild3DLabels(chtChart* chart);

class chtGroup;
// The grid lines, zero lines and tick marks of a 2D chart, added to `group`.
LONG chtGrid2D(chtChart* chart, chtGroup* group);
