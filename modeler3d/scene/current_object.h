// The current object and its edit cursor, the walks that make objects and
// polygons current, and small per-object helpers.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"

// The edit cursor over the current object's model.
struct EditCursor {
  std::int16_t currentModelCopy = -1;
  std::uint16_t polygonFirst = 0;  // also the polygon walk's cursor
  std::uint16_t polygonLast = 0;
  std::int32_t firstPolygonElement = 0;
  std::uint16_t edgeCursor = 0;
  std::int32_t firstEdgeElement = 0;
  std::int16_t edgesLeft = 0;
  std::int16_t vertexSlot = 0;
  std::int16_t partCursor = 0;
  std::int32_t walkCursor = 0;
  std::uint8_t polygonWalkActive = 0;
  std::uint16_t savedPolygonCursor = 0;
};

extern EditCursor CurrentEditCursor;
// The current object's colour as the drawing state holds it.
extern float CurrentColorF[4];
extern std::uint16_t CurrentColor16[4];

// Makes an in-use object current and loads its edit cursor; -1 or a free
// record clears the current object.
void SetCurrentObject(std::int16_t handle);
// Steps the polygon walk: 1 an outer polygon, 2 a hole, 0 at the end.
int NextCurrentPolygon();
// The next edge of the current polygon: its first vertex's position and index; 0 when none is left.
int NextEdgeOfCurrentPolygon(float* x, float* y, float* z, std::uint16_t* vertex);
// Depth-first walk below the current object, making each visited object
// current; 0 at the end, when the starting object is current again.
int NextObjectAsCurrent();
// Selects the object's top-level ancestor alone and makes the object current; 0.
int SelectOnlyObject(std::int16_t handle);
// Clears the object's screen-rectangle valid bit, for a group with
// recursive set also those of everything below it.
void InvalidateScreenRect(std::int16_t handle, int recursive);
// Loads the object's colour into the drawing state and the display's line colour.
void SetLineColorFromObject(std::int16_t handle);
