// The notice about fonts that cannot be embedded, shown once while the
// engine is loaded when a save meets a text whose fonts are not all
// available and embeddable.
#pragma once

#include <platform/types.h>

#include "model/records.h"

// Collects the unavailable or not embeddable fonts of every text of the
// presentation (txCollectMissingFonts with `flags`) and names them in an
// information box; does nothing after its first run.
void engFontEmbedNotice(qxPresentation* presentation, DWORD flags);
// Lets the notice be shown again (a new engine lifetime in tests).
void engResetFontEmbedNotice();
