// The soft shadow test of a shaded pixel: the surface point and its normal
// are carried into a light's shadow map (one of six cube faces for a bulb),
// and a square of jittered map cells around it is compared with the plane of
// the surface, giving the light that reaches the point, 0 (shadowed) to 255.
#pragma once

#include <cstdint>

#include "raster/fixed_vector.h"

// The map holds per face 2^n x 2^n floats in tiles of 64 x 64; a NULL tile
// or a zero cell was never drawn. Values grow toward the light.
struct ShadowLight {
  float cone;  // spot lights: inside when (cone z)^2 >= x^2 + y^2
  float position[3];
  std::uint8_t kind;          // 1 distant, 2 spot, else bulb
  const float* const* tiles;  // tile pointers, face after face
  float matrix[16];           // world to light, distant and spot lights
  float mapScale;             // map cells per projected unit
  float slopeScale;
};
inline constexpr std::uint8_t kShadowDistant = 1;
inline constexpr std::uint8_t kShadowSpot = 2;
inline constexpr int kShadowNotInMap = 6;
inline constexpr int kShadowTileSize = 64;

extern double ShadowBias;
extern int ShadowSoftnessLog2;
extern int ShadowSamplesLog2;
extern int ShadowMapSizeLog2;
extern int ShadowMapMaxIndex;
extern int ShadowFaceTileShift;
extern int ShadowTileRowShift;
extern std::uint32_t ShadowDitherSeeds[256];
// The column of the pixel being shaded (the row is CurrentRow); with it the
// low four bits pick the jitter seed.
extern int ShadedPixelColumn;

// The face (0 +z, 1 -z, 2 +y, 3 -y, 4 +x, 5 -x; 6 not in the map), the point
// in map units (x, y, value) and the surface's slopes du and dv.
int ProjectToShadowMap(const ShadowLight& light, const float point[3], float projected[3], const FixedVector3& normal,
                       double* du, double* dv);
int ShadowTest(const ShadowLight& light, const float point[3], const FixedVector3& normal);
