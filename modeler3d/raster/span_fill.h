// The span between a left and a right quick edge on the rows drawn without
// anti-aliasing: flat or smoothly shaded colour with a strict depth test,
// then both edges stepped to the next row.
#pragma once

#include <cstdint>

#include "raster/raster_records.h"

// The last column a span may write.
extern int ScanClipMaxX;

// A 16.16 interpolator from a to b over n steps; the value is its upper half.
struct Dda {
  std::int32_t value;
  std::int32_t step;
};
Dda DdaSetup(std::int32_t a, std::int32_t b, std::int32_t n);

// Fills the span and steps both edges; answers the right edge's rows left.
std::int32_t FillSpanBetweenEdges(QuickEdgeRecord& left, QuickEdgeRecord& right, int layerCount);
void FillLayeredSpan(int leftColumn, std::uint16_t leftDepth, int rightColumn, std::uint16_t rightDepth,
                     QuickEdgeRecord& left, QuickEdgeRecord& right, int layerCount);
std::int32_t StepScanEdge(QuickEdgeRecord& edge);
