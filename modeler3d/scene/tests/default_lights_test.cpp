/*
 * Checks the lights that CreateAmbientLight sets up in a freshly reset scene, and how
 * UpdateLightTransforms carries object transforms into the light records. An object points to its
 * light record through dataIndex, and the world position and target are read from that record. The
 * tests therefore create, update and then compare, since moving an object or its group shows in
 * the record only after an update.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/model_reset.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "scene_fixture.h"

namespace {

class DefaultLightsTest : public SceneFixture {
 protected:
  // Scans every slot of the table, so freed ones must be filtered out by the in-use check. The
  // ambient object at handle 0 has another kind and isn't listed.
  static std::vector<std::int16_t> Lights() {
    std::vector<std::int16_t> lights;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      if (r && ObjectInUse(*r) && ObjectKind(*r) == kKindLight) lights.push_back(static_cast<std::int16_t>(h));
    }
    return lights;
  }
  // Returns a reference, not a copy, so a test can hold it across an update and see the new
  // values.
  static const LightRecord& RecordOf(std::int16_t light) {
    return *GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex));
  }
};

TEST_F(DefaultLightsTest, AResetSceneHasTheAmbientObjectAndOneBulb) {
  ResetModelStore();
  EXPECT_EQ(CreateAmbientLight(), 0);
  const auto lights = Lights();
  ASSERT_EQ(lights.size(), 1u);
  const ObjectRecord& bulb = *GetObjectRecord(lights[0]);
  EXPECT_STREQ(bulb.name, "LtBulb1");
  EXPECT_EQ(std::vector<int>(bulb.color, bulb.color + 3), (std::vector<int>{255, 255, 255}));
  const LightRecord& light = RecordOf(lights[0]);
  EXPECT_EQ(light.kind, kLightBulb);
  // This is 15 degrees in radians.
  EXPECT_FLOAT_EQ(light.coneAngle, 0.2617994f);
  UpdateLightTransforms();
  EXPECT_NEAR(light.worldPosition.x, 102.1295f, 1e-3);
  EXPECT_NEAR(light.worldPosition.y, 80.93f, 1e-3);
  EXPECT_NEAR(light.worldPosition.z, 83.7725f, 1e-3);
  // The target lies 40 units below the bulb: 80.93 - 40 = 40.93.
  EXPECT_NEAR(light.worldTarget.y, 40.93f, 1e-3);

  const ObjectRecord& ambient = *GetObjectRecord(0);
  EXPECT_STREQ(ambient.name, "Ambient");
  EXPECT_EQ(std::vector<int>(ambient.color, ambient.color + 3), (std::vector<int>{38, 38, 38}));
  EXPECT_EQ(ambient.flags & kObjectKindMask, 0xA00u);
  EXPECT_EQ(ambient.partIndex, -1);
  EXPECT_EQ(services.Count("AnimRecordChange"), 0);
}

TEST_F(DefaultLightsTest, ASecondCallAddsAnotherUniquelyNamedBulb) {
  ResetModelStore();
  CreateAmbientLight();
  // With the flag set, creating lights reports an animation change, once in this test. It is a
  // global, so it is cleared again straight after the call.
  AnimationModeFlag = 1;
  EXPECT_EQ(CreateAmbientLight(), 0);
  AnimationModeFlag = 0;
  const auto lights = Lights();
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_STRNE(GetObjectRecord(lights[0])->name, GetObjectRecord(lights[1])->name);
  EXPECT_EQ(services.Count("AnimRecordChange"), 1);
}

TEST_F(DefaultLightsTest, LightsFollowTheirGroupAndOtherObjectsAreSkipped) {
  ResetModelStore();
  CreateAmbientLight();
  const std::int16_t bulb = Lights()[0];
  const std::int16_t group = Group();
  Link(group, bulb);
  // The group's offset is added to the bulb's own position: 102.1295 + 10 = 112.1295 in x, and
  // 83.7725 - 5 = 78.7725 in z.
  GetObjectRecord(group)->transform.Translate(10, 0, -5);
  const ObjectRecord ambientBefore = *GetObjectRecord(0);
  UpdateLightTransforms();
  const LightRecord& light = RecordOf(bulb);
  EXPECT_NEAR(light.worldPosition.x, 112.1295f, 1e-3);
  EXPECT_NEAR(light.worldPosition.z, 78.7725f, 1e-3);
  // The update passes over object 0, so its record must stay the same byte for byte.
  EXPECT_EQ(std::memcmp(&ambientBefore, GetObjectRecord(0), sizeof ambientBefore), 0);

  // A freed light object is not touched.
  GetObjectRecord(group)->transform.Translate(10, 0, 0);
  GetObjectRecord(bulb)->flags &= ~kObjectInUse;
  UpdateLightTransforms();
  // The group has moved another 10 units, so an update of the freed bulb would have given
  // 122.1295.
  EXPECT_NEAR(light.worldPosition.x, 112.1295f, 1e-3);
}

}  // namespace
