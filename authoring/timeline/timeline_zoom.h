// The timeline's zoom lists: the listed spans of the seconds and percent
// modes, and which of them Zoom In and Zoom Out go to.
#pragma once

#include <platform/types.h>

// Position 0 is Fit (-1); a 0 ends the list.
const LONG* TimelineZoomValues(BOOL percent);
// The list position holding a zoom value, -1 for none.
int TimelineZoomPosition(BOOL percent, LONG zoom);

// Where a zoom command goes from the span `current` (the visible one when
// at Fit): the position, or -1 when it does nothing.
int TimelineZoomInTarget(BOOL percent, LONG current);
int TimelineZoomOutTarget(BOOL percent, LONG current);
