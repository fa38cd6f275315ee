/*
 * Finds the value of a polygon at the screen position of a view point by interpolating between
 * vectors given for its corners. The point and the polygon's edges are projected to the screen,
 * the nearest edge crossings left and right on the point's scan line are found, and the vectors
 * are blended first along those two edges and then between them.
 */
#include "solids/polygon_point.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"

namespace {

constexpr std::uint32_t kPolygonClosedByStore = 0x20;
constexpr std::uint32_t kObjectShadingBits = 0x1e;
constexpr std::uint32_t kObjectSmoothOverride = 0x20000;

struct Crossing {
  bool found = false;
  double x = 0;
  std::int32_t edge = 0;
  double t = 0;
};

Vector3 Lerp(const Vector3& a, const Vector3& b, double t) {
  return {static_cast<float>(a.x + t * (double{b.x} - a.x)), static_cast<float>(a.y + t * (double{b.y} - a.y)),
          static_cast<float>(a.z + t * (double{b.z} - a.z))};
}

}  // namespace

void PointOnPolygonUnder(std::int16_t handle, std::int32_t polygon, std::span<const Vector3> vertexVectors,
                         double x, double y, double z, Vector3* out) {
  const ObjectRecord* record = GetObjectRecord(handle);
  const std::int16_t model = record->dataIndex;
  ModelPolygon info{};
  std::int16_t firstEdge = 0;
  if (vertexVectors.empty() || GetModelPolygonCopy(model, polygon, &info) != 0 ||
      GetPolygonFirstEdge(model, polygon, &firstEdge) != 0) {
    // On failure the first vector stands in; with no vectors at all, out is left unwritten.
    if (!vertexVectors.empty()) *out = vertexVectors[0];
    return;
  }
  const std::uint32_t shading = record->flags & kObjectShadingBits;
  const bool interpolated = (shading == 4 || shading == 8) && (record->flags & kObjectSmoothOverride) == 0;
  // Such a polygon takes one value for its whole area unless the object's shading is interpolated.
  if ((info.flags & kPolygonClosedByStore) != 0 && !interpolated) {
    *out = vertexVectors[0];
    return;
  }

  float sx = 0, sy = 0;
  ViewPointToScreenF(x, y, z, &sx, &sy);
  const std::int32_t sides = std::min<std::int32_t>(info.sideCount, static_cast<std::int32_t>(vertexVectors.size()));
  auto screen = [&](std::int32_t i, float* px, float* py) {
    // The wrap makes the last side end at the first side's vertex.
    const ModelEdge* edge = GetModelEdge(model, firstEdge + i % sides);
    const ModelVertex* v = GetModelVertex(model, edge->vertex);
    WorldToScreenF(v->x, v->y, v->z, px, py);
  };
  Crossing left, right;
  for (std::int32_t i = 0; i < sides; ++i) {
    float xa = 0, ya = 0, xb = 0, yb = 0;
    screen(i, &xa, &ya);
    screen(i + 1, &xb, &yb);
    const bool spans = (ya <= sy && yb >= sy) || (ya >= sy && yb <= sy);
    // A level edge would divide by zero below; its neighbours supply the crossings at its ends.
    if (!spans || ya == yb) continue;
    // For an edge from (0, 0) to (10, 20) and sy = 5, t is 0.25 and the crossing lies at x = 2.5.
    const double t = (double{sy} - ya) / (double{yb} - ya);
    const double cx = xa + t * (double{xb} - xa);
    if (cx <= sx && (!left.found || cx > left.x)) left = {true, cx, i, t};
    if (cx >= sx && (!right.found || cx < right.x)) right = {true, cx, i, t};
  }
  auto at = [&](const Crossing& c) {
    return Lerp(vertexVectors[static_cast<std::size_t>(c.edge)],
                vertexVectors[static_cast<std::size_t>((c.edge + 1) % sides)], c.t);
  };
  const Vector3 l = at(left), r = at(right);
  // When both crossings fall together, as at a corner, the left value is used instead of dividing
  // by almost nothing. If the line meets no edge, both ends are the first vector.
  const double t = std::fabs(right.x - left.x) >= 1e-5 ? (sx - left.x) / (right.x - left.x) : 0.0;
  *out = Lerp(l, r, t);
}
