// Colours of a text instance's selection given as the engine's colour records.
#pragma once

#include "model/records.h"

extern "C" {
// Applies an RGB colour, or a colour-scheme slot (1 to 24) when the record's
// fourth byte holds one, to the instance's selection; flag 2 skips the
// redraw. The text engine's colour reference, 0 when none could be made.
LONG txSetTextColor(qxObject* instance, const qxColor* color, LONG flags);
}
