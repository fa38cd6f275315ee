// Which elements of a building chart are drawn: the show knows, and it sits
// above the chart engine, so it installs its answer when the library starts
// (`shwInstallChartHooks`, run by library/module_inits.cpp).
#pragma once

#include "model/records.h"

using chtElementStateSource = LONG (*)(const qxChart* chart, LONG key);
void chtSetElementStateSource(chtElementStateSource source);
// The answer for the chart record and element key; 0 while none is installed.
LONG chtElementStateOf(const qxChart* chart, LONG key);
