// The 3D point and the checked vector library. Operations answer 0, -1 (bad
// component index or near-zero index ratio), -3 (a result outside the float
// range, or a divisor or length below 1e-20) or -5 (total internal
// reflection); on an error the output is left as it was.
#pragma once

#include <cstdint>

struct Vector3 {
  float x;
  float y;
  float z;
};

inline constexpr int kVectorBadIndex = -1;
inline constexpr int kVectorOutOfRange = -3;
inline constexpr int kVectorTotalReflection = -5;

int SetVector3(Vector3* v, float x, float y, float z);
int GetVector3Components(const Vector3* v, float* x, float* y, float* z);
int GetVector3Component(const Vector3* v, float* out, int i);
int Vector3Sum(Vector3* out, const Vector3* a, const Vector3* b);
int Vector3AddInPlace(Vector3* a, const Vector3* b);
int Vector3Difference(Vector3* out, const Vector3* a, const Vector3* b);
int Vector3SubtractInPlace(Vector3* a, const Vector3* b);
int Vector3Scale(Vector3* out, const Vector3* v, double s);
int Vector3ScaleInPlace(Vector3* v, double s);
int Vector3Divide(Vector3* out, const Vector3* v, double s);
int Vector3DivideInPlace(Vector3* v, double s);
int Vector3Negate(Vector3* v);
int Vector3Combine(Vector3* out, double a, const Vector3* va, double b, const Vector3* vb, double c, const Vector3* vc);
int Vector3DotOrdered(double* out, const Vector3* a, const Vector3* b);
int Vector3DotOrderedF(float* out, const Vector3* a, const Vector3* b);
int Vector3DotD(double* out, const Vector3* a, const Vector3* b);
int Vector3DotF(float* out, const Vector3* a, const Vector3* b);
int Vector3LengthD(double* out, const Vector3* v);
int Vector3Length(float* out, const Vector3* v);
int Vector3LengthSquaredD(double* out, const Vector3* v);
int Vector3LengthSquared(float* out, const Vector3* v);
int Vector3Normalize(Vector3* v);
int Vector3Cross(Vector3* out, const Vector3* a, const Vector3* b);
int Vector3CrossComponent(double* out, const Vector3* a, const Vector3* b, int i);
int Vector3Equal(const Vector3* a, const Vector3* b, int* out);
int Vector3Reflect(const Vector3* i, const Vector3* n, Vector3* out);
int Vector3Refract(const Vector3* i, const Vector3* n, double eta1, double eta2, Vector3* out);
