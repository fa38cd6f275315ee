// Light aiming and light commands: replacing every light by the default
// light, turning an object about a pivot to face a point, and the inside test
// of a point against a polygon's screen projection.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/vector3.h"

struct ScreenPointF {
  float x;
  float y;
};

// Deletes every light (one undo step) and creates the default light; 0.
int ReplaceAllLightsWithDefault();
// 1 when (x, y) lies inside the ring of points or on its crossing intervals' ends.
int PointInProjectedPolygon(std::span<const ScreenPointF> points, double x, double y);
// Turns the current object about the pivot P so that the direction P->T
// comes to point along P->H; 0 when a direction is missing, else 1.
int RotateObjectToFace(const Vector3& pivot, const Vector3& from, const Vector3& to, int recordAnimation,
                       int recordUndo);
Vector3* Vec3Subtract(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b);
