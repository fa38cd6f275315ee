// Region objects behind HRGN handles.
#pragma once

#include "gdi/objects.h"

namespace platform::gdi {

// A new region handle holding region; 0 (last error set) when the table is full.
HRGN NewRegionHandle(Region region);
// The region of a handle, or null with ERROR_INVALID_HANDLE set.
Region* RegionOfHandle(HRGN handle);

}  // namespace platform::gdi
