/*
 * Supplies the vector, colour and scan-row arithmetic used by the render passes. Vector work is
 * done in long double and narrowed to float at the end, which keeps differences of close
 * coordinates accurate. Degenerate input is answered with a defined fallback, such as an unchanged
 * or zero vector, and the normal routines also raise GeometryErrorFlag. Clipping builds on
 * IntersectAtRow, with row positions held in 16.16 fixed point.
 */
#include "render/vector_routines.h"

#include <cmath>
#include <cstdlib>

#include "geometry/model_store.h"
#include "geometry/camera_view.h"
#include "render/render_state.h"

double DotProduct3(float ax, float ay, float az, float bx, float by, float bz) {
  return static_cast<double>(static_cast<long double>(ax) * bx + static_cast<long double>(ay) * by +
                             static_cast<long double>(az) * bz);
}

double DotProduct3Vec(const Vector3& a, const Vector3& b) { return DotProduct3(a.x, a.y, a.z, b.x, b.y, b.z); }

namespace {

long double Length(long double x, long double y, long double z) { return std::sqrt(x * x + y * y + z * z); }

Vector3 ToVector(long double x, long double y, long double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Newell's sums over the polygon's corners, each mapped by the matrix when
// one is given; false when the polygon cannot be read.
bool NewellNormal(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                  const Matrix4* matrix) {
  ModelPolygon face{};
  if (GetModelPolygonCopy(model, polygon, &face) != 0 || face.sideCount < 3) return false;
  const int sides = face.sideCount;
  // A corner is found in two steps, from the edge to its vertex number and from there to the
  // coordinates. The matrix is applied in place, so the sums below work wholly in the target
  // frame.
  auto corner = [&](int k, Vector3* v) {
    ModelEdge edge{};
    if (GetModelEdgeCopy(model, firstEdge + k, &edge) != 0 || GetModelVertexCopy(model, edge.vertex, v) != 0)
      return false;
    if (matrix) matrix->TransformPoint(*v, *v);
    return true;
  };
  long double nx = 0, ny = 0, nz = 0;
  Vector3 first{}, a{};
  if (!corner(0, &first)) return false;
  a = first;
  // The last round returns to the saved first corner and so closes the polygon without reading it
  // again.
  for (int k = 1; k <= sides; ++k) {
    Vector3 b = first;
    if (k < sides && !corner(k, &b)) return false;
    // Every side adds to all three sums, so corners that are not quite in one plane still give an
    // averaged normal. For the unit square (0,0), (1,0), (1,1), (0,1) at z = 0, only the third
    // side counts and nz becomes 2, twice the area.
    nx += (static_cast<long double>(a.z) + b.z) * (static_cast<long double>(a.y) - b.y);
    ny += (static_cast<long double>(a.x) + b.x) * (static_cast<long double>(a.z) - b.z);
    nz += (static_cast<long double>(a.y) + b.y) * (static_cast<long double>(a.x) - b.x);
    a = b;
  }
  const long double length = Length(nx, ny, nz);
  // The output is left untouched on failure; the callers write the zero vector.
  if (length < 1e-8L) return false;
  *out = ToVector(nx / length, ny / length, nz / length);
  return true;
}

}  // namespace

void Normal3Points(Vector3* out, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
  GeometryErrorFlag = 0;
  const long double ux = static_cast<long double>(p1.x) - p0.x, uy = static_cast<long double>(p1.y) - p0.y,
                    uz = static_cast<long double>(p1.z) - p0.z;
  const long double vx = static_cast<long double>(p2.x) - p0.x, vy = static_cast<long double>(p2.y) - p0.y,
                    vz = static_cast<long double>(p2.z) - p0.z;
  const long double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const long double length = Length(nx, ny, nz);
  // The length is twice the triangle's area, so legs of 0.2 and 0.2 give 0.04 and raise the flag,
  // although a proper unit normal is still returned.
  if (length < 0.05L) GeometryErrorFlag = 1;
  *out = length > 0 ? ToVector(nx / length, ny / length, nz / length) : ToVector(nx, ny, nz);
}

// Unlike Normal3Points, this does not clear the error flag first, so an error from an earlier call
// stays visible until something else resets it.
void ComputePolygonNormal(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge) {
  if (!NewellNormal(out, model, polygon, firstEdge, nullptr)) {
    *out = {0, 0, 0};
    GeometryErrorFlag = 1;
  }
}

// The corners are transformed rather than the finished normal, which keeps the result
// perpendicular to the polygon even under uneven scaling.
void ComputePolygonNormalInFrame(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                                 const Matrix4& matrix) {
  if (!NewellNormal(out, model, polygon, firstEdge, &matrix)) {
    *out = {0, 0, 0};
    GeometryErrorFlag = 1;
  }
}

Vector3 GetPolygonNormalInFrame(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                                const Matrix4& matrix) {
  Vector3 normal{};
  ComputePolygonNormalInFrame(&normal, model, polygon, firstEdge, matrix);
  return normal;
}

void DirectionVector(Vector3* out, const Vector3& a, const Vector3& b) {
  const long double x = static_cast<long double>(b.x) - a.x, y = static_cast<long double>(b.y) - a.y,
                    z = static_cast<long double>(b.z) - a.z;
  const long double length = Length(x, y, z);
  *out = length > 0 ? ToVector(x / length, y / length, z / length) : ToVector(x, y, z);
}

void DirectionVectorTo(Vector3* out, const Vector3& a, const Vector3& b) { DirectionVector(out, a, b); }

// An edge-on surface counts as facing here, whereas FacingTest demands a positive product. A point
// at the eye leaves the view vector zero and therefore also returns 1.
int ViewFacing(const Vector3& point, const Vector3& normal, Vector3* view) {
  if (PerspectiveOn) {
    *view = {-point.x, -point.y, -point.z};
    NormalizeInPlace(view);
  } else {
    *view = {0.0f, 0.0f, -1.0f};
  }
  return DotProduct3Vec(*view, normal) >= 0 ? 1 : 0;
}

// The plane is taken to pass through the origin, and a point lying on it belongs to side 1.
int PlaneSide(const Vector3& normal, const Vector3& point) { return DotProduct3Vec(normal, point) >= 0 ? 1 : 0; }

void NormalizeInPlace(Vector3* v) {
  const long double length = Length(v->x, v->y, v->z);
  if (length > 0) *v = ToVector(v->x / length, v->y / length, v->z / length);
}

// Follows the line from p to n to the place where it is perpendicular to d, and normalises that.
// With d = (0,0,1), p = (1,0,-1) and n = (1,0,1), e is -1 and f is 2, so t = 0.5 and the result is
// (1,0,0).
void BendNormalToSilhouette(const Vector3& d, const Vector3& p, Vector3* n) {
  const long double px = p.x, py = p.y, pz = p.z, nx = n->x, ny = n->y, nz = n->z;
  const long double cross = std::fabs(px * ny - nx * py) + std::fabs(px * nz - nx * pz) + std::fabs(py * nz - ny * pz);
  // Parallel vectors span no plane to turn in, so p is taken as it is. Past this test the line
  // cannot run through the origin, and the result has a length to normalise.
  if (cross < 1e-6L) {
    *n = p;
    return;
  }
  const long double e = static_cast<long double>(d.x) * px + static_cast<long double>(d.y) * py +
                        static_cast<long double>(d.z) * pz;
  const long double f = static_cast<long double>(d.x) * nx + static_cast<long double>(d.y) * ny +
                        static_cast<long double>(d.z) * nz - e;
  // Either p is already perpendicular to d, or the line runs parallel to the wanted plane and the
  // division would fail.
  if (e == 0 || std::fabs(f) < 1e-6L) {
    *n = p;
    return;
  }
  const long double t = -e / f;
  *n = ToVector(px + t * (nx - px), py + t * (ny - py), pz + t * (nz - pz));
  NormalizeInPlace(n);
}

void ClampColour255(std::uint16_t* r, std::uint16_t* g, std::uint16_t* b) {
  for (std::uint16_t* c : {r, g, b})
    if (*c > 255) *c = 255;
}

void ClampByte(std::int16_t* value) {
  if (*value < 0) *value = 0;
  if (*value > 255) *value = 255;
}

void SetupLinearStep(InterpolationStep* out, std::uint16_t a, std::uint16_t b, std::uint16_t n) {
  out->start = static_cast<std::int32_t>(a) * 65536 + 0x800;
  if (a == b || n == 0) {
    out->step = 0;
    return;
  }
  // The product is formed in 64 bits because a difference of 65535 shifted by 16 bits exceeds 32.
  // From 10 to 20 in 4 steps gives 163840, which is 2.5 in 16.16.
  out->step = static_cast<std::int32_t>((static_cast<std::int64_t>(b) - a) * 65536 / n);
}

void SetupSaturatingStep(InterpolationStep* out, std::int32_t first, std::int32_t last, double d) {
  out->start = first;
  const double difference = static_cast<double>(last) - first;
  if (d <= 1.0) {
    if (d == 0.0) {
      // With no distance to divide by, the whole difference becomes the step; unsigned subtraction
      // lets it wrap without undefined behaviour.
      out->step = static_cast<std::int32_t>(static_cast<std::uint32_t>(last) - static_cast<std::uint32_t>(first));
      return;
    }
    // A divisor below 1 enlarges the difference. For 2000000000 and d = 0.5 the quotient would be
    // 4000000000, so the step is held at the 32-bit limit with its sign kept.
    if (std::fabs(difference) >= d * 2147483647.0) {
      out->step = difference < 0 ? -2147483647 : 2147483647;
      return;
    }
  } else if (first == last) {
    out->step = 0;
    return;
  }
  out->step = static_cast<std::int32_t>(std::trunc(difference / d));
}

namespace {

bool OnRow(const RowClipPoint& p, int row) { return (p.y & 0xFFFF) == 0 && (p.y >> 16) == row; }

// Both kinds keep a point exactly on the row. Subtracting 1 moves such a point into the row
// before, while a point even 1/65536 further down stays outside.
bool Inside(const RowClipPoint& p, int row, int kind) {
  if (kind == kKeepAtOrBelow) return (p.y >> 16) >= row;
  return ((p.y - 1) >> 16) < row;
}

}  // namespace

// End points already on the row are copied, which avoids rounding. Otherwise their y values must
// differ; the clipper ensures this by passing one point from each side. From x 100 at row 10 to x
// 200 at row 20, row 15 gives x = 150.
void IntersectAtRow(int row, const RowClipPoint& a, const RowClipPoint& b, RowClipPoint* out) {
  if (OnRow(a, row)) {
    *out = a;
    return;
  }
  if (OnRow(b, row)) {
    *out = b;
    return;
  }
  const std::int64_t target = static_cast<std::int64_t>(row) * 65536;
  const double slope = (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
  out->y = static_cast<std::int32_t>(target);
  out->x = static_cast<std::uint16_t>(a.x + static_cast<std::int32_t>(std::trunc(slope * static_cast<double>(target - a.y))));
}

// Walks the sides in order and emits the crossing before the corner that follows it, so the
// outline keeps its direction. A triangle with rows 0, 10 and 10 cut at 5 with kKeepAtOrBelow
// gives two crossings and two corners. The output must not overlap the input, which is still being
// read.
int ClipPolygonAtRow(int row, std::span<const RowClipPoint> in, RowClipPoint* out, int kind) {
  if ((kind != kKeepAtOrBelow && kind != kKeepAtOrAbove) || in.empty()) return 0;
  int count = 0;
  // Starting from the last point treats the closing side like the others.
  const RowClipPoint* previous = &in.back();
  for (const RowClipPoint& current : in) {
    const bool previousInside = Inside(*previous, row, kind);
    const bool currentInside = Inside(current, row, kind);
    if (currentInside) {
      // When the entering corner lies exactly on the row, the crossing equals it and the point is
      // written twice.
      if (!previousInside) IntersectAtRow(row, *previous, current, &out[count++]);
      out[count++] = current;
    } else if (previousInside) {
      IntersectAtRow(row, *previous, current, &out[count++]);
    }
    previous = &current;
  }
  return count;
}
