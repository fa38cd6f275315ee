#include "chart/cht_layout.h"

LONG chtBuild3DLabels(chtChart*) { return 0; }
