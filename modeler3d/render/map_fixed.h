// The fixed-point map word: a 16.16 value in the low 31 bits of a 32-bit
// word (bit 30 its sign), bit 31 free for a flag; a map-coordinate triple is
// three such words (u, v, w). Also the plane through three points that the
// polygon operations use to interpolate map coordinates.
#pragma once

#include <cstdint>

void PackFixed3(const float values[3], std::uint32_t out[3]);
void UnpackFixed3(float out[3], const std::uint32_t words[3]);
// A word as a signed 16.16 integer, bit 31 ignored.
std::int32_t FixedWordValue(std::uint32_t word);

// f(x, y) = A x + B y + C through the three points (Cramer's rule; a
// determinant nearer 0 than 1e-6 is moved to +-1e-6).
void SolvePlaneThroughPoints(double x0, double y0, double x1, double y1, double x2, double y2, double f0, double f1,
                             double f2, double* a, double* b, double* c);
