// Point rotation for pictures turned pixel by pixel inside the library.
#pragma once

#include <platform/types.h>

namespace qnd::fixed {

// Turns the point about the centre as bxRotatePoint does, but rounds its
// offset from the centre to the nearest whole unit on both sides of it
// (bxRotatePoint pulls offsets left of or above the centre one unit in), so
// that a quarter or half turn moves every point exactly.
void RotateToNearest(LONG degrees, POINT& point, LONG centerX, LONG centerY);

}  // namespace qnd::fixed
