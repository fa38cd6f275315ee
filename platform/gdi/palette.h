// Palettes inside the layer: the default and halftone colour sets, the
// system palette of an 8-bit display and nearest-colour matching.
#pragma once

#include "gdi/dc.h"

#include <vector>

namespace platform::gdi {

// 256 entries: the 20 static colours at both ends, the 216-colour cube
// and a ramp of grays between.
const std::vector<PALETTEENTRY>& HalftoneEntries();

// Index of the entry nearest to a colour (squared RGB distance, first of
// equals).
UINT NearestEntry(const std::vector<PALETTEENTRY>& entries, COLORREF color);

// Copies the system palette into the colour table of an 8-bit display.
void RefreshScreenPalette();

}  // namespace platform::gdi
