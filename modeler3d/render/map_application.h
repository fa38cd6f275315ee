// Applying a picture map to the current object: the coordinate functions
// that turn a vertex into map coordinates, the writing of those coordinates
// into the model's vector records, and the linking of a new map to the
// object's model and polygons.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "images/image_types.h"

// Turns a model point into map coordinates in place.
using MapCoordinateFunction = void (*)(float point[3]);
void SetMapProjection(MapCoordinateFunction projection);
bool HasMapProjection();
// -1 answers the current map layer; any other value sets it.
int CurrentMapLayer(int value);

// Shift and scale of one screen axis for the scaled view projection.
struct MapAxisScale {
  double c, d, e, f;
};
extern MapAxisScale ScaledMapAxes[2];

// The view position relative to the map frame's origin and size.
void ProjectViewMap(float point[3]);
// As ProjectViewMap with each screen axis shifted and scaled first.
void ProjectScaledViewMap(float point[3]);
// Quad maps take their coordinates from their corners: nothing to do here.
void ProjectQuadMap(float point[3]);

// For count edges from firstEdge, the start vertex goes through the
// projection and is packed (all zero with raw) into the edge's vector record
// at the layer position.
void AssignProjectedCoordinates(std::int16_t model, std::int32_t firstEdge, std::int32_t count, std::int32_t layer,
                                bool raw);

// Links the record to the current object's model and each of its polygons,
// giving every corner a new layer of projected coordinates; false when the
// model store refuses (nothing linked then, or the polygons linked so far).
bool AttachMapToCurrentObject(LinkRecord& record);
// Installs the projection of the record's kind, stores its window, counts
// the use of its picture and, unless it is a group map, attaches it.
void ProjectMapOntoObjects(LinkRecord& record, const Rect& area, const Rect& cropOffsets);
