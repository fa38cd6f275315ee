// Light aiming and light commands: replacing every light by the default
// light, turning an object about a pivot to face a point, and the inside test
// of a point against a polygon's screen projection.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct ScreenPointF {
  float x;
  float y;
};

// Deletes every light (one undo step) and creates the default light; 0.
int ReplaceAllLightsWithDefault();
// Turns the light so that its target direction points at the surface spot
// under the window point (x, y) of a view of that size; 1 when it turned.
int PointLightAtSurfacePoint(std::int16_t light, double x, double y, int width, int height);
// Moves the light, at its distance from the picked mesh's centre, to where it
// casts its highlight on the surface spot under (x, y); 1 when it moved.
int MoveLightToCastHighlight(std::int16_t light, double x, double y, int width, int height);
// One normal per side of the polygon in the frame of the matrix: the
// polygon's own normal, turned towards the eye.
void PolygonFlatNormals(std::int16_t model, std::int32_t polygon, const Matrix4& toView, std::vector<Vector3>& out);
// The view-frame point where the ray through screen point (x, y) first meets
// the object's model (holes excluded); the edit cursor is set to the polygon
// hit. 1 on a hit, else 0.
int PickSurfacePoint(std::int16_t object, double x, double y, double* outX, double* outY, double* outZ);
// The ray (origin + t direction, view frame) against the plane
// a x + b y + c z + d = 0 of the model's polygon under the object-to-view
// matrix; 1 with the hit when it falls inside the polygon and none of its holes.
int IntersectRayWithPolygonPlane(const double plane[4], const Vector3& direction, const Vector3& origin,
                                 std::int16_t model, std::int32_t polygon, const Matrix4& toView, Vector3* out);
// 1 when (x, y) lies inside the ring of points or on its crossing intervals' ends.
int PointInProjectedPolygon(std::span<const ScreenPointF> points, double x, double y);
// Turns the current object about the pivot P so that the direction P->T
// comes to point along P->H; 0 when a direction is missing, else 1.
int RotateObjectToFace(const Vector3& pivot, const Vector3& from, const Vector3& to, int recordAnimation,
                       int recordUndo);
Vector3* Vec3Subtract(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b);
