// The effect dispatcher over packed DIBs, beneath the bxCDib entry point.
#pragma once

#include "effects/effect_kinds.h"

#include <qndul50/dib.h>

namespace qnd::effects {

// Applies effect `type` to `target`, which holds a copy of `source`, over
// the area (null or all zeros: the whole picture; otherwise clipped to it).
// False when the source is not an uncompressed 24-bit picture or the target
// is not its copy; true for types without an effect.
bool ApplyToCopy(bxPackedDib source, bxPackedDib target, const RECT* area, LONG type, const Params& params);

}  // namespace qnd::effects
