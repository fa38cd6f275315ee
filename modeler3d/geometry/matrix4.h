// The 4x4 float matrix, row-major (element 4r + c), acting on column-vector
// points; translation in elements 3, 7 and 11. An operation applied to a
// matrix pre-multiplies it (M := Op · M). Sums are formed in double and each
// element is rounded to float once.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"

struct IntPoint3 {
  std::int32_t x;
  std::int32_t y;
  std::int32_t z;
};

class Matrix4 {
 public:
  float m[16];

  void SetIdentity();
  Matrix4& Assign(const Matrix4& src);
  int Equals(const Matrix4& other) const;
  Matrix4& Add(const Matrix4& other);
  Matrix4& Subtract(const Matrix4& other);
  Matrix4& AddInto(Matrix4& dst, const Matrix4& other) const;
  Matrix4& SubtractInto(Matrix4& dst, const Matrix4& other) const;
  // dst = other · this; dst may be this or other.
  Matrix4& MultiplyInto(Matrix4& dst, const Matrix4& other) const;
  // this = other · this.
  void Concatenate(const Matrix4& other);
  void Translate(double dx, double dy, double dz);
  void Scale(double sx, double sy, double sz);
  // Exact zeros: the sine at ±180 degrees, the cosine where the float sine is ±1.
  void RotateX(double degrees);
  void RotateY(double degrees);
  void RotateZ(double degrees);
  // Translate(-point), RotateZ(heading), RotateX(tilt), RotateY(angle),
  // RotateX(-tilt), RotateZ(-heading), Translate(point), each step as itself.
  void RotateAboutLine(const double point[3], double heading, double tilt, double angle);
  // The same with Scale(1, factor, 1) in place of RotateY(angle).
  void StretchAboutLine(const double point[3], double heading, double tilt, double factor);
  // this = this · S, S the identity after StretchAboutLine(point, ±0, ±0, factor)
  // (the stretch along +y), the same floats without building S step by step;
  // false, with this unchanged, where a step or an element is not finite.
  bool StretchAlongYAfter(const double point[3], double factor);
  // dst may be src.
  Vector3& TransformPoint(Vector3& dst, const Vector3& src) const;
  Matrix4& GetInverse(Matrix4& dst) const;
  void Invert();
  void ClearTranslation();
  // Scales columns 0-2 to unit length, keeping the translation.
  void RemoveScale();
  // Becomes diag(column lengths) with the old translation.
  void ExtractScale();
};

inline constexpr double kDegreesToRadians = 0.0174532925199433;

// Gauss-Jordan inverse with pivot threshold 1e-6: 1, or 0 with dst the
// identity for a singular matrix.
int InvertMatrix(const float* src, float* dst);
// The same with threshold 1e-7: 0, or -1 with src and dst both the identity.
int Mat4Invert(float* src, float* dst);
// dst = b · a; products not above the smallest normal float are skipped; dst may be a or b.
void Mat4Multiply(const float* a, const float* b, float* dst);
void Mat4TransformPoint(const float* m, Vector3* p);
// The linear part applied to v, then z negated.
void Mat4TransformNormalFlipZ(const float* m, Vector3* v);
// Each component truncated toward zero.
void TransformIntPoint(IntPoint3* p, const float* m);
float* TranslateMatrix(float* m, double dx, double dy, double dz);
// Axis 'x', 'y', 'z' rotate, 'a' multiplies by the identity, others change nothing.
void RotateMatrixAboutAxis(double degrees, char axis, float* m);
void RotateMatrixX(float* m, double degrees);
void RotateMatrixY(float* m, double degrees);
void RotateMatrixZ(float* m, double degrees);
void ScaleMatrix(float* m, double sx, double sy, double sz);
