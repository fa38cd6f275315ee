// The presentation's incremental count of font uses: one record of its text
// context (the context, then each instance) per step, run from idle time.
#pragma once

#include "model/records.h"

// Starts the count over from the presentation's text context.
void objRestartFontUseCount(qxPresentation* presentation);
// One step of a count under way; FALSE when none was.
BOOL objFontUseCountStep(qxPresentation* presentation);
// Runs a count under way to its end, so the use counts can be read.
void objFinishFontUseCount(qxPresentation* presentation);
