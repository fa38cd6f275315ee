/*
 * Answers the frame's light set-up from the global object and light tables. A light read copies
 * the object, checks it, copies its light record and adds the two camera-space points, so the
 * camera matrix must be set beforehand. SceneLightHandles gathers handles by table order, and
 * ReadLight tests a handle again itself.
 */
#include "raster/scene_lights.h"

#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "raster/frame_renderer.h"
#include "render/pass_state.h"
#include "render/render_state.h"

namespace {

// Packs color[0] into the lowest byte: 1, 2, 3, 0 becomes 0x00030201.
std::uint32_t ColourWord(const ObjectRecord& object) {
  return object.color[0] | (std::uint32_t{object.color[1]} << 8) | (std::uint32_t{object.color[2]} << 16) |
         (std::uint32_t{object.color[3]} << 24);
}

bool IsLight(const ObjectRecord& object) { return ObjectInUse(object) && ObjectKind(object) == kKindLight; }

}  // namespace

bool SceneFrameLights::ReadAmbient(std::uint32_t* flags, std::uint32_t* colour) {
  const ObjectRecord* ambient = GetObjectRecord(0);
  if (!ambient) return false;
  *flags = ambient->flags;
  *colour = ColourWord(*ambient);
  return true;
}

bool SceneFrameLights::ReadLight(std::int16_t handle, LightRecord* record, std::uint32_t* colour) {
  ObjectRecord object{};
  // The index is tested before its cast, since -1 would turn into record 65535.
  if (GetObjectRecordCopy(handle, &object) != 0 || !IsLight(object) || object.dataIndex < 0 ||
      GetLightRecordCopy(static_cast<std::uint16_t>(object.dataIndex), record) != 0)
    return false;
  RenderCameraMatrix.TransformPoint(record->position, record->worldPosition);
  RenderCameraMatrix.TransformPoint(record->target, record->worldTarget);
  *colour = ColourWord(object);
  return true;
}

bool SceneFrameLights::ShadowsWanted() { return ShadowsOn != 0; }

int SceneFrameLights::BuildShadowBuffer(LightEntry& entry, int second, bool* needSecond) {
  return stages_.BuildShadowBuffer(entry, second, needSecond);
}

// Progress comes first, so every poll reaches it even when RenderStatus is already set.
bool SceneFrameLights::PollAbort() { return stages_.Progress(-1) != 0 || RenderStatus != 0; }

bool SceneFrameLights::RenderingMapPicture() { return MapRenderFlag || MirrorFrameFlag; }

void SceneFrameLights::SetAbortFlags() { RenderStatus = 1; }

std::vector<std::int16_t> SceneLightHandles() {
  std::vector<std::int16_t> lights;
  // Handle 0 is the ambient object that ReadAmbient reads, so the search starts at 1.
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object && IsLight(*object) && (object->flags & kObjectDrawn)) lights.push_back(static_cast<std::int16_t>(h));
  }
  return lights;
}
