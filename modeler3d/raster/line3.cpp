/*
 * Computes points, projections, distances and intersections on a line from the basic vector
 * operations. Line3SetDirection stores a unit direction, so parameters are distances along the
 * line. Line3Project feeds the distance, which feeds the nearness test, and Line3Intersect falls
 * back on it when the directions are parallel.
 */
#include "raster/line3.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double kTiny = 1e-20;

bool InFloatRange(double v) { return v >= -FLT_MAX && v <= FLT_MAX; }

double Dot(const Vector3& a, const Vector3& b) {
  double d = 0;
  Vector3DotOrdered(&d, &a, &b);
  return d;
}

}  // namespace

int Line3SetPoint(Line3* line, const Vector3* point) { return CopyPoint3(point, &line->point); }

int CopyPoint3(const Vector3* source, Vector3* destination) {
  *destination = *source;
  return 0;
}

int Line3SetDirection(Line3* line, const Vector3* direction) {
  Vector3 d = *direction;
  if (Vector3Normalize(&d) != 0) return -1;
  line->direction = d;
  return 0;
}

int Line3GetDirection(const Line3* line, Vector3* out) { return CopyPoint3(&line->direction, out); }

// A NaN coordinate fails the range test too and gives -2; out is written only on success.
int Line3PointAt(const Line3* line, double t, Vector3* out) {
  const double x = line->point.x + t * line->direction.x;
  const double y = line->point.y + t * line->direction.y;
  const double z = line->point.z + t * line->direction.z;
  if (!InFloatRange(x) || !InFloatRange(y) || !InFloatRange(z)) return -2;
  *out = Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  return 0;
}

int Line3ParameterOf(const Line3* line, const Vector3* point, double* out) {
  const Vector3& d = line->direction;
  // Dividing by the largest component avoids a zero or tiny divisor: direction (0.6, 0, 0.8) and a
  // z difference of 4 give 5. The other two axes are not looked at, so a point off the line gets
  // no error.
  const double ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  if (ax > ay && ax > az)
    *out = (double{point->x} - line->point.x) / d.x;
  else if (ay >= ax && ay > az)
    *out = (double{point->y} - line->point.y) / d.y;
  else
    *out = (double{point->z} - line->point.z) / d.z;
  return 0;
}

int Line3Project(const Line3* line, const Vector3* q, double* t, Vector3* foot) {
  const double dd = Dot(line->direction, line->direction);
  if (dd < kTiny) return -2;
  *t = (Dot(*q, line->direction) - Dot(line->point, line->direction)) / dd;
  return Line3PointAt(line, *t, foot);
}

int Line3Distance(const Line3* line, const Vector3* q, double* out) {
  double t = 0;
  Vector3 foot{};
  if (const int r = Line3Project(line, q, &t, &foot); r != 0) return r;
  Vector3 gap{};
  if (Vector3Difference(&gap, &foot, q) != 0) return -1;
  return Vector3LengthD(out, &gap) != 0 ? -1 : 0;
}

int Line3IsNear(const Line3* line, const Vector3* q, double limit, int* out) {
  double d = 0;
  if (const int r = Line3Distance(line, q, &d); r != 0) return r;
  *out = d < limit ? 1 : 0;
  return 0;
}

// Skew lines also answer kLinesCrossing, since the gap between them is not tested; the point is
// then the one on a nearest to b.
int Line3Intersect(const Line3* a, const Line3* b, LineRelation* relation, double* t, Vector3* point) {
  Vector3 d{}, c1{}, c2{};
  if (Vector3Difference(&d, &b->point, &a->point) != 0 || Vector3Cross(&c1, &d, &b->direction) != 0 ||
      Vector3Cross(&c2, &a->direction, &b->direction) != 0)
    return -1;
  // For unit directions s is the squared sine of the angle between the lines.
  const double s = Dot(c2, c2);
  if (s >= kTiny) {
    *relation = kLinesCrossing;
    *t = Dot(c1, c2) / s;
    return Line3PointAt(a, *t, point);
  }
  double along = 0;
  Vector3 foot{}, gap{};
  if (const int r = Line3Project(a, &b->point, &along, &foot); r != 0) return r;
  double distance = 0;
  if (Vector3Difference(&gap, &foot, &b->point) != 0 || Vector3LengthD(&distance, &gap) != 0) return -1;
  if (distance < kTiny) {
    *relation = kLinesCollinear;
    *t = along;
  } else {
    *relation = kLinesParallel;
  }
  return 0;
}

int Line3IntersectPlane(const Line3* line, const Vector3* n, double d, int* parallel, double* t) {
  const double k = Dot(*n, line->direction);
  // A line lying in the plane counts as parallel too, and t is left unset.
  if (std::fabs(k) < kTiny) {
    *parallel = 1;
    return 0;
  }
  *parallel = 0;
  *t = -(Dot(*n, line->point) - d) / k;
  return 0;
}
