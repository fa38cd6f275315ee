// Lines in 3D (a point and a unit direction) and the few operations the
// triangulator's edge tests are built from. Each answers 0, or a negative
// status: -1 a failed vector operation, -2 a result outside the float range.
#pragma once

#include "geometry/vector3.h"

struct Line3 {
  Vector3 point;
  Vector3 direction;
};

enum LineRelation { kLinesCrossing = 0, kLinesParallel = 1, kLinesCollinear = 2 };

int Line3SetPoint(Line3* line, const Vector3* point);
int CopyPoint3(const Vector3* source, Vector3* destination);
// Stores the direction normalised; -1 for a zero or overflowing vector.
int Line3SetDirection(Line3* line, const Vector3* direction);
int Line3GetDirection(const Line3* line, Vector3* out);
int Line3PointAt(const Line3* line, double t, Vector3* out);
// The parameter of a point on the line, measured on the direction's largest axis.
int Line3ParameterOf(const Line3* line, const Vector3* point, double* out);
int Line3Project(const Line3* line, const Vector3* q, double* t, Vector3* foot);
int Line3Distance(const Line3* line, const Vector3* q, double* out);
int Line3IsNear(const Line3* line, const Vector3* q, double limit, int* out);
// Crossing lines give t along a and the point; collinear ones t of b's point
// along a (the point is not set); parallel ones nothing further.
int Line3Intersect(const Line3* a, const Line3* b, LineRelation* relation, double* t, Vector3* point);
// Where the line meets the plane n . x = d; parallel 1 when it does not.
int Line3IntersectPlane(const Line3* line, const Vector3* n, double d, int* parallel, double* t);
