// Deferred placement: several SetWindowPos calls gathered into one batch
// and carried out together when the batch ends, so that a window whose
// children follow its edges lays them out in one step.
#pragma once

#include <platform/types.h>

typedef struct qndDeferBatch* HDWP;

extern "C" {

// A batch with room for `count` windows (it grows as needed); null when
// `count` is negative.
PLATFORM_API HDWP BeginDeferWindowPos(int count);
// Adds one placement (as SetWindowPos takes it) and returns the batch;
// null for a bad batch or window, and the batch is then freed.
PLATFORM_API HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Places every window of the batch in the order added and frees it; FALSE
// when a placement failed or the batch is bad.
PLATFORM_API BOOL EndDeferWindowPos(HDWP batch);
}
