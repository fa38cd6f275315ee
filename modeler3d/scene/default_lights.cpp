/*
 * Sets up the starting lights and keeps light geometry in world space. CreateAmbientLight adds the
 * bulb first and rewrites object 0 after that has succeeded. UpdateLightTransforms reads the
 * object matrices and writes the results into the light records, so it has to run again after a
 * matrix changes.
 */
#include "scene/default_lights.h"

#include <array>
#include <cstring>

#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "scene/light_records.h"

std::uint16_t AmbientLevels[3] = {15, 15, 15};

namespace {

constexpr Vector3 kLightPosition{48.0f, 48.0f, 48.0f};
constexpr Vector3 kLightTarget{48.0f, 8.0f, 48.0f};
constexpr float kLightCone = 0.2617994f;  // 15 degrees
constexpr double kLightPlace[3] = {54.1295, 32.93, 35.7725};
constexpr int kAnimObjectCreated = 30;

}  // namespace

int CreateAmbientLight() {
  LightNameCounter = 1;
  LightRecord record;
  LightRecord::SetDefaults(&record);
  record.position = kLightPosition;
  record.target = kLightTarget;
  record.coneAngle = kLightCone;
  record.kind = kLightBulb;
  const std::int16_t light = CreateLight(&record);
  if (light < 0) return light;

  ObjectRecord* object = GetObjectRecord(light);
  object->color[0] = object->color[1] = object->color[2] = 255;
  StoreFullFlag = 0;
  object->transform.SetIdentity();
  object->transform.Scale(CreationScale, CreationScale, CreationScale);
  object->transform.Translate(kLightPlace[0], kLightPlace[1], kLightPlace[2]);
  if (AnimationModeFlag) {
    const std::array<double, 8> zeros{};
    Services().AnimRecordChange(kAnimObjectCreated, light, zeros);
  }

  ObjectRecord* ambient = GetObjectRecord(0);
  // Integer arithmetic drops the fraction: a level of 15 gives 15 * 255 / 100 = 38. Levels must
  // not exceed 100, or the result no longer fits the byte.
  for (int c = 0; c < 3; ++c) ambient->color[c] = static_cast<std::uint8_t>(AmbientLevels[c] * 255 / 100);
  SetObjectKind(*ambient, kKindAmbientLight);
  ambient->partIndex = -1;
  // The whole field is zeroed, so no bytes of a longer former name remain behind the new one.
  std::memset(ambient->name, 0, sizeof ambient->name);
  std::strcpy(ambient->name, "Ambient");
  return 0;
}

void UpdateLightTransforms() {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* object = GetObjectRecordRaw(handle);
    if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindLight) continue;
    // The ancestors' product, then the light's own matrix applied first.
    Matrix4 ancestors, world;
    GetObjectWorldMatrix(handle, 0, &ancestors);
    object->transform.MultiplyInto(world, ancestors);
    LightRecord* light = object->dataIndex >= 0 ? GetLightRecord(static_cast<std::uint16_t>(object->dataIndex)) : nullptr;
    if (!light) continue;
    // The local position and target stay untouched and the results go to separate fields, so
    // repeated calls do not add up.
    world.TransformPoint(light->worldPosition, light->position);
    world.TransformPoint(light->worldTarget, light->target);
  }
}
