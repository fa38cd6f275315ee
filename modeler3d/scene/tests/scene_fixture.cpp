#include "scene_fixture.h"

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "scene/camera_objects.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"

void SceneFixture::SetUp() {
  GeometryFixture::SetUp();
  LightCameraHandle = DCCameraHandle = ViewLightHandle = -1;
  ViewSource = 0;
  ViewTurnedFlag = 0;
  LightNameCounter = 1;
  PerspectiveOn = 1;
  ProjectionMode = 0;
  ViewZoom = 1.0;
  OutputModeByte = 0;
  CurrentEditCursor = EditCursor{};
  ASSERT_EQ(InitViewAndCamera(), 0);
  UpdateViewMatrix();
  UpdateCameraMatrix();
  services.Clear();
}

void SceneFixture::TearDown() {
  while (TheDisplayProducer().GetConsumerCount() > 0) TheDisplayProducer().RemoveLastConsumer();
  GeometryFixture::TearDown();
}

std::int16_t SceneFixture::Group() { return CreateObjectRecord(0, -1); }

void SceneFixture::Link(std::int16_t parent, std::int16_t child) { Adopt(parent, child); }
