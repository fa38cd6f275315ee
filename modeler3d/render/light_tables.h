// Lighting lookup tables: the exponential highlight falloff of the per-pixel
// light evaluation, the 511-entry soft diffuse table and the clamped power
// that the highlight tables and the vertex light model use.
#pragma once

#include <cstdint>

#include "geometry/pools.h"

// Render setting (2 at start): bit 0 selects the angle-based falloff; any
// nonzero value enables the falloff work of the frame.
extern std::uint8_t HighlightFalloffOption;
// The highlight value that the polygon pass copies into every raster polygon.
extern int FrameHighlightValue;
// Softness count of the soft diffuse table (12 at start) and the table's pool
// (511 16-bit values for dot values -255 .. 255; -1 when there is none).
extern int SoftDiffuseSoftness;
extern PoolHandle SoftDiffuseTable;

inline constexpr int kFalloffEntries = 256;
inline constexpr double kFalloffStep = 0.16015962547712656;

// Answers 0. Builds the falloff table when the frame needs it, switches the
// later stages to whole-pixel projection values and resets the light
// evaluation's cached light.
int PrepareFrameLightTables();
// Entry i is e^(-0.16015962547712656 i); NULL until a frame builds it.
const double* FalloffTable();
void FreeFalloffTable();
void BuildSoftDiffuseTable();
// a^b, or 0 when a <= 0, ln a <= -10 or b ln a <= -10.
long double ClampedPower(double a, double b);
