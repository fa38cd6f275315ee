/*
 * Finds how far one pixel step along screen x or y moves across a vertex's tangent plane, by
 * cutting the plane with the view ray through the shifted screen point. ComputeGradientPair takes
 * both steps, scales them together into six words and stores them in the map block.
 */
#include "render/surface_gradients.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "geometry/camera_view.h"

namespace {

double Dot(const Vector3& a, double x, double y, double z) { return a.x * x + a.y * y + a.z * z; }

}  // namespace

Vector3 SurfaceStepVector(int axis, Vector3 point, const Vector3& normal) {
  // As a signed integer the float's bits are 0 or less for +0 and for any value with the sign bit
  // set.
  if (std::bit_cast<std::int32_t>(point.z) <= 0) point.z = 0.000001f;
  const double d = -Dot(normal, point.x, point.y, point.z);
  float sx = 0, sy = 0;
  ViewPointToScreenF(point.x, point.y, point.z, &sx, &sy);
  (axis == 0 ? sx : sy) += 1.0f;
  double a[3], b[3];
  ScreenToView(sx, sy, 0, &a[0], &a[1], &a[2]);
  ScreenToView(sx, sy, 100, &b[0], &b[1], &b[2]);
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  const double ea = Dot(normal, a[0], a[1], a[2]) + d, eb = Dot(normal, b[0], b[1], b[2]) + d;
  if (ea > -0.001 && ea < 0.001 && eb > -0.001 && eb < 0.001) return {0, 0, 0};
  const double g = Dot(normal, dx, dy, dz);
  // t solves the plane equation along b + t * (a - b). A ray nearly parallel to the plane gets
  // 1025, which forces the fallback to the ray's direction.
  const double t = std::abs(g) > 0.00001 ? -eb / g : 1025.0;
  if (std::abs(t) > 1024) return {static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
  return {static_cast<float>(b[0] + t * dx - point.x), static_cast<float>(b[1] + t * dy - point.y),
          static_cast<float>(b[2] + t * dz - point.z)};
}

std::array<std::uint16_t, 6> EncodeGradientPair(const Vector3& xStep, const Vector3& yStep) {
  const double c[6] = {xStep.x, xStep.y, xStep.z, yStep.x, yStep.y, yStep.z};
  double m = 0;
  for (double v : c) m = std::max(m, std::abs(v));
  if (m <= 0.0001) m = 1;
  std::array<std::uint16_t, 6> out{};
  // With m = 2, components -2, 0 and 2 become 0, 8191 and 16382.
  for (int i = 0; i < 6; ++i) out[i] = static_cast<std::uint16_t>(static_cast<int>(c[i] * 8191 / m) + 8191);
  return out;
}

void ComputeGradientPair(const Vector3& point, const Vector3& normal, MapBlock& block) {
  const auto words = EncodeGradientPair(SurfaceStepVector(0, point, normal), SurfaceStepVector(1, point, normal));
  std::memcpy(block.words, words.data(), sizeof block.words);
}
