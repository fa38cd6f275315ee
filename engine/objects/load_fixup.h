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
// Reads the next record of the file, which must be a slide, into a new slide
// for the presentation: bound to it (not listed), its items brought from the
// scale the presentation was read at to its own, and fixed up as a loaded
// page. A stream that no load is reading is taken to be of the current
// format. 0 or the reader's message identifier; a slide that fails is freed.
LONG spReadSlide(LONG file, qxPresentation* presentation, qxPage** slide);
// An imported presentation: its slides brought from the reference scale to
// the screen's, converted as an import (build orders become timeline
// positions), and pictures no slide uses freed.
void spFinishImport(qxPresentation* presentation);

}  // extern "C"
