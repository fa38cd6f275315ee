// Titles, legend, label measuring, box fitting, backdrop and axis labels
// come with the chart layout; until then each step leaves the chart as it
// is and the plot fills the frame.
#include "chart/cht_layout.h"

LONG chtMeasureAxisLabels(chtChart*) { return 0; }
LONG chtLayoutTitles(chtChart*) { return 0; }
LONG chtLayoutLegend(chtChart*) { return 0; }
LONG chtFit3DBox(chtChart*) { return 0; }
LONG chtBuildBackdrop(chtChart*) { return 0; }
LONG chtBuildSpiderLabels(chtChart*) { return 0; }
LONG chtBuild2DLabels(chtChart*) { return 0; }
LONG chtBuild3DLabels(chtChart*) { return 0; }
