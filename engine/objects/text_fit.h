// Text frames of older files fitted to their text, and the formatting of
// their texts brought up to the current text engine.
#pragma once

#include "model/records.h"

extern "C" {

// Grows the item's frame (and the filled shape right behind it) to hold the
// text laid out in it; without keepSize the width may first widen so the
// text is no more than a fifth taller than the frame, and the frame stays
// inside the page.
void spFitTextFrame(qxItem* item, qxObject* instance, BOOL keepSize);
// Character scales, shadow colours and spacing of an older text item, then
// its frame fitted; a button's text is scaled to fit inside its border.
void spConvertTextItem(qxItem* item);

}  // extern "C"
