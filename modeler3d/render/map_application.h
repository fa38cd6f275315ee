// Applying a picture map to the current object: the coordinate functions
// that turn a vertex into map coordinates, the writing of those coordinates
// into the model's vector records, and the linking of a new map to the
// object's model and polygons.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "geometry/object_record.h"
#include "images/image_types.h"
#include "scene/camera_records.h"

// What a map picture's camera changes of the view and puts back at its end:
// the active camera's record and object, the distance and the view lens.
struct KeptView {
  CameraRecord camera{};
  ObjectRecord cameraObject{};
  bool hasCamera = false;
  double distance = 0;
  float viewLens = 0;
};
void KeepActiveCamera(KeptView* kept);
// The active camera as it was kept, with its live distance, matrix and
// projection.
void RestoreMapCamera(const KeptView& kept);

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
// 1 while a map is applied; the re-project bit 0x08 of the update word
// lives from the application step to the projection.
extern std::uint8_t MapApplicationRunning;
extern std::uint16_t MapUpdateWord;
// The renderer's map-install mode: the object-settings builder clears it
// while it installs a surface map and puts it back afterwards.
extern std::uint8_t MapInstallMode;

// Applies a new map (index -1) to the current object: fixes its area, crop
// and window, removes the maps its kind replaces and projects it; the view,
// the perspective switch and the object's transform are put back. Answers 1.
int ApplyMapRecord(LinkRecord& record, std::int16_t index, int recordUndo);
// A new map of the caller's projection kind for the current object, with
// the picture and its class; option is the undo switch. Answers 1.
int BuildMapRecord(LinkRecord& record, ImageHandle::Entry* picture, int option);

// Installs the projection of the record's kind, stores its window, counts
// the use of its picture and, unless it is a group map, attaches it.
void ProjectMapOntoObjects(LinkRecord& record, const Rect& area, const Rect& cropOffsets);

// The object pass's re-projection of the maps that follow the view: maps of
// projection kind 7 and mirror maps (map kind 2), by link for objects whose
// map summary names them, and the polygon-level mirror maps of objects with
// flag bit 22.
void ProjectObjectMaps(std::int16_t object);
