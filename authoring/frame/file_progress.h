// One file of a run of imports in the status bar's progress: the main
// window's and the Resources pane's dropped files.
#pragma once

#include "frame/status_bar.h"

// Pane 0 as `text` with the file's name in place of its "%s", and the
// progress at `index`.
void bxShowFileProgress(bxCStatusBar& bar, LPCSTR text, LPCSTR name, LONG index);
