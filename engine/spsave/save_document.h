// Saving a presentation, or a part of one, as tagged records onto a stream
// the caller opened: the header, previews, the main records of the content
// kind, the resource section and the final "END ". Failures are engine
// message identifiers recorded under module 3; 2304 when the user aborted.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {

// `objects` holds `count` objects of the content kind (save_content), or
// for kinds 1 and 2 the preview source: the presentation (every slide's or
// master's preview), one page, or none. 0 or the first failure.
LONG spSaveDocument(qxPresentation* presentation, LONG stream, DWORD options, qxObject** objects, LONG count,
                    LONG kind);

// Opens the progress phase of a save of the presentation (null closes it).
void spSaveProgressBegin(qxPresentation* presentation);

}  // extern "C"

// The wall clock of save times ("LOTS"), in seconds since 1970; tests pin
// it. Null restores the layer's wall clock (platform::SetWallClock).
using spSaveClock = DWORD (*)();
void spSetSaveClock(spSaveClock clock);
DWORD spSaveTime();
