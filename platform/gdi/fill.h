// Filling in device coordinates: regions and polygons painted span by span
// through the DC's clip, limited to the rows drawing can reach.
#pragma once

#include "gdi/raster.h"
#include "gdi/scan.h"

#include <span>

namespace platform::gdi {

// Device-coordinate bounds of what drawing can touch: the surface within
// the clip region's bounds.
RECT ReachBounds(DeviceContext& dc);

void PaintRegion(DeviceContext& dc, const Region& region, const Paint& paint, int rop2);
// The same over rectangles that do not overlap, e.g. a single one: no
// region is made.
void PaintRects(DeviceContext& dc, std::span<const RECT> rects, const Paint& paint, int rop2);
void FillPolygons(DeviceContext& dc, std::span<const POINT> points, std::span<const int> counts, int fill_mode,
                  const Paint& paint, int rop2);

}  // namespace platform::gdi
