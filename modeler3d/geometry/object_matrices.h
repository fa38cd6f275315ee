// The current object's view matrices, and the boxes and centres of objects.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"

// ViewMatrix = the active camera's view · the current object's world
// matrix, and ViewMatrixInverse its inverse; the camera's view alone
// without a current object. 0.
int UpdateCurrentObjectViewMatrix();
// The same with an identity camera transform, into out; globals untouched.
void ComputeObjectViewFrame(Matrix4* out);

// The axis-aligned box of a mesh's vertices, a light's position or a
// group's children (in world space with world set; children always are).
// 1 when there is a box; cameras and empty groups have none (0).
int ComputeObjectBounds(std::int16_t object, double* minX, double* maxX, double* maxY, double* minY, double* maxZ,
                        double* minZ, int world);
// The union in world space of the first n objects' boxes; 1 when one had a box.
int ComputeObjectsBounds(const std::int16_t* handles, int n, double* minX, double* maxX, double* maxY, double* minY,
                         double* maxZ, double* minZ);
// The middle of the object's box; 1, or 0 without an output or a box.
int ComputeObjectCenter(std::int16_t object, float* xyz, int world);
// The centre of the current object alone in its own model space, the
// selection and the current object left as they were.
void GetSelectionCenter(float* x, float* y, float* z);
