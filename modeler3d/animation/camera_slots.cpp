/*
 * Keeps CameraSlotTable and the cameras' dataIndex fields pointing at each other: a slot holds a
 * camera's object handle, or -1 when free, and dataIndex holds the slot number. Creation fills one
 * free slot. Relinking works from the dataIndex values in two passes: slots first look for their
 * claimant, then in-use cameras left over look for a slot.
 */
#include "animation/camera_slots.h"

#include <cstring>

#include "animation/recording.h"
#include "geometry/object_store.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"

namespace {

constexpr std::int32_t kRecordRename = 32;

bool IsCamera(const ObjectRecord& object) {
  const std::uint32_t kind = ObjectKind(object);
  return kind == 2 || kind == 4;
}

bool InSomeSlot(std::int16_t handle) {
  for (std::int16_t slot : CameraSlotTable)
    if (slot == handle) return true;
  return false;
}

}  // namespace

std::int16_t CreateSpecialCamera(int type) {
  int slot = 0;
  while (slot < kCameraSlotCount && CameraSlotTable[slot] != -1) ++slot;
  if (slot == kCameraSlotCount) return -1;
  const std::int16_t handle = CreateObjectRecord(0, 0);
  if (handle < 0) return -1;
  CameraSlotTable[slot] = handle;
  GetObjectRecord(handle)->dataIndex = static_cast<std::int16_t>(slot);
  InitCameraObject(handle);
  const char* name = type == kSpecialDCCamera ? "DCCamera" : type == kSpecialLightCamera ? "LightCam" : nullptr;
  if (name != nullptr) {
    ObjectRecord* object = GetObjectRecord(handle);
    std::memset(object->name, 0, sizeof object->name);
    std::strncpy(object->name, name, sizeof object->name);
    const double values[kRecordValues] = {};
    AnimRecordChange(kRecordRename, handle, values);
  }
  return CameraSlotTable[slot];
}

void RelinkCameraTable() {
  for (int slot = 0; slot < kCameraSlotCount; ++slot) {
    // A slot already at -1 gets no camera here, even if a dataIndex names it; the second pass
    // binds that camera.
    if (CameraSlotTable[slot] == -1) continue;
    std::int16_t claimed = -1;
    for (std::uint32_t h = 0; h < ObjectTable.count && claimed == -1; ++h) {
      ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      if (object == nullptr || !IsCamera(*object)) continue;
      if (!ObjectInUse(*object)) {
        object->dataIndex = -1;
      } else if (object->dataIndex == slot) {
        claimed = static_cast<std::int16_t>(h);
      }
    }
    CameraSlotTable[slot] = claimed;
  }
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    ObjectRecord* object = GetObjectRecordRaw(handle);
    if (object == nullptr || !IsCamera(*object) || !ObjectInUse(*object) || InSomeSlot(handle)) continue;
    int start = 0;
    if (object->dataIndex >= 0 && object->dataIndex < kCameraSlotCount) {
      start = object->dataIndex;
      CameraSlotTable[start] = -1;
    } else if (object->dataIndex != -1) {
      continue;
    }
    // A camera with dataIndex -1 searches from slot 0: with slots 0 and 1 taken it gets slot 2,
    // and its dataIndex becomes 2. When no slot is free from the start on, the camera stays
    // without one.
    for (int slot = start; slot < kCameraSlotCount; ++slot) {
      if (CameraSlotTable[slot] != -1) continue;
      CameraSlotTable[slot] = handle;
      object->dataIndex = static_cast<std::int16_t>(slot);
      break;
    }
  }
}
