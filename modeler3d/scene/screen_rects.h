// Object screen rectangles: each object's rectangle in the integer screen
// coordinates of the view mapping, cached in its record until invalidated.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/object_record.h"

// The object's transform, then each ancestor's, then the active camera's
// view matrix; returns out.
Matrix4* ComputeObjectViewMatrix(Matrix4* out, const ObjectRecord* record);
// Nothing when the rectangle is valid; otherwise computes it by kind, stores
// it in screenRect and marks it valid.
void ComputeScreenRectByKind(const Matrix4& matrix, ObjectRecord* record);
// Bounds of the model's projected vertices, each direction widened to 6 pixels.
void ComputeMeshScreenRect(std::int32_t rect[4], const Matrix4& matrix, std::int16_t model);
// Bounds of the projected vertices of the light's symbol; all zero when
// lights are hidden or the symbol cannot be had.
void ComputeLightScreenRect(std::int32_t rect[4], const Matrix4& matrix, std::uint16_t lightIndex);
// Union of the children's rectangles (computed where not valid), all-zero
// ones skipped.
void ComputeGroupScreenRect(std::int32_t rect[4], const Matrix4& matrix, std::int16_t firstChild);
