// The object model's side of binding what a load read: the file's own
// fix-up first, then the repairs and conversions that bring pages and items
// of older or imported presentations up to the current model.
#pragma once

#include "model/records.h"

extern "C" {

// A page: binds it (and its notes page) and repairs its items. None: the
// whole presentation is converted, as an older file when the reader found one.
void spFixupLoaded(qxPresentation* presentation, qxPage* page);
void spConvertPresentation(qxPresentation* presentation, BOOL oldFile, BOOL import);
// An imported presentation: its slides brought from the reference scale to
// the screen's, converted as an import (build orders become timeline
// positions), and pictures no slide uses freed.
void spFinishImport(qxPresentation* presentation);

}  // extern "C"
