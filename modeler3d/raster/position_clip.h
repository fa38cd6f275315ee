// The depth range of the frame from polygons near the eye: camera-space
// positions clipped against the left, top, right, bottom and near planes,
// each surviving or newly made vertex widening DepthRange by its depth key.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/vector3.h"

// Starts a polygon.
void ResetPositionClip();
void ClipPosition(const Vector3& vertex);
// Closes the polygon through every stage that saw a vertex.
void FlushPositionClip();
// One polygon's corners through the whole pipeline.
void ClipPolygonPositions(std::span<const Vector3> corners);

// The screen rectangle that a mirror or picture map covers: while directed
// there, each surviving point (in the normalised camera frame of the point
// projection) is projected to the screen, clamped to RenderRegion and
// widens the window (left, top, right, bottom; set by the first point).
// The near plane is then clipped only with clip option bit 0.
struct PositionClipWindow {
  std::int16_t low[2];
  std::int16_t high[2];
  bool seen;
};
void DirectPositionClipToWindow(PositionClipWindow* window);
// Back to widening DepthRange.
void DirectPositionClipToDepthRange();
