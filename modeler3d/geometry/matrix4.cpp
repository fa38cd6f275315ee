#include "geometry/matrix4.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "geometry/scalar_math.h"

namespace {

constexpr double kSmallestNormalFloat = 1.1754943508222875e-38;

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Two doubles, half a row of a matrix: 16 bytes, the vector width that every
// x86-64 (SSE2) and AArch64 (NEON) target has, so the operations stay in them.
using Double2 = double __attribute__((vector_size(2 * sizeof(double))));
// A whole row, used only to widen and narrow rows in one step.
using Double4 = double __attribute__((vector_size(4 * sizeof(double))));
using Float4 = float __attribute__((vector_size(4 * sizeof(float))));
using Bits2 = std::int64_t __attribute__((vector_size(2 * sizeof(std::int64_t))));

// Widens four floats to two pairs of doubles in whole-vector steps.
void Widen(Float4 values, Double2& left, Double2& right) {
  const Double4 wide = __builtin_convertvector(values, Double4);
  left = __builtin_shufflevector(wide, wide, 0, 1);
  right = __builtin_shufflevector(wide, wide, 2, 3);
}

// Narrows two pairs of doubles to four floats in whole-vector steps.
Float4 Narrow(Double2 left, Double2 right) {
  const Double4 sums = __builtin_shufflevector(left, right, 0, 1, 2, 3);
  return __builtin_convertvector(sums, Float4);
}

void WidenRow(const float* row, Double2& left, Double2& right) {
  Float4 values;
  std::memcpy(&values, row, sizeof values);
  Widen(values, left, right);
}

void NarrowRow(Double2 left, Double2 right, float* row) {
  const Float4 rounded = Narrow(left, right);
  std::memcpy(row, &rounded, sizeof rounded);
}

// Keeps the products whose magnitude exceeds the smallest normal float and
// turns the others (and NaNs) into +0.0.
Double2 WithoutTinyProducts(Double2 products) {
  constexpr Bits2 kMagnitudeBits = {0x7FFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF};
  constexpr Double2 kLimit = {kSmallestNormalFloat, kSmallestNormalFloat};
  const auto magnitudes = std::bit_cast<Double2>(std::bit_cast<Bits2>(products) & kMagnitudeBits);
  return magnitudes > kLimit ? products : Double2{};
}

// dst = b · a in double sums, with or without the filter of tiny products.
// Row r of the product accumulates b[r][k] · (row k of a) for k = 0..3, so each
// element sums its products in k order. A filtered product is replaced by
// +0.0, which leaves the sum as it was; the select is a compare-and-mask with
// no branch. The result goes through a local, so dst may be a or b.
template <bool kSkipTiny>
void Multiply(const float* a, const float* b, float* dst) {
  Double2 rows[8];
  for (int k = 0; k < 4; ++k) WidenRow(a + 4 * k, rows[2 * k], rows[2 * k + 1]);
  float result[16];
  for (int r = 0; r < 4; ++r) {
    Double2 first, second;
    WidenRow(b + 4 * r, first, second);
    // b[r][k] in both lanes, for k = 0..3.
    const Double2 factors[4] = {
        __builtin_shufflevector(first, first, 0, 0), __builtin_shufflevector(first, first, 1, 1),
        __builtin_shufflevector(second, second, 0, 0), __builtin_shufflevector(second, second, 1, 1)};
    Double2 left = {}, right = {};
    for (int k = 0; k < 4; ++k) {
      const Double2 productLeft = factors[k] * rows[2 * k];
      const Double2 productRight = factors[k] * rows[2 * k + 1];
      if constexpr (kSkipTiny) {
        left += WithoutTinyProducts(productLeft);
        right += WithoutTinyProducts(productRight);
      } else {
        left += productLeft;
        right += productRight;
      }
    }
    NarrowRow(left, right, result + 4 * r);
  }
  std::memcpy(dst, result, sizeof result);
}

// Builds the rotation about axis 0 (x), 1 (y) or 2 (z) from a sine and cosine.
void RotationMatrix(int axis, double s, double c, float* out) {
  std::memcpy(out, kIdentity, sizeof kIdentity);
  const auto fs = static_cast<float>(s);
  const auto fc = static_cast<float>(c);
  switch (axis) {
    case 0: out[5] = fc; out[6] = -fs; out[9] = fs; out[10] = fc; break;
    case 1: out[0] = fc; out[2] = fs; out[8] = -fs; out[10] = fc; break;
    default: out[0] = fc; out[1] = -fs; out[4] = fs; out[5] = fc; break;
  }
}

// A matrix held as four rows of floats, so that a run of operations keeps it
// in registers and each operation's reads take the last one's results directly.
struct Rows {
  Float4 row[4];
};

Rows LoadRows(const float* m) {
  Rows rows;
  std::memcpy(rows.row, m, sizeof rows.row);
  return rows;
}

void StoreRows(const Rows& rows, float* m) { std::memcpy(m, rows.row, sizeof rows.row); }

// Each float of a row of finite floats plus 0.0, which is exact in float as
// in double: the value, with -0 made +0.
[[gnu::always_inline]] inline Float4 PlusZero(Float4 row) { return Float4{} + row; }

// No element with an all-ones exponent (an infinity or a NaN).
[[gnu::always_inline]] inline bool AllFinite(const Rows& rows) {
  using Bits4 = std::uint32_t __attribute__((vector_size(4 * sizeof(std::uint32_t))));
  constexpr Bits4 kExponent = {0x7F800000u, 0x7F800000u, 0x7F800000u, 0x7F800000u};
  Bits4 special = {};
  for (const Float4& row : rows.row) {
    special |= std::bit_cast<Bits4>((std::bit_cast<Bits4>(row) & kExponent) == kExponent);
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &special, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// The rotation about an axis applied to a matrix of finite elements exactly
// as Multiply forms the product: in each row's sum the terms of the
// rotation's zeros are zeros, which leave the sum as it is but for turning
// -0 into +0 (the 0.0 + below). Only the two rows the axis mixes change.
template <int kAxis>
[[gnu::always_inline]] inline void RotateFiniteRows(Rows& rows, float fs, float fc) {
  constexpr int i = kAxis == 0 ? 1 : 0;
  constexpr int j = kAxis == 2 ? 1 : 2;
  // Row i of the rotation holds (a at i, b at j), row j (c at i, d at j).
  const double a = fc, d = fc;
  const double b = kAxis == 1 ? fs : -fs;
  const double c = kAxis == 1 ? -fs : fs;
  for (int r = 0; r < 4; ++r) {
    if (r != i && r != j) rows.row[r] = PlusZero(rows.row[r]);
  }
  // A quarter or half turn (or none): each sum is of ±1 times an element and a
  // signed zero, every step exact in float as in double.
  if ((fs == 0.0f && (fc == 1.0f || fc == -1.0f)) || (fc == 0.0f && (fs == 1.0f || fs == -1.0f))) {
    const Float4 x = rows.row[i], y = rows.row[j];
    const auto fa = static_cast<float>(a), fb = static_cast<float>(b);
    const auto fcs = static_cast<float>(c), fd = static_cast<float>(d);
    rows.row[i] = (Float4{} + fa * x) + fb * y;
    rows.row[j] = (Float4{} + fcs * x) + fd * y;
    return;
  }
  const Double2 zero = {};
  Double2 xLeft, xRight, yLeft, yRight;
  Widen(rows.row[i], xLeft, xRight);
  Widen(rows.row[j], yLeft, yRight);
  rows.row[i] = Narrow((zero + a * xLeft) + b * yLeft, (zero + a * xRight) + b * yRight);
  rows.row[j] = Narrow((zero + c * xLeft) + d * yLeft, (zero + c * xRight) + d * yRight);
}

// The sines and cosines of recent angles: the heading and tilt that turn an
// axis onto y repeat from one rotation about it to the next.
struct RecentAngle {
  bool used = false;
  std::uint64_t degrees = 0;  // the angle's bits
  float sine = 0.0f;
  double cosine = 0.0;
};
constexpr int kRecentAngleBits = 6;
thread_local std::array<RecentAngle, std::size_t{1} << kRecentAngleBits> recentAngles;

// The float sine and the cosine of an axis rotation, with the exact zeros.
void SineAndCosine(double degrees, float* sine, double* cosine) {
  // Quarter and half turns as the formula below gives them: sin(±90°) is ±1 in
  // double, and cos of the radians nearest ±180° is -1.
  if (degrees == 0.0 || degrees == 90.0 || degrees == -90.0 || degrees == 180.0 || degrees == -180.0) {
    *sine = degrees == 90.0 ? 1.0f : degrees == -90.0 ? -1.0f : degrees == 0.0 && std::signbit(degrees) ? -0.0f : 0.0f;
    *cosine = degrees == 0.0 ? 1.0 : degrees == 90.0 || degrees == -90.0 ? 0.0 : -1.0;
    return;
  }
  const auto bits = std::bit_cast<std::uint64_t>(degrees);
  RecentAngle& recent = recentAngles[((bits ^ (bits >> 31)) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentAngleBits)];
  if (!recent.used || recent.degrees != bits) {
    const double radians = degrees * kDegreesToRadians;
    float s = static_cast<float>(std::sin(radians));
    if (degrees == 180.0 || degrees == -180.0) s = 0.0f;
    recent.sine = s;
    recent.cosine = (s == 1.0f || s == -1.0f) ? 0.0 : std::cos(radians);
    recent.degrees = bits;
    recent.used = true;
  }
  *sine = recent.sine;
  *cosine = recent.cosine;
}

// The rotation as the whole product, for a matrix with an infinity or a NaN.
[[gnu::noinline]] void RotateRowsByProduct(Rows& rows, int axis, float sine, double cosine) {
  Matrix4 matrix, rotation;
  StoreRows(rows, matrix.m);
  RotationMatrix(axis, sine, cosine, rotation.m);
  matrix.Concatenate(rotation);
  rows = LoadRows(matrix.m);
}

// The rotation of degrees about axis 0 (x), 1 (y) or 2 (z): the rows of a
// finite matrix, the whole product otherwise. Inlined, so that a run of
// operations keeps the rows in registers.
[[gnu::always_inline]] inline void RotateRows(Rows& rows, int axis, double degrees) {
  float sine;
  double cosine;
  SineAndCosine(degrees, &sine, &cosine);
  if (!AllFinite(rows)) {
    RotateRowsByProduct(rows, axis, sine, cosine);
    return;
  }
  if (degrees == 0.0) {
    // Every product with the zero sine is a zero, with the cosine 1 the element itself.
    for (Float4& row : rows.row) row = PlusZero(row);
    return;
  }
  const auto fc = static_cast<float>(cosine);
  if (axis == 0) RotateFiniteRows<0>(rows, sine, fc);
  if (axis == 1) RotateFiniteRows<1>(rows, sine, fc);
  if (axis == 2) RotateFiniteRows<2>(rows, sine, fc);
}

void TranslateRows(Rows& rows, double dx, double dy, double dz) {
  const double offsets[3] = {dx, dy, dz};
  for (int r = 0; r < 3; ++r) {
    const Float4 row = rows.row[r];
    const auto moved = static_cast<float>(row[3] + offsets[r]);
    rows.row[r] = __builtin_shufflevector(row, Float4{moved, moved, moved, moved}, 0, 1, 2, 4);
  }
}

void ScaleRows(Rows& rows, double sx, double sy, double sz) {
  const double factors[3] = {sx, sy, sz};
  for (int r = 0; r < 3; ++r) {
    Double2 left, right;
    Widen(rows.row[r], left, right);
    rows.row[r] = Narrow(left * factors[r], right * factors[r]);
  }
}

void RotateExact(Matrix4& matrix, int axis, double degrees) {
  Rows rows = LoadRows(matrix.m);
  RotateRows(rows, axis, degrees);
  StoreRows(rows, matrix.m);
}

int GaussJordanInvert(const float* src, float* dst, double threshold) {
  double a[4][4];
  double inv[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int i = 0; i < 16; ++i) a[i / 4][i % 4] = src[i];
  for (int i = 0; i < 4; ++i) {
    if (!(a[i][i] >= threshold || a[i][i] <= -threshold)) {
      int j = i + 1;
      while (j < 4 && !(a[j][i] > threshold || a[j][i] < -threshold)) ++j;
      if (j == 4) return 0;
      for (int k = i; k < 4; ++k) std::swap(a[i][k], a[j][k]);
      for (int k = 0; k < 4; ++k) std::swap(inv[i][k], inv[j][k]);
    }
    auto eliminate = [&](int r) {
      const double f = a[r][i] / a[i][i];
      for (int k = i + 1; k < 4; ++k) a[r][k] -= f * a[i][k];
      for (int k = 0; k < 4; ++k) inv[r][k] -= f * inv[i][k];
    };
    for (int r = i + 1; r < 4; ++r) eliminate(r);
    for (int r = i - 1; r >= 0; --r) eliminate(r);
  }
  for (int i = 0; i < 4; ++i) {
    const double scale = 1.0 / a[i][i];
    for (int k = 0; k < 4; ++k) dst[4 * i + k] = static_cast<float>(inv[i][k] * scale);
  }
  return 1;
}

double ColumnLength(const Matrix4& matrix, int column) {
  const double x = matrix.m[column], y = matrix.m[4 + column], z = matrix.m[8 + column];
  return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

void Matrix4::SetIdentity() { std::memcpy(m, kIdentity, sizeof m); }

Matrix4& Matrix4::Assign(const Matrix4& src) {
  std::memcpy(m, src.m, sizeof m);
  return *this;
}

int Matrix4::Equals(const Matrix4& other) const {
  for (int i = 0; i < 16; ++i)
    if (m[i] != other.m[i]) return 0;
  return 1;
}

Matrix4& Matrix4::Add(const Matrix4& other) { return AddInto(*this, other); }

Matrix4& Matrix4::Subtract(const Matrix4& other) { return SubtractInto(*this, other); }

Matrix4& Matrix4::AddInto(Matrix4& dst, const Matrix4& other) const {
  for (int i = 0; i < 16; ++i) dst.m[i] = static_cast<float>(double{m[i]} + other.m[i]);
  return dst;
}

Matrix4& Matrix4::SubtractInto(Matrix4& dst, const Matrix4& other) const {
  for (int i = 0; i < 16; ++i) dst.m[i] = static_cast<float>(double{m[i]} - other.m[i]);
  return dst;
}

Matrix4& Matrix4::MultiplyInto(Matrix4& dst, const Matrix4& other) const {
  Multiply<false>(m, other.m, dst.m);
  return dst;
}

void Matrix4::Concatenate(const Matrix4& other) { MultiplyInto(*this, other); }

void Matrix4::Translate(double dx, double dy, double dz) { TranslateMatrix(m, dx, dy, dz); }

void Matrix4::Scale(double sx, double sy, double sz) { ScaleMatrix(m, sx, sy, sz); }

void Matrix4::RotateX(double degrees) { RotateExact(*this, 0, degrees); }
void Matrix4::RotateY(double degrees) { RotateExact(*this, 1, degrees); }
void Matrix4::RotateZ(double degrees) { RotateExact(*this, 2, degrees); }

void Matrix4::RotateAboutLine(const double point[3], double heading, double tilt, double angle) {
  Rows rows = LoadRows(m);
  TranslateRows(rows, -point[0], -point[1], -point[2]);
  RotateRows(rows, 2, heading);
  RotateRows(rows, 0, tilt);
  RotateRows(rows, 1, angle);
  RotateRows(rows, 0, -tilt);
  RotateRows(rows, 2, -heading);
  TranslateRows(rows, point[0], point[1], point[2]);
  StoreRows(rows, m);
}

void Matrix4::StretchAboutLine(const double point[3], double heading, double tilt, double factor) {
  Rows rows = LoadRows(m);
  TranslateRows(rows, -point[0], -point[1], -point[2]);
  RotateRows(rows, 2, heading);
  RotateRows(rows, 0, tilt);
  ScaleRows(rows, 1.0, factor, 1.0);
  RotateRows(rows, 0, -tilt);
  RotateRows(rows, 2, -heading);
  TranslateRows(rows, point[0], point[1], point[2]);
  StoreRows(rows, m);
}

bool Matrix4::StretchAlongYAfter(const double point[3], double factor) {
  // The stretch's rows as StretchAboutLine leaves them from the identity: the
  // turns by signed zeros only turn -0 into +0 (the 0.0f +), the scale touches row 1.
  float s[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  float moved[3];
  for (int r = 0; r < 3; ++r) moved[r] = static_cast<float>(0.0 + -point[r]);
  const auto scaled = static_cast<float>(1.0 * factor);
  const auto scaledMove = static_cast<float>(double{moved[1]} * factor);
  Rows rows = LoadRows(m);
  if (!(std::isfinite(moved[0]) && std::isfinite(moved[1]) && std::isfinite(moved[2]) && std::isfinite(scaled) &&
        std::isfinite(scaledMove) && AllFinite(rows))) {
    return false;
  }
  s[1][1] = 0.0f + scaled;
  moved[0] = 0.0f + moved[0];
  moved[1] = 0.0f + scaledMove;
  moved[2] = 0.0f + moved[2];
  for (int r = 0; r < 3; ++r) s[r][3] = static_cast<float>(double{moved[r]} + point[r]);
  const double a = s[1][1], u0 = s[0][3], b = s[1][3], u2 = s[2][3];
  // this · stretch as Multiply sums it: with finite elements the products by
  // the stretch's zeros are signed zeros, which change no sum that starts at +0.
  float result[16];
  for (int r = 0; r < 4; ++r) {
    const double m0 = m[4 * r], m1 = m[4 * r + 1], m2 = m[4 * r + 2], m3 = m[4 * r + 3];
    result[4 * r] = static_cast<float>(0.0 + m0);
    result[4 * r + 1] = static_cast<float>(0.0 + m1 * a);
    result[4 * r + 2] = static_cast<float>(0.0 + m2);
    result[4 * r + 3] = static_cast<float>((((0.0 + m0 * u0) + m1 * b) + m2 * u2) + m3);
  }
  std::memcpy(m, result, sizeof result);
  return true;
}

Vector3& Matrix4::TransformPoint(Vector3& dst, const Vector3& src) const {
  Vector3 point = src;
  Mat4TransformPoint(m, &point);
  dst = point;
  return dst;
}

Matrix4& Matrix4::GetInverse(Matrix4& dst) const {
  InvertMatrix(m, dst.m);
  return dst;
}

void Matrix4::Invert() { InvertMatrix(m, m); }

void Matrix4::ClearTranslation() { m[3] = m[7] = m[11] = 0.0f; }

void Matrix4::RemoveScale() {
  const float tx = m[3], ty = m[7], tz = m[11];
  ClearTranslation();
  Matrix4 inverseScale;
  inverseScale.SetIdentity();
  for (int c = 0; c < 3; ++c) inverseScale.m[5 * c] = static_cast<float>(1.0 / ColumnLength(*this, c));
  inverseScale.MultiplyInto(*this, *this);
  m[3] = tx;
  m[7] = ty;
  m[11] = tz;
}

void Matrix4::ExtractScale() {
  const float tx = m[3], ty = m[7], tz = m[11];
  ClearTranslation();
  const double lengths[3] = {ColumnLength(*this, 0), ColumnLength(*this, 1), ColumnLength(*this, 2)};
  SetIdentity();
  for (int c = 0; c < 3; ++c) m[5 * c] = static_cast<float>(lengths[c]);
  m[3] = tx;
  m[7] = ty;
  m[11] = tz;
}

int InvertMatrix(const float* src, float* dst) {
  if (GaussJordanInvert(src, dst, 1e-6) == 1) return 1;
  DebugTrace("Bad matrix");
  std::memcpy(dst, kIdentity, sizeof kIdentity);
  return 0;
}

int Mat4Invert(float* src, float* dst) {
  if (GaussJordanInvert(src, dst, 1e-7) == 1) return 0;
  DebugTrace("Bad matrix");
  std::memcpy(dst, kIdentity, sizeof kIdentity);
  std::memcpy(src, kIdentity, sizeof kIdentity);
  return -1;
}

void Mat4Multiply(const float* a, const float* b, float* dst) {
  // A product with the identity keeps the other factor's elements, each summed
  // with the filtered zeros: +0.0 where the filter takes the element itself.
  const bool identityA = std::memcmp(a, kIdentity, sizeof kIdentity) == 0;
  if (identityA || std::memcmp(b, kIdentity, sizeof kIdentity) == 0) {
    const float* other = identityA ? b : a;
    for (int r = 0; r < 4; ++r) {
      Double2 left, right;
      WidenRow(other + 4 * r, left, right);
      NarrowRow(WithoutTinyProducts(left), WithoutTinyProducts(right), dst + 4 * r);
    }
    return;
  }
  Multiply<true>(a, b, dst);
}

void Mat4TransformPoint(const float* m, Vector3* p) {
  const double x = p->x, y = p->y, z = p->z;
  p->x = static_cast<float>(m[0] * x + m[1] * y + m[2] * z + m[3]);
  p->y = static_cast<float>(m[4] * x + m[5] * y + m[6] * z + m[7]);
  p->z = static_cast<float>(m[8] * x + m[9] * y + m[10] * z + m[11]);
}

void Mat4TransformNormalFlipZ(const float* m, Vector3* v) {
  const double x = v->x, y = v->y, z = v->z;
  v->x = static_cast<float>(m[0] * x + m[1] * y + m[2] * z);
  v->y = static_cast<float>(m[4] * x + m[5] * y + m[6] * z);
  v->z = static_cast<float>(-(m[8] * x + m[9] * y + m[10] * z));
}

void TransformIntPoint(IntPoint3* p, const float* m) {
  const double x = p->x, y = p->y, z = p->z;
  p->x = static_cast<std::int32_t>(m[0] * x + m[1] * y + m[2] * z + m[3]);
  p->y = static_cast<std::int32_t>(m[4] * x + m[5] * y + m[6] * z + m[7]);
  p->z = static_cast<std::int32_t>(m[8] * x + m[9] * y + m[10] * z + m[11]);
}

float* TranslateMatrix(float* m, double dx, double dy, double dz) {
  Rows rows = LoadRows(m);
  TranslateRows(rows, dx, dy, dz);
  StoreRows(rows, m);
  return m;
}

void RotateMatrixAboutAxis(double degrees, char axis, float* m) {
  float rotation[16];
  switch (axis) {
    case 'x':
    case 'y':
    case 'z': {
      const double radians = degrees * kDegreesToRadians;
      RotationMatrix(axis - 'x', std::sin(radians), std::cos(radians), rotation);
      break;
    }
    case 'a':
      std::memcpy(rotation, kIdentity, sizeof kIdentity);
      break;
    default:
      return;
  }
  Mat4Multiply(m, rotation, m);
}

void RotateMatrixX(float* m, double degrees) { RotateMatrixAboutAxis(degrees, 'x', m); }
void RotateMatrixY(float* m, double degrees) { RotateMatrixAboutAxis(degrees, 'y', m); }
void RotateMatrixZ(float* m, double degrees) { RotateMatrixAboutAxis(degrees, 'z', m); }

void ScaleMatrix(float* m, double sx, double sy, double sz) {
  Rows rows = LoadRows(m);
  ScaleRows(rows, sx, sy, sz);
  StoreRows(rows, m);
}
