// Temporary surface objects: a quad drawn on the screen made into an object
// of its own to project a picture onto, and taken off the scene again when
// the picture is applied.
#pragma once

#include <cstdint>

// Four screen points (x1, y1 .. x4, y4) taken back to the current view's
// plane at depth 0 become the corners, in order, of a one-polygon model of
// a new mesh object, made current: its handle, or -1 when the model store
// or the object table has no room (nothing of the model stays counted).
std::int16_t CreateQuadObject(const float points[8]);
// Removes the object and its model from the scene; a record its creation
// appended to the object table is taken off again. Answers 1.
int DeleteTemporaryObject(std::int16_t handle);
