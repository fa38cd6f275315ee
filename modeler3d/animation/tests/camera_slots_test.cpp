/*
 * Fills the camera slot table with special cameras until it is full, then checks how relinking
 * matches the table to the camera objects in the object store. The table and the two camera
 * handles are globals, so the fixture saves them ahead of a test and restores them afterwards.
 * SetUpSceneCamera runs after the save, and the first slot a test can then get is index 1.
 */
#include "animation/camera_slots.h"

#include <gtest/gtest.h>

#include <cstring>

#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"

namespace {

class CameraSlotsTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    std::memcpy(savedSlots, CameraSlotTable, sizeof savedSlots);
    savedActive = ActiveCameraHandle;
    savedScene = SceneCameraHandle;
    SetUpSceneCamera();
  }
  void TearDown() override {
    std::memcpy(CameraSlotTable, savedSlots, sizeof savedSlots);
    ActiveCameraHandle = savedActive;
    SceneCameraHandle = savedScene;
    AnimationFixture::TearDown();
  }
  // A camera object that a file brought in, not yet in the slot table.
  static std::int16_t LooseCamera(std::int16_t dataIndex) {
    std::int16_t h = NewObject();
    ObjectRecord* object = GetObjectRecord(h);
    SetObjectKind(*object, 2);
    object->dataIndex = dataIndex;
    return h;
  }
  std::int16_t savedSlots[kCameraSlotCount];
  std::int16_t savedActive = -1;
  std::int16_t savedScene = -1;
};

TEST_F(CameraSlotsTest, SpecialCamerasTakeFreeSlotsUntilNoneIsLeft) {
  const std::int16_t light = CreateSpecialCamera(kSpecialLightCamera);
  ASSERT_GE(light, 0);
  EXPECT_EQ(CameraSlotTable[1], light);
  EXPECT_EQ(GetObjectRecord(light)->dataIndex, 1);
  EXPECT_STREQ(GetObjectRecord(light)->name, "LightCam");
  const std::int16_t dc = CreateSpecialCamera(kSpecialDCCamera);
  EXPECT_STREQ(GetObjectRecord(dc)->name, "DCCamera");
  EXPECT_EQ(ObjectKind(*GetObjectRecord(dc)), 2u);
  for (int slot = 3; slot < kCameraSlotCount; ++slot) ASSERT_GE(CreateSpecialCamera(0), 0);
  const std::uint32_t objects = ObjectTable.count;
  // With the table full the call returns -1 and must not leave an object behind, hence the count
  // taken just before.
  EXPECT_EQ(CreateSpecialCamera(kSpecialLightCamera), -1);
  EXPECT_EQ(ObjectTable.count, objects);
}

TEST_F(CameraSlotsTest, RelinkingBindsLooseCamerasAndDropsUnusedOnes) {
  const std::int16_t second = CreateSpecialCamera(0);
  const std::int16_t third = CreateSpecialCamera(0);
  ASSERT_EQ(CameraSlotTable[2], third);
  // Clearing the in-use flag makes slot 2 stale, so relinking frees it and sets the object's
  // dataIndex to -1.
  GetObjectRecord(third)->flags &= ~kObjectInUse;
  const std::int16_t own = LooseCamera(3);
  const std::int16_t none = LooseCamera(-1);
  const std::int16_t beyond = LooseCamera(9);
  RelinkCameraTable();
  EXPECT_EQ(CameraSlotTable[1], second);
  EXPECT_EQ(GetObjectRecord(third)->dataIndex, -1);
  EXPECT_EQ(CameraSlotTable[3], own);
  // A camera with no index of its own gets the freed slot 2; slot 3 goes to the object that
  // already carries that index.
  EXPECT_EQ(CameraSlotTable[2], none);
  EXPECT_EQ(GetObjectRecord(none)->dataIndex, 2);
  EXPECT_EQ(GetObjectRecord(beyond)->dataIndex, 9);
  for (std::int16_t slot : CameraSlotTable) EXPECT_NE(slot, beyond);
}

}  // namespace
