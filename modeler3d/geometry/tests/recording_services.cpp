#include "recording_services.h"

#include <algorithm>

#include "geometry/model_reset.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"

int RecordingServices::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const RecordedCall& c) { return c.name == name; }));
}

void RecordingServices::SetCurrentObject(std::int16_t handle) {
  Record("SetCurrentObject", 0, handle);
  ObjectRecord record;
  const bool inUse = GetObjectRecordCopy(handle, &record) == 0 && ObjectInUse(record);
  CurrentObjectHandle = CurrentObjectHandleCopy = inUse ? handle : std::int16_t{-1};
  CurrentModelIndex = inUse ? record.dataIndex : std::int16_t{-1};
}

int RecordingServices::UpdateCurrentObjectViewMatrix() {
  Record("UpdateCurrentObjectViewMatrix", 0, CurrentObjectHandle);
  ViewMatrix.SetIdentity();
  ViewMatrix.m[3] = CurrentObjectHandle;
  return 0;
}

void GeometryFixture::SetUp() {
  InstallGeometryServices(&services);
  SetMemoryStatusSource(&memory);
  AnimationModeFlag = 0;
  HierarchyDeletionFlag = 0;
  StopFlag = 0;
  ASSERT_EQ(ResetModelStore(), 0);
  services.Clear();
}

void GeometryFixture::TearDown() {
  EndScratchModel();
  SetMemoryStatusSource(nullptr);
  InstallGeometryServices(nullptr);
}
