/*
 * Checks that shadow settings turn into named wall and floor objects in the object store, and that
 * loaded objects of those names turn back into settings. Syncing with 1 builds what is switched
 * on, and syncing with 0 removes it again. Results are read straight from the object and model
 * records, so the tests depend on the exact spelling of the object names.
 */
#include "scene/shadow_objects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "scene_fixture.h"

namespace {

class ShadowObjectsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    settings.Reset();
  }
  // The comparison minds case, so an object named "shadwall" does not count as a "ShadWall".
  static int CountNamed(const char* name) {
    int n = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      n += ObjectInUse(*r) && std::strcmp(r->name, name) == 0 ? 1 : 0;
    }
    return n;
  }
  static std::int16_t Named(const std::vector<ModelVertex>& corners, const char* name) {
    const BuiltModel m = BuildModel(corners, {{0, 1, 2, 3}});
    std::strcpy(GetObjectRecord(m.object)->name, name);
    return m.object;
  }
  ShadowSettings settings;
};

TEST_F(ShadowObjectsTest, DefaultsAndRawDoubles) {
  EXPECT_EQ(settings.wallLeftDepth, -10.0);
  EXPECT_EQ(settings.floorHeight, -75.0);
  EXPECT_EQ(settings.IsWallOn(), 0);
  std::uint32_t left[2], right[2];
  // A depth goes in as the two 32-bit halves of a double, low half first: high word 0x40100000
  // over a zero low word is 4.0, and 0xC0200000 is -8.0.
  settings.SetWallDepths(0, 0x40100000, 0, 0xC0200000);
  settings.GetWallDepths(left, right);
  EXPECT_EQ(settings.wallLeftDepth, 4.0);
  EXPECT_EQ(settings.wallRightDepth, -8.0);
  EXPECT_EQ(right[1], 0xC0200000u);
  EXPECT_EQ(settings.SetFloorOn(1), 1);
}

TEST_F(ShadowObjectsTest, ShowingTwiceBuildsEachObjectOnce) {
  settings.SyncShadowObjects(1);
  EXPECT_EQ(CountNamed("ShadWall") + CountNamed("ShadFlor"), 0);
  settings.wallOn = settings.floorOn = 1;
  settings.SyncShadowObjects(1);
  settings.SyncShadowObjects(1);
  EXPECT_EQ(CountNamed("ShadWall"), 1);
  EXPECT_EQ(CountNamed("ShadFlor"), 1);
  const ObjectRecord* wall = GetObjectRecord(settings.wallObject);
  EXPECT_NE(GetModelRecord(wall->dataIndex)->flags & 0x10, 0u);
  EXPECT_EQ(GetModelRecord(wall->dataIndex)->polygonCount, 1);
  // The floor lies at its height.
  const ObjectRecord* floor = GetObjectRecord(settings.floorObject);
  EXPECT_EQ(GetModelVertex(floor->dataIndex, 0)->y, -75.0f);
  // Both switches are still 1 here; the argument 0 alone removes the objects.
  settings.SyncShadowObjects(0);
  EXPECT_EQ(CountNamed("ShadWall") + CountNamed("ShadFlor"), 0);
}

TEST_F(ShadowObjectsTest, AUserObjectOfTheNameInAnotherCaseIsLeftAlone) {
  const std::int16_t mine = Named({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, "shadwall");
  // The lookup ignores case, so a search by name alone could land on the user's object instead of
  // the built wall.
  EXPECT_EQ(FindObjectByName("SHADWALL"), mine);
  settings.wallOn = 1;
  settings.SyncShadowObjects(1);
  EXPECT_EQ(CountNamed("ShadWall"), 1);
  settings.SyncShadowObjects(0);
  EXPECT_TRUE(ObjectInUse(*GetObjectRecord(mine)));
  EXPECT_EQ(CountNamed("ShadWall"), 0);
}

TEST_F(ShadowObjectsTest, ALoadedWallAndFloorGoBackIntoTheSettings) {
  const std::int16_t keep = Named({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, "shadwall");
  // The corner with x of -0.0 carries the right-hand depth of -12, so the expected left depth of
  // -30 comes from the two corners at x = -50.
  Named({{-50, -40, -30}, {-0.0f, -40, -12}, {50, 40, -12}, {-50, 40, -30}}, "ShadWall");
  Named({{-100, -60, 10}, {-100, -60, -100}, {100, -60, -100}, {100, -60, 10}}, "ShadFlor");
  EXPECT_EQ(AdoptLoadedShadowObjects(&settings), 1);
  EXPECT_EQ(settings.wallLeftDepth, -30.0);
  EXPECT_EQ(settings.wallRightDepth, -12.0);
  EXPECT_EQ(settings.floorHeight, -60.0);
  EXPECT_EQ(settings.floorOn, 1);
  EXPECT_EQ(CountNamed("ShadWall") + CountNamed("ShadFlor"), 0);
  EXPECT_TRUE(ObjectInUse(*GetObjectRecord(keep)));
}

}  // namespace
