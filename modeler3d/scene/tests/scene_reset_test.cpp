/*
 * Dirties a scene, resets it and checks that one ambient object and one white bulb light are left,
 * with both scene flags cleared. A second test lets SceneSystem create the first scene and follows
 * the undo journal that is installed for as long as the system lives. Both tests drive the reset
 * through SceneContext and read the results from the global object table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "scene/scene_reset.h"
#include "scene/scene_system.h"
#include "scene_fixture.h"

namespace {

class SceneResetTest : public SceneFixture {};

TEST_F(SceneResetTest, ANewSceneHoldsTheAmbientObjectAndOneWhiteBulb) {
  SceneContext context;
  SceneResetActions actions;
  context.SetResetSteps(&actions);
  // A leftover group and two raised flags give the reset something to clear; on an untouched scene
  // the flag checks at the end could pass without it.
  Group();
  StoreFullFlag = 1;
  SceneModifiedFlag = 1;
  services.Clear();
  context.ResetScene();

  std::vector<std::int16_t> lights;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* record = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (ObjectInUse(*record) && ObjectKind(*record) == kKindLight) lights.push_back(static_cast<std::int16_t>(h));
  }
  ASSERT_EQ(lights.size(), 1u);
  const ObjectRecord& bulb = *GetObjectRecord(lights[0]);
  EXPECT_STREQ(bulb.name, "LtBulb1");
  EXPECT_EQ(bulb.color[0], 255);
  EXPECT_EQ(bulb.color[1], 255);
  EXPECT_EQ(bulb.color[2], 255);
  // The world position is derived from the light's object, so it is brought up to date before
  // being read.
  UpdateLightTransforms();
  const LightRecord& light = *GetLightRecord(static_cast<std::uint16_t>(bulb.dataIndex));
  EXPECT_NEAR(light.worldPosition.x, 102.1295, 1e-3);
  EXPECT_NEAR(light.worldPosition.y, 80.93, 1e-3);
  EXPECT_NEAR(light.worldPosition.z, 83.7725, 1e-3);

  const ObjectRecord& ambient = *GetObjectRecord(0);
  EXPECT_STREQ(ambient.name, "Ambient");
  EXPECT_EQ(ambient.color[0], 38);
  EXPECT_EQ(ambient.color[1], 38);
  EXPECT_EQ(ambient.color[2], 38);
  EXPECT_EQ(ambient.flags & kObjectKindMask, 0xA00u);
  EXPECT_FLOAT_EQ(ambient.pointB.x, 0.70710677f);
  EXPECT_FLOAT_EQ(ambient.pointB.z, 0.0f);
  EXPECT_EQ(StoreFullFlag, 0);
  EXPECT_EQ(SceneModifiedFlag, 0);
  EXPECT_EQ(services.Count("SetRenderFlagsMode"), 1);
}

TEST_F(SceneResetTest, TheSceneSystemStartsTheFirstSceneAndTheJournal) {
  SceneContext context;
  {
    // The inner scope destroys the system before the last check, which expects the journal to be
    // uninstalled by then.
    SceneSystem system(context);
    EXPECT_EQ(InstalledUndoJournal(), &system.Journal());
    ASSERT_EQ(system.Startup(), 0);
    EXPECT_STREQ(GetObjectRecord(0)->name, "Ambient");
    const std::int16_t mesh = Group();
    GetObjectRecord(mesh)->color[0] = 9;
    Services().RecordUndo(26, mesh, {});
    EXPECT_TRUE(system.Journal().IsUndoEnabled());
    // The colour step recorded above belongs to the old scene, so the reset has to drop it.
    context.ResetScene();
    EXPECT_FALSE(system.Journal().IsUndoEnabled());
  }
  EXPECT_EQ(InstalledUndoJournal(), nullptr);
}

}  // namespace
