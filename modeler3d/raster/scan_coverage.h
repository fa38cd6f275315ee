// The anti-aliased row of the scan converter: every active polygon's edges
// stepped through the row's four sub-rows, their crossings of each
// sub-row's middle turned into 4 x 4 coverage masks, and each closed group
// of edges handed to the span stage.
#pragma once

#include <cstdint>

#include "raster/raster_records.h"
#include "raster/span_stages.h"

// The polygons being scanned, linked through their owner links.
extern RecordLink* ActivePolygonList;
// Bit 0: the start and end fractions of edges are honoured; bit 1: exact
// depth of partly covered pixels.
extern std::uint32_t CoverageOptions;
inline constexpr std::uint32_t kCoverageEdgeFractions = 0x1;
inline constexpr std::uint32_t kCoverageExactDepth = 0x2;
// Copies of the polygon being scanned: flag bits 7 and 1.
extern std::uint8_t SimpleShading;
extern std::uint8_t PerPixelShading;
// Set by the frame when its lights need 3D positions along the edges of
// polygons shaded per pixel.
extern std::uint8_t PerPixelLightPositions;
// The panoramic projection: an edge at integer x 0x8000 lies outside the picture.
extern std::uint8_t PanoramicProjection;
// The projection's row scale K by which edge parameters turn into rows.
extern double ProjectionRowScale;

// 0; the first nonzero answer of ScanPolygonRow; 13 when memory ran out or
// the render was stopped after a polygon.
int ScanActivePolygons();
// 0; 14 when memory ran out after a group; 15 at a sub-row's 129th crossing.
int ScanPolygonRow(RasterPolygon& polygon);
// Rows without anti-aliasing: each active polygon's quick edges filled in
// pairs and stepped; finished edges and polygons retired.
void StepPolygonEdgePairs();
// Adds the coverage of sub-row r's sorted crossing pairs to the CoverageRow.
void FillSubRowCoverage(int r, const std::uint32_t* crossings, int count);
