// The depth range of the frame from polygons near the eye: camera-space
// positions clipped against the left, top, right, bottom and near planes,
// each surviving or newly made vertex widening DepthRange by its depth key.
#pragma once

#include <span>

#include "geometry/vector3.h"

// Starts a polygon.
void ResetPositionClip();
void ClipPosition(const Vector3& vertex);
// Closes the polygon through every stage that saw a vertex.
void FlushPositionClip();
// One polygon's corners through the whole pipeline.
void ClipPolygonPositions(std::span<const Vector3> corners);
