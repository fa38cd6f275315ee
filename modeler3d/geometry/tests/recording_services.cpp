#include "recording_services.h"

#include <algorithm>

#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "scene/camera_records.h"
#include "scene/light_aiming.h"

int RecordingServices::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const RecordedCall& c) { return c.name == name; }));
}

std::int16_t RecordingServices::CreateCameraObject(int kind) {
  Record("CreateCameraObject", kind, -1);
  for (int slot = 0; slot < kCameraSlotCount; ++slot) {
    if (CameraSlotTable[slot] != -1) continue;
    const std::int16_t handle = CreateObjectRecord(0x1 | 0x8, static_cast<std::int16_t>(slot));
    if (handle < 0) return -1;
    CameraSlotTable[slot] = handle;
    return handle;
  }
  return -1;
}

void GeometryFixture::SetUp() {
  InstallGeometryServices(&services);
  SetMemoryStatusSource(&memory);
  AnimationModeFlag = 0;
  HierarchyDeletionFlag = 0;
  StopFlag = 0;
  ASSERT_EQ(ResetModelStore(), 0);
  // A fresh model store holds no camera: handles left by an earlier test would name other objects.
  ResetCameraSlots();
  ActiveCameraHandle = -1;
  services.Clear();
}

void GeometryFixture::TearDown() {
  EndScratchModel();
  SetMemoryStatusSource(nullptr);
  InstallGeometryServices(nullptr);
}

void RecordingServices::GatherPolygonVertexNormals(std::int16_t handle, std::int32_t polygon, const Matrix4& toView,
                                                   std::vector<Vector3>& out) {
  Record("GatherPolygonVertexNormals", handle, polygon);
  PolygonFlatNormals(GetObjectRecord(handle)->dataIndex, polygon, toView, out);
}
