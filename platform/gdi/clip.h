// The DC's clip region as the other drawing calls see it.
#pragma once

#include "gdi/dc.h"

namespace platform::gdi {

// Sets the clip region to a copy of region (device coordinates), or removes
// it for null; returns the complexity of the area left to draw in.
int SelectClipRegion(DeviceContext& dc, const Region* region);

// The area drawing can reach in device coordinates: the surface and the
// visible region, cut by the clip region.
Region DrawableArea(DeviceContext& dc);

}  // namespace platform::gdi
