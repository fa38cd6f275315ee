// Where a dialog or property sheet reopens: the "Location" value of the
// program's registry section named after it.
#pragma once

#include <platform/types.h>

struct DialogLocation {
  int x;
  int y;
  // Whether the section held a location at all.
  bool stored;
};

// 100, 100 when nothing is stored; a coordinate at or beyond the screen's
// right or bottom edge (after a change to a smaller screen) becomes 100.
DialogLocation ReadDialogLocation(LPCSTR section);
void WriteDialogLocation(LPCSTR section, int x, int y);
