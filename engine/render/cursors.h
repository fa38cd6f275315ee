// The engine's wait cursor: nested levels over the cursor that was showing.
#pragma once

#include "model/records.h"

// Adds a level; the first one saves the current cursor and shows the wait cursor.
void gfxBeginWaitCursor();
// Leaves a level; at 0 the saved cursor (the arrow when none) shows again.
void gfxEndWaitCursor();
LONG gfxWaitCursorLevel();
