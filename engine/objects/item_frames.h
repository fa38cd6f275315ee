// Frames of items placed by the object model: a page's extent and an item's
// frame in 16.16 inches, brought to the stored coordinates of the page's
// presentation with the exact values kept.
#pragma once

#include "model/records.h"

// A rectangle in the page's stored coordinates (at its presentation's
// scale) in 16.16 inches.
RECT objPageRectInches(const qxPage* page, const RECT& stored);
// The page's extent in 16.16 inches, from its stored rectangle at its
// presentation's scale (the default page setup when it has none).
RECT objPageExtentInches(const qxPage* page);
// Gives the item the frame (and bounds) in 16.16 inches and its stored
// rectangles at the scale of the page's presentation.
void objPlaceItemInches(qxItem* item, const RECT& frame, const qxPage* page);
