// What a new frame does to an item's own outline: flipped outlines mirror
// inside the frame, ready-made shapes are drawn again in it.
#pragma once

#include "model/records.h"

// Mirrors the stored points of a polygon, freehand, polyline or Bezier
// outline (kinds 5, 6, 33, 60) inside the item's frame: bit 0x1 across,
// 0x2 up and down. TRUE when points moved.
BOOL objMirrorItemOutline(qxItem* item, BYTE flips);
// Rebuilds the outline of a regular polygon, star or ready-made shape (kinds
// 11, 13, 21 to 29, 44 to 47) in the item's frame, keeping its number of
// sides or points (a star without one gets 5), or taking `count` sides or
// points when it is above 0. TRUE when rebuilt.
BOOL objRebuildItemShape(qxItem* item, LONG count = 0);
// The sides of a regular polygon or the points of a star (kinds 11, 13); 0 for other items.
LONG objItemPointCount(const qxItem* item);
