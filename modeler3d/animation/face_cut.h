// Cutting a face of the scratch model along a line x = X: an outer polygon
// and its holes (or the pieces earlier cuts made of them) become a range of
// polygons left of the line and a range right of it, with new vertices and
// interpolated corner vectors where edges cross the line.
#pragma once

#include <cstdint>

// A range end that marks an empty range: the polygon capacity plus 2.
inline constexpr std::int16_t kEmptyPolygonRange = 16385;
// Points within this distance of the line count as on it.
inline constexpr float kCutTolerance = 0.001f;
// At most this many crossing entries for one face, and chains in each of
// the four chain lists.
inline constexpr int kCrossingCapacity = 510;
inline constexpr int kChainCapacity = 128;

extern "C" {

// Cuts polygons first..last, the last polygons of the scratch model (their
// corners the last edge records, their corner vectors the last vector
// records). Both ranges empty (16385) for a range that is; a face that does
// not cross the line is returned whole as one range. 1 done; 0 when a record
// cannot be had, a scratch capacity is reached, or the face makes more
// crossings or chains than the tables hold (the face then as it was, apart
// from its corners' winding and the new crossing vertices).
int CutFaceGroup(std::int16_t model, std::int16_t first, std::int16_t last, float x, std::int16_t* leftFirst,
                 std::int16_t* leftLast, std::int16_t* rightFirst, std::int16_t* rightLast);

}  // extern "C"
