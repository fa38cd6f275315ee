/*
 * Computes vector operations in double and narrows to float only through a range check. Store and
 * StoreScalar do that check before writing, so a failed operation leaves its output unchanged and
 * the in-place forms can pass the same vector as input and output. Lengths, normalizing,
 * reflection and refraction share one dot product whose order of addition depends on the size of
 * the products.
 */
#include "geometry/vector3.h"

#include <cmath>

namespace {

constexpr double kFloatMax = 3.4028234663852886e38;
constexpr double kTiny = 1e-20;

// NaN fails both comparisons, so it is rejected just like an infinity.
bool InFloatRange(double v) { return v <= kFloatMax && v >= -kFloatMax; }

// Tests all three components before any is written.
int Store(Vector3* out, double x, double y, double z) {
  if (!InFloatRange(x) || !InFloatRange(y) || !InFloatRange(z)) return kVectorOutOfRange;
  out->x = static_cast<float>(x);
  out->y = static_cast<float>(y);
  out->z = static_cast<float>(z);
  return 0;
}

int StoreScalar(float* out, double v) {
  if (!InFloatRange(v)) return kVectorOutOfRange;
  *out = static_cast<float>(v);
  return 0;
}

// The product of largest magnitude is added last; ties go to z over y over x.
double OrderedDot(const Vector3& a, const Vector3& b) {
  // A product of two floats is exact in double and cannot overflow it, so rounding enters only in
  // the additions below.
  const double px = double{a.x} * b.x;
  const double py = double{a.y} * b.y;
  const double pz = double{a.z} * b.z;
  // With products 5, 2 and 3, x is strictly largest and the sum runs (2 + 3) + 5.
  if (std::fabs(py) < std::fabs(px)) {
    if (std::fabs(pz) >= std::fabs(px)) return (px + py) + pz;
    return (py + pz) + px;
  }
  if (std::fabs(pz) >= std::fabs(py)) return (px + py) + pz;
  return (px + pz) + py;
}

}  // namespace

int SetVector3(Vector3* v, float x, float y, float z) {
  *v = {x, y, z};
  return 0;
}

int GetVector3Components(const Vector3* v, float* x, float* y, float* z) {
  *x = v->x;
  *y = v->y;
  *z = v->z;
  return 0;
}

int GetVector3Component(const Vector3* v, float* out, int i) {
  switch (i) {
    case 0: *out = v->x; return 0;
    case 1: *out = v->y; return 0;
    case 2: *out = v->z; return 0;
    default: return kVectorBadIndex;
  }
}

int Vector3Sum(Vector3* out, const Vector3* a, const Vector3* b) {
  return Store(out, double{a->x} + b->x, double{a->y} + b->y, double{a->z} + b->z);
}

// Aliasing works because all three sums are computed before Store writes the first one.
int Vector3AddInPlace(Vector3* a, const Vector3* b) { return Vector3Sum(a, a, b); }

int Vector3Difference(Vector3* out, const Vector3* a, const Vector3* b) {
  return Store(out, double{a->x} - b->x, double{a->y} - b->y, double{a->z} - b->z);
}

int Vector3SubtractInPlace(Vector3* a, const Vector3* b) { return Vector3Difference(a, a, b); }

int Vector3Scale(Vector3* out, const Vector3* v, double s) { return Store(out, v->x * s, v->y * s, v->z * s); }

int Vector3ScaleInPlace(Vector3* v, double s) { return Vector3Scale(v, v, s); }

int Vector3Divide(Vector3* out, const Vector3* v, double s) {
  if (std::fabs(s) < kTiny) return kVectorOutOfRange;
  return Store(out, v->x / s, v->y / s, v->z / s);
}

int Vector3DivideInPlace(Vector3* v, double s) { return Vector3Divide(v, v, s); }

int Vector3Negate(Vector3* v) {
  *v = {-v->x, -v->y, -v->z};
  return 0;
}

int Vector3Combine(Vector3* out, double a, const Vector3* va, double b, const Vector3* vb, double c, const Vector3* vc) {
  return Store(out, a * va->x + b * vb->x + c * vc->x, a * va->y + b * vb->y + c * vc->y,
               a * va->z + b * vb->z + c * vc->z);
}

int Vector3DotOrdered(double* out, const Vector3* a, const Vector3* b) {
  *out = OrderedDot(*a, *b);
  return 0;
}

int Vector3DotOrderedF(float* out, const Vector3* a, const Vector3* b) { return StoreScalar(out, OrderedDot(*a, *b)); }

// Uses a fixed order, y and z first and then x, so its last bits can differ from OrderedDot for
// the same input.
int Vector3DotD(double* out, const Vector3* a, const Vector3* b) {
  *out = double{a->y} * b->y + double{a->z} * b->z + double{a->x} * b->x;
  return 0;
}

int Vector3DotF(float* out, const Vector3* a, const Vector3* b) {
  double dot = 0;
  Vector3DotD(&dot, a, b);
  return StoreScalar(out, dot);
}

// Needs no range check: even three squared maximum floats add up to far less than the double
// limit.
int Vector3LengthD(double* out, const Vector3* v) {
  *out = std::sqrt(OrderedDot(*v, *v));
  return 0;
}

int Vector3Length(float* out, const Vector3* v) { return StoreScalar(out, std::sqrt(OrderedDot(*v, *v))); }

int Vector3LengthSquaredD(double* out, const Vector3* v) {
  *out = OrderedDot(*v, *v);
  return 0;
}

// Can fail where Vector3Length succeeds: a component of 2e19 squares to 4e38, beyond the float
// range.
int Vector3LengthSquared(float* out, const Vector3* v) { return StoreScalar(out, OrderedDot(*v, *v)); }

int Vector3Normalize(Vector3* v) {
  const double length = std::sqrt(OrderedDot(*v, *v));
  if (length < kTiny) return kVectorOutOfRange;
  return Store(v, v->x / length, v->y / length, v->z / length);
}

int Vector3Cross(Vector3* out, const Vector3* a, const Vector3* b) {
  const double ax = a->x, ay = a->y, az = a->z, bx = b->x, by = b->y, bz = b->z;
  return Store(out, ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}

// Gives a single component as an unchecked double, so it can succeed where Vector3Cross reports a
// range error.
int Vector3CrossComponent(double* out, const Vector3* a, const Vector3* b, int i) {
  const double ax = a->x, ay = a->y, az = a->z, bx = b->x, by = b->y, bz = b->z;
  switch (i) {
    case 0: *out = ay * bz - az * by; return 0;
    case 1: *out = az * bx - ax * bz; return 0;
    case 2: *out = ax * by - ay * bx; return 0;
    default: return kVectorBadIndex;
  }
}

// The answer goes to out, while the return value is 0 either way. The comparison is exact: 0
// equals -0, and a NaN component makes the vectors unequal.
int Vector3Equal(const Vector3* a, const Vector3* b, int* out) {
  *out = a->x == b->x && a->y == b->y && a->z == b->z ? 1 : 0;
  return 0;
}

// Subtracts twice the part of i along n, which mirrors correctly only if n has unit length. For
// (3, -4, 0) and n = (0, 1, 0), d2 is -8, giving (3, 4, 0) and then (0.6, 0.8, 0). Working in a
// local keeps out unchanged if either step fails.
int Vector3Reflect(const Vector3* i, const Vector3* n, Vector3* out) {
  const double d2 = 2.0 * OrderedDot(*i, *n);
  Vector3 reflected{};
  if (const int result = Store(&reflected, i->x - d2 * n->x, i->y - d2 * n->y, i->z - d2 * n->z); result != 0)
    return result;
  if (const int result = Vector3Normalize(&reflected); result != 0) return result;
  *out = reflected;
  return 0;
}

// Applies Snell's law to unit vectors: t is the part of i across the normal, scaled by eta1 /
// eta2, and its squared length q is the squared sine of the refracted angle.
int Vector3Refract(const Vector3* i, const Vector3* n, double eta1, double eta2, Vector3* out) {
  const double d = OrderedDot(*i, *n);
  if (std::fabs(eta2) < kTiny) return kVectorBadIndex;
  const double ratio = eta1 / eta2;
  Vector3 t{};
  if (const int result = Store(&t, (i->x - d * n->x) * ratio, (i->y - d * n->y) * ratio, (i->z - d * n->z) * ratio);
      result != 0)
    return result;
  const double q = OrderedDot(t, t);
  // A sine above 1 has no refracted ray, and the square root below would be of a negative number.
  if (q > 1.0) {
    *out = *i;
    return kVectorTotalReflection;
  }
  double a = std::sqrt(1.0 - q);
  // Keeps the ray going to the side it was heading for. For i = (0.6, -0.8, 0), n = (0, 1, 0) and
  // equal indices, d is -0.8 and q is 0.36, so a becomes -0.8 and the ray is unchanged.
  if (d < 0) a = -a;
  Vector3 refracted{};
  if (const int result = Store(&refracted, t.x + a * n->x, t.y + a * n->y, t.z + a * n->z); result != 0) return result;
  if (const int result = Vector3Normalize(&refracted); result != 0) return result;
  *out = refracted;
  return 0;
}
