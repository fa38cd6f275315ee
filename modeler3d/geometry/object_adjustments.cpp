/*
 * Applies small relative edits straight to stored object records and steps through the current
 * polygon's edges as screen points. The two adjusters accept a handle only if its record can be
 * copied, and clamp their results, so repeated nudges stop at the limits.
 */
#include "geometry/object_adjustments.h"

#include <algorithm>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "scene/current_object.h"

namespace {

// The copy serves only to test the handle; the returned pointer is to the stored record, so edits
// need no write back.
ObjectRecord* InUse(std::int16_t handle) {
  ObjectRecord copy;
  return GetObjectRecordCopy(handle, &copy) == 0 ? GetObjectRecord(handle) : nullptr;
}

}  // namespace

int AdjustObjectColour(std::int16_t object, float d0, float d1, float d2, float d3) {
  ObjectRecord* record = InUse(object);
  if (record == nullptr) return -1;
  const float deltas[4] = {d0, d1, d2, d3};
  for (int c = 0; c < 4; ++c) {
    // The cast cuts toward zero, so 0.9 changes nothing; 250 plus 10 makes 260 and clamps to 255
    // instead of wrapping.
    const long value = long{record->color[c]} + static_cast<long>(deltas[c]);
    record->color[c] = static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
  }
  return 0;
}

int AdjustObjectShading(std::int16_t object, float d1, float d2) {
  ObjectRecord* record = InUse(object);
  if (record == nullptr) return -1;
  record->surfaceLevel = std::clamp(record->surfaceLevel + d1, 0.0f, 1.0f);
  record->surfaceSpread = std::clamp(record->surfaceSpread + d2, 0.1f, 25.0f);
  return 0;
}

int ClearObjectRemovalMarks() {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    GetObjectRecord(static_cast<std::int16_t>(h))->flags &= ~kObjectMarkedForDeletion;
  }
  return 1;
}

int NextPolygonEdgePoint(std::int16_t* sx, std::int16_t* sy) {
  float x, y, z;
  std::uint16_t vertex;
  if (NextEdgeOfCurrentPolygon(&x, &y, &z, &vertex) == 0) return 0;
  WorldToScreen(x, y, z, sx, sy);
  return 1;
}
