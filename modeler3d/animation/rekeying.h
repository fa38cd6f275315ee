// Re-keying an interval's net change of transform as one rotation: the
// relative matrix is taken apart into an angle and an axis line, brought
// into canonical form, and what the rotation cannot produce becomes moves.
#pragma once

#include <cstdint>

#include "animation/anim_node.h"
#include "geometry/matrix4.h"
#include "geometry/vector3.h"

inline constexpr double kNegligible = 0.005;

extern "C" {

// Degrees, and the unit axis; angle 0 and a zero axis for no rotation.
int MatrixToAxisAngle(const Matrix4* m, double* angle, float* x, float* y, float* z);
int HalfTurnAxis(const Matrix4* m, double* x, double* y, double* z);
// A fixed point of the map (on the axis line of a rotation); 0 with a zero
// point when none of the nine reduced systems holds.
int FindRotationAxisPoint(const Matrix4* m, double* x, double* y, double* z);
// The screw-motion solve: the centre and the translation along the axis; 0
// when fewer than three pivots are found.
int SolveRotationCenter(const Matrix4* m, float translation[3], double* x, double* y, double* z);
// Rotation entries near 0, 1 or -1 become exactly that.
void SnapRotationEntries(Matrix4* m);
// 1 when the direction first -> second was reversed (and the angle negated).
int CanonicalAxisDirection(double* angle, const float first[3], float second[3]);
// Appends after *position the Rot effect that turns start into end (the
// given angle when not 0, with the line from the matrices) and the moves
// that remain; *position ends after the Rot.
int AnimRekeyObjectRotation(std::int16_t handle, double angle, const float first[3], const float second[3],
                            std::int32_t* position, const EaseRecord* ease, const Matrix4* start, const Matrix4* end);

// The camera's rotation that turns start into end: the chosen angle and
// line come back for a Rev effect, *start becomes the start turned by it,
// and the reference look-at is moved by the offset the rotation leaves.
// The camera's look-at and the active camera are as before.
int AnimRekeyCameraRevolve(std::int16_t handle, double* angle, float first[3], float second[3], Matrix4* start,
                           const Matrix4* end, Vector3* referenceTarget, Vector3* referencePosition);
// The same reading of a change of the camera's rotation, for a Pan effect;
// *startRotation becomes the end rotation.
int AnimRekeyCameraPan(double* angle, float first[3], float second[3], Matrix4* startRotation,
                       const Matrix4* endRotation);

}  // extern "C"

// The line through first with its direction toward second, as its point
// closest to the origin and that point plus the unit direction.
void CanonicalLine(float first[3], float second[3]);
