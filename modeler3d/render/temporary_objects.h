// Temporary surface objects: a quad drawn on the screen, or a run of a
// model's polygons, made into an object of its own to project a picture
// onto, and taken off the scene again when the picture is applied; and the
// flat map coordinates of a picture plane.
#pragma once

#include <cstdint>

// Four screen points (x1, y1 .. x4, y4) taken back to the current view's
// plane at depth 0 become the corners, in order, of a one-polygon model of
// a new mesh object, made current: its handle, or -1 when the model store
// or the object table has no room (nothing of the model stays counted).
std::int16_t CreateQuadObject(const float points[8]);
// Polygons first to last of the model, each corner with a vertex of its
// own, as a new mesh object with the source object's transform, made
// current: its handle, or -1.
std::int16_t CopyPolygonsToObject(std::int16_t source, std::int16_t sourceModel, std::int16_t first,
                                  std::int16_t last);
// The picture stretched once over the current object's front: each corner's
// coordinates of its polygon's last layer become its x and y across the
// model's box (0 for a box without width or height).
void MapPictureFlatOnCurrentObject();
// Removes the object and its model from the scene; a record its creation
// appended to the object table is taken off again. Answers 1.
int DeleteTemporaryObject(std::int16_t handle);
