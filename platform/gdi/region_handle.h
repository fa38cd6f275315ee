// Region objects behind HRGN handles.
#pragma once

#include "gdi/objects.h"

namespace platform::gdi {

// A new region handle holding region; 0 (last error set) when the table is full.
HRGN NewRegionHandle(Region region);
// The region of a handle, or null with ERROR_INVALID_HANDLE set.
Region* RegionOfHandle(HRGN handle);
// CreatePolyPolygonRgn over only the given rows.
HRGN NewPolyPolygonRegion(const POINT* points, const INT* counts, int polygons, int fill_mode, RowRange rows);

}  // namespace platform::gdi
