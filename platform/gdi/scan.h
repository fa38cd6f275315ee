// Scan conversion of polygons and ellipses into rows of pixel spans. A pixel
// belongs to a shape when its centre does; centres exactly on a left or top
// edge are inside and on a right or bottom edge outside, so shapes that
// share an edge share no pixel.
#pragma once

#include "gdi/region.h"

#include <functional>
#include <span>

namespace platform::gdi {

using Span = RegionBuilder::Span;
// Receives one row: y and its spans, sorted, disjoint and not touching.
using RowSink = std::function<void(int y, std::span<const Span> spans)>;

// Rows of one or more closed polygons (counts gives the points of each)
// under ALTERNATE or WINDING, limited to the rows of range.
void ScanPolygons(std::span<const POINT> points, std::span<const int> counts, int fill_mode, const RowSink& sink,
                  RowRange range = {});

// Span [x0, x1) of row (0-based, from the top of the box) of the ellipse
// inscribed in a width x height box, relative to the box; empty (x0 == x1)
// when the row misses it.
Span EllipseRow(int width, int height, int row);

}  // namespace platform::gdi
