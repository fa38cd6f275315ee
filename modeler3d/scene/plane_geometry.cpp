/*
 * Tells a polygon's winding from the sign of its summed edge terms, and evaluates a plane equation
 * at a point.
 */
#include "scene/plane_geometry.h"

namespace {

int IsClockwise(const float* points, std::uint16_t count, int stride) {
  if (count == 0) return 0;
  auto x = [&](int i) { return static_cast<double>(points[i * stride]); };
  auto y = [&](int i) { return static_cast<double>(points[i * stride + 1]); };
  double sum = 0.0;
  for (int i = 1; i < count; ++i) sum += (y(i) + y(i - 1)) * (x(i - 1) - x(i));
  const int last = count - 1;
  // Adds the edge from the last point back to the first. For (0,0), (0,1), (1,1) the loop gives -2
  // and this edge 1, so -1 means clockwise.
  const double s = static_cast<float>(sum) + (y(0) + y(last)) * (x(last) - x(0));
  return s < 0.0 ? 1 : 0;
}

}  // namespace

float PlaneDistance(const Vector3& point, const float plane[4]) {
  return plane[0] * point.x + plane[1] * point.y + plane[2] * point.z + plane[3];
}

int IsPolygonClockwise2D(const float* points, std::uint16_t count) { return IsClockwise(points, count, 2); }

int IsPolygonClockwise2DStride3(const float* points, std::uint16_t count) { return IsClockwise(points, count, 3); }
