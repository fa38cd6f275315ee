// Whether the corner between two consecutive edges turns enough for them to
// span a plane, the cursor step of a generated part's rebuild, and the box
// of a part's control points.
#pragma once

#include <cstdint>

extern "C" {

// The cross product of the unit edges P0->P1 and P1->P2 (the sine of the
// turn at P1); 0 with (0, 0, 0) when an edge is shorter than 0.001.
int UnitEdgeCross(const float* x, const float* y, const float* z, float out[3]);
// 1 when some component of that cross product reaches 0.5.
int EdgesTurnSharply(const float* x, const float* y, const float* z);
// 1 when some component of it reaches 0.02.
int EdgesNotCollinear(const float* x, const float* y, const float* z);
void StepCoordinateCursors(void* unused, int a, int b, std::int32_t* p, std::int32_t* q);
// The part's box from its entries' positions; 0 when the part or an entry
// cannot be had (a part without entries keeps its box).
int ComputePartBounds(std::int16_t part);

}  // extern "C"
