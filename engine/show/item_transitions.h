// Item transitions in the show: an entering or leaving item drawn through a
// transition instance that reveals it from the effect buffer, and the end of
// those instances once the item is shown, leaves or is reset.
#pragma once

#include <platform/gdi.h>

#include "model/records.h"

struct shwShowRecord;

// Draws the item at its step through its entry or exit transition; FALSE
// when it has none (or none could start) and is to be drawn plainly.
BOOL shwDrawItemTransition(shwShowRecord* show, HDC dc, qxItem* item, const RECT& rect);
// Whether the item is entering or leaving with an item transition.
BOOL shwHasItemTransition(shwShowRecord* show, const qxItem* item);
// Ends and frees the item's exit (unless entryOnly) and entry transitions.
void shwEndItemTransitions(shwShowRecord* show, const qxItem* item, BOOL entryOnly);
