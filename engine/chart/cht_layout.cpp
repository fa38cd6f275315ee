#include "chart/cht_layout.h"

#include <algorithm>

#include "chart/chart.h"

LONG chtBuildSpiderLabels(chtChart*) { return 0; }
LONG chtBuild3DLabels(chtChart*) { return 0; }
