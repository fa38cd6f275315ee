// A page's background item: a rectangle over the whole page whose style
// (display word 1) holds the page's fill.
#pragma once

#include "model/records.h"

// The page's background item, made on first use; null without memory.
qxItem* objGetBackgroundItem(qxPage* page);
void objFreeBackgroundItem(qxPage* page);
