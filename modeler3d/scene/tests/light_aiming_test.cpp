#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/current_object.h"
#include "scene/light_aiming.h"
#include "scene/light_records.h"
#include "scene/undo_scene.h"
#include "scene_fixture.h"

namespace {

TEST(PointInProjectedPolygon, TableOfCases) {
  const std::vector<ScreenPointF> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<ScreenPointF> diamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  const std::vector<ScreenPointF> roof = {{0, 0}, {10, 0}, {5, 5}};
  const std::vector<ScreenPointF> notch = {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}};
  const struct {
    const char* what;
    const std::vector<ScreenPointF>& ring;
    double x, y;
    int inside;
  } cases[] = {
      {"inside", square, 5, 5, 1},
      {"outside right", square, 15, 5, 0},
      {"outside above", square, 5, 12, 0},
      {"ray through two vertices, inside", diamond, 5, 5, 1},
      {"ray through two vertices, outside", diamond, 12, 5, 0},
      {"ray touching the apex, at it", roof, 5, 5, 1},
      {"ray touching the apex, beside it", roof, 3, 5, 0},
      {"on a horizontal edge", square, 5, 10, 1},
      {"along the bottom edge, outside", square, 12, 0, 0},
      {"notch vertex ray, left lobe", notch, 2, 5, 1},
      {"notch vertex ray, inside the notch", notch, 5, 7, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PointInProjectedPolygon(c.ring, c.x, c.y), c.inside) << c.what;
}

TEST(PointInProjectedPolygon, TakesPolygonsOfAnySideCount) {
  std::vector<ScreenPointF> ring;
  for (int i = 0; i < 3000; ++i) {
    const double a = 2 * M_PI * i / 3000;
    ring.push_back({static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a))});
  }
  EXPECT_EQ(PointInProjectedPolygon(ring, 0.5, 0.25), 1);
  EXPECT_EQ(PointInProjectedPolygon(ring, 101, 0.25), 0);
}

class LightAimingTest : public SceneFixture {
 protected:
  static std::int16_t Light(float x) {
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.position = {x, 0, 0};
    record.target = {x, 10, 0};
    return CreateLight(&record);
  }
  static std::vector<std::string> LightNames() {
    std::vector<std::string> names;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(*r) && ObjectKind(*r) == kKindLight) names.emplace_back(r->name);
    }
    return names;
  }
};

TEST_F(LightAimingTest, FacingAlongTheSameDirectionRecordsNothing) {
  SetCurrentObject(Light(0));
  services.Clear();
  EXPECT_EQ(RotateObjectToFace({0, 0, 0}, {0, 5, 0}, {0, 9, 0}, 1, 1), 1);
  EXPECT_TRUE(services.changeValues.empty());
  EXPECT_EQ(services.Count("RecordUndo"), 0);
  EXPECT_EQ(RotateObjectToFace({0, 0, 0}, {0, 5, 0}, {0, 0, 0}, 1, 1), 0);
}

TEST_F(LightAimingTest, TheOppositeDirectionTurnsHalfARound) {
  const std::int16_t light = Light(0);
  SetCurrentObject(light);
  services.Clear();
  EXPECT_EQ(RotateObjectToFace({0, 0, 0}, {0, 5, 0}, {0, -5, 0}, 1, 1), 1);
  ASSERT_EQ(services.changeValues.size(), 1u);
  EXPECT_EQ(services.changeValues[0].first, 3);
  EXPECT_NEAR(services.changeValues[0].second, 180.0, 1e-3);
  EXPECT_EQ(services.Count("RecordUndo"), 1);
}

TEST_F(LightAimingTest, ReplacingLightsWithoutAnyStillMakesTheDefaultLight) {
  ASSERT_TRUE(LightNames().empty());
  EXPECT_EQ(ReplaceAllLightsWithDefault(), 0);
  EXPECT_EQ(LightNames().size(), 1u);
}

TEST_F(LightAimingTest, OneUndoBringsTheOldLightsBack) {
  SceneUndo undo;
  Light(10);
  Light(20);
  const std::vector<std::string> before = LightNames();
  ASSERT_EQ(before.size(), 2u);
  ReplaceAllLightsWithDefault();
  const std::vector<std::string> after = LightNames();
  ASSERT_EQ(after.size(), 1u);
  undo.Journal().PerformUndo();
  EXPECT_EQ(undo.Journal().State(), kUndoStateUndone);
  const std::vector<std::string> restored = LightNames();
  for (const std::string& name : before)
    EXPECT_NE(std::find(restored.begin(), restored.end(), name), restored.end()) << name;
}

}  // namespace
