// What the galleries' hosts share while a preview renders: a command that
// arrives from inside the render loop stops the render and comes again
// once the loop has returned.
#pragma once

#include <platform/afx/wnd.h>

// True while the program context renders.
bool PreviewRendering();
// Raises AbortState and posts the command to the window again.
void AbortAndRepost(CWnd& window, UINT command);
