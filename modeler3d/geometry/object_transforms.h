// Moving, scaling and stretching the current object and the selection, with
// their undo and animation records; the selection's extreme point along a
// direction and the move of its centre to a point.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

// Working copy of the current object's transform during the last change,
// and the matrix whose inverse is kept beside it (the working copy as a
// scale or stretch began, as a move ended); the inverse is derived when asked.
extern Matrix4 CurrentObjectMatrix;
extern Matrix4 CurrentObjectInverseSource;
Matrix4 CurrentObjectMatrixInverse();

void TranslateCurrentObject(double dx, double dy, double dz);
// Stretches along the line a b of the object's model space.
void StretchCurrentObject(const float a[3], const float b[3], double factor);
// Uniform factors scale about the pivot; unequal ones stretch along the
// object's axes through it. An unset pivot becomes the object's centre.
void ScaleObjectAboutPivot(double sx, double sy, double sz);
// m := m · S, S the stretch by factor along the line a b of m's input space.
void StretchMatrixAlongLine(double factor, const float a[3], const float b[3], Matrix4* m);

void MoveSelectionBy(Vector3 offset, int record, int reselect, int recalcCamera, int group);
void ScaleSelection(int sx, int sy, double factor, int reselect, int recalcCamera, int record, int group);
void StretchSelection(Vector3 a, Vector3 b, double factor, int reselect, int recalcCamera, int record, int group);
// Moves the centre of the selected non-group objects' boxes to the point;
// answers the offset applied.
Vector3* MoveSelectionCenterTo(Vector3* out, double x, double y, double z, int record);
Vector3* CenterSelectionAtOrigin(Vector3* out, int record);
// The point of the line a + t (b - a) level with the selection's vertex that
// lies least far along b - a; the origin without selected vertices.
Vector3* FindSelectionExtremeAlong(Vector3* out, const float a[3], const float b[3]);
