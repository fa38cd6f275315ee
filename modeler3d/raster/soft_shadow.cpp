/*
 * Finds how much of one light reaches a shaded point by comparing the surface with the light's
 * depth map. ShadowTest has the point projected after a shift toward the light by ShadowBias, and
 * gets back a map position, a value and the slopes of the surface plane there. It then samples
 * jittered cells around that position and counts those the plane does not lie behind. The size,
 * softness and seed globals, CurrentRow and ShadedPixelColumn are read on each call, so they must
 * be set beforehand.
 */
#include "raster/soft_shadow.h"

#include <algorithm>
#include <cmath>

#include "geometry/matrix4.h"
#include "images/crt_random.h"
#include "raster/row_buffers.h"

double ShadowBias = 15.0;
int ShadowSoftnessLog2 = 2;
int ShadowSamplesLog2 = 4;
int ShadowMapSizeLog2 = 0;
int ShadowMapMaxIndex = 0;
int ShadowFaceTileShift = 0;
int ShadowTileRowShift = 0;
std::uint32_t ShadowDitherSeeds[256] = {};
int ShadedPixelColumn = 0;

namespace {

// Caps the size at 1e30 and keeps the sign of x, so a surface seen edge-on gets a huge finite
// slope instead of a division by zero.
double GuardedReciprocal(double x) {
  if (std::fabs(x) >= 1e-30) return 1.0 / x;
  return std::signbit(x) ? -1e30 : 1e30;
}

// 2^e for e >= 0, else 0.
int PowerOfTwo(int e) { return e >= 0 && e < 31 ? 1 << e : 0; }

int ProjectDistantOrSpot(const ShadowLight& light, const float point[3], float projected[3], const FixedVector3& n,
                         double* du, double* dv) {
  Vector3 q{point[0], point[1], point[2]};
  Mat4TransformPoint(light.matrix, &q);
  Vector3 rotated{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
  Mat4TransformNormalFlipZ(light.matrix, &rotated);
  if (light.kind == kShadowDistant) {
    // Values grow toward the light, so adding the bias lifts the point toward it and keeps a
    // surface from shadowing itself.
    q.z = static_cast<float>(q.z + ShadowBias);
    const double r = GuardedReciprocal(rotated.z);
    *du = r * rotated.x;
    *dv = r * rotated.y;
    projected[0] = q.x;
    projected[1] = q.y;
    projected[2] = q.z;
    return 0;
  }
  if (q.z <= 0) return kShadowNotInMap;
  const double d = std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z);
  if (d <= ShadowBias) return kShadowNotInMap;
  // Shortens the vector from the light by the bias: at distance 60 with bias 15 the factor is
  // 0.75. The distance test above keeps the factor positive.
  const double toward = (d - ShadowBias) / d;
  q = Vector3{static_cast<float>(q.x * toward), static_cast<float>(q.y * toward), static_cast<float>(q.z * toward)};
  const double coneZ = double{light.cone} * q.z;
  if (q.z <= 1e-30 || coneZ * coneZ < double{q.x} * q.x + double{q.y} * q.y) return kShadowNotInMap;
  // On the plane n.q = c with q = z (X, Y, 1), 1/z equals (n.x X + n.y Y + n.z) / c. The value 1/z
  // is therefore linear across the map, with slopes n.x / c and n.y / c.
  const double r = GuardedReciprocal(double{rotated.x} * q.x + double{rotated.y} * q.y + double{rotated.z} * q.z);
  *du = r * rotated.x;
  *dv = r * rotated.y;
  projected[0] = static_cast<float>(q.x / q.z);
  projected[1] = static_cast<float>(q.y / q.z);
  projected[2] = static_cast<float>(1.0 / q.z);
  return 0;
}

int ProjectBulb(const ShadowLight& light, const float point[3], float projected[3], const FixedVector3& n,
                double* du, double* dv) {
  double dx = double{point[0]} - light.position[0], dy = double{point[1]} - light.position[1];
  double dz = double{point[2]} - light.position[2];
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (d <= ShadowBias) return kShadowNotInMap;
  const double toward = (d - ShadowBias) / d;
  dx *= toward;
  dy *= toward;
  dz *= toward;
  const double ax = std::fabs(dx), ay = std::fabs(dy), az = std::fabs(dz);
  const double r = GuardedReciprocal(n.x * dx + n.y * dy + n.z * dz);
  int face;
  double m;
  // The largest component picks the cube axis and its sign the face; on ties y wins over x, and z
  // over both. A shortened offset of (30, -60, 20) gives face 3, position (0.5, 0.333) and value
  // 1/60.
  if (ax > ay && ax > az) {
    m = ax;
    face = std::signbit(dx) ? 5 : 4;
    projected[0] = static_cast<float>(dz / m);
    projected[1] = static_cast<float>(dy / m);
    *du = r * n.z;
    *dv = r * n.y;
  } else if (ay >= ax && ay > az) {
    m = ay;
    face = std::signbit(dy) ? 3 : 2;
    projected[0] = static_cast<float>(dx / m);
    projected[1] = static_cast<float>(dz / m);
    *du = r * n.x;
    *dv = r * n.z;
  } else {
    m = az;
    face = std::signbit(dz) ? 1 : 0;
    projected[0] = static_cast<float>(dx / m);
    projected[1] = static_cast<float>(dy / m);
    *du = r * n.x;
    *dv = r * n.y;
  }
  if (m <= 1e-30) return kShadowNotInMap;
  projected[2] = static_cast<float>(1.0 / m);
  return face;
}

}  // namespace

int ProjectToShadowMap(const ShadowLight& light, const float point[3], float projected[3], const FixedVector3& normal,
                       double* du, double* dv) {
  if (light.kind == kShadowDistant || light.kind == kShadowSpot)
    return ProjectDistantOrSpot(light, point, projected, normal, du, dv);
  return ProjectBulb(light, point, projected, normal, du, dv);
}

int ShadowTest(const ShadowLight& light, const float point[3], const FixedVector3& normal) {
  float projected[3] = {0, 0, 0};
  double du = 0, dv = 0;
  const int face = ProjectToShadowMap(light, point, projected, normal, &du, &dv);
  // A point the map does not cover counts as fully lit.
  if (face == kShadowNotInMap) return 255;
  const int n = ShadowMapSizeLog2;
  const double x = PowerOfTwo(n - 1) + double{light.mapScale} * projected[0];
  const double y = PowerOfTwo(n - 1) + double{light.mapScale} * projected[1];
  du *= light.slopeScale;
  dv *= light.slopeScale;
  const double z0 = projected[2];
  const auto mx = static_cast<std::int32_t>(x * 256), my = static_cast<std::int32_t>(y * 256);
  // Half the window's width in 1/256 cells. With n = 10, softness 2 and samples 4 it is 512, or
  // two cells, and the step below is 128, giving 8 by 8 samples.
  const std::int32_t o = PowerOfTwo(n + ShadowSoftnessLog2 - 3);
  const auto plane = [&](double c, double r) { return z0 + (c - x) * du + (r - y) * dv; };
  const std::int32_t cHi = (mx + o) >> 8, cLo = (mx - o) >> 8, rHi = (my + o) >> 8, rLo = (my - o) >> 8;
  // A plane has its extremes at the window's corners, and the signs of the slopes tell which ones.
  const double zMax = plane(du > 0 ? cHi : cLo, dv > 0 ? rHi : rLo);
  const double zMin = plane(du > 0 ? cLo : cHi, dv > 0 ? rLo : rHi);
  const std::int32_t step = std::max(PowerOfTwo(n + ShadowSoftnessLog2 - ShadowSamplesLog2 - 1), 1);
  const std::int32_t mask = step - 1;

  // Each pixel position has its own jitter, repeated whenever it is shaded.
  crt::RandomSequence jitter(ShadowDitherSeeds[(CurrentRow & 15) * 16 + (ShadedPixelColumn & 15)]);
  const float* const* faceTiles = light.tiles ? light.tiles + (face << ShadowFaceTileShift) : nullptr;
  const auto clampIndex = [](std::int32_t i) { return i < 0 ? 0 : std::min(i, ShadowMapMaxIndex); };
  int lit = 0;
  for (std::int32_t sy = my - o; sy < my + o; sy += step) {
    // One draw serves the whole sample row and one more follows per column, so changing the order
    // of the draws changes the pattern.
    const std::int32_t row = clampIndex(((jitter.Next() & mask) + sy) >> 8);
    for (std::int32_t sx = mx - o; sx < mx + o; sx += step) {
      const std::int32_t column = clampIndex(((jitter.Next() & mask) + sx) >> 8);
      // Row 130, column 70 lies in tile row 2, tile column 1, at cell 2 * 64 + 6 = 134 of that
      // tile.
      const float* tile = faceTiles ? faceTiles[((row >> 6) << ShadowTileRowShift) + (column >> 6)] : nullptr;
      const float v = tile ? tile[(row & 63) * kShadowTileSize + (column & 63)] : 0.0f;
      // Undrawn cells are lit. The window's extremes settle the clear cases, and the plane is
      // evaluated at the cell only when the stored value lies between them.
      if (v == 0.0f || (!(zMax <= v) && (zMin > v || plane(column, row) > v))) ++lit;
    }
  }
  // Divides by the sample count: with 4 the shift is 6, so 32 lit samples of 64 give 127.
  return lit * 255 >> (2 * (ShadowSamplesLog2 - 1));
}
