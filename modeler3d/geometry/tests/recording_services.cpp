#include "recording_services.h"

#include <algorithm>

#include "geometry/model_reset.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"

int RecordingServices::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const RecordedCall& c) { return c.name == name; }));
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
