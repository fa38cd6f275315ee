// The Rotate item effect in the show: an entering or leaving item drawn as a
// shape that grows or moves into place while it turns about its pivot.
#pragma once

#include <platform/gdi.h>

#include "model/records.h"

struct shwShowRecord;

// Whether the item is entering or leaving with the Rotate effect.
BOOL shwHasRotateStep(shwShowRecord* show, const qxItem* item);
// Draws the item at its step of the effect into dc (only computes when dc is
// 0) and gives the rectangle it covers; FALSE when the item is not rotating
// at this step and is to be drawn plainly.
BOOL shwDrawRotateStep(shwShowRecord* show, HDC dc, qxItem* item, RECT* covered);
