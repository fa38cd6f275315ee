// Bitmap objects inside the layer.
#pragma once

#include "gdi/objects.h"

namespace platform::gdi {

// A device bitmap's surface of the given depth: 4 bits take the VGA
// colours, 8 bits the display's palette (or the halftone palette), 16 bits
// the display's channel masks when it has that depth.
Surface DeviceSurface(int width, int height, int bits_per_pixel);

// Adds a bitmap object over a surface; 0 when the table is full.
HBITMAP AddBitmap(Surface surface, bool dib_section, DWORD compression);

}  // namespace platform::gdi
