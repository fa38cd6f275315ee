/*
 * Tests a chain that starts with a point-in-polygon check on screen, goes on to picking the
 * surface point under a screen position, and ends with turning or moving a light by that pick. The
 * fixtures build on each other: SurfacePickTest projects world points to the screen, and
 * LightPointingTest adds a mesh and a spot light and uses that projection to find its cursor
 * positions. Picking takes y upwards and returns view space coordinates, while the light calls
 * take window points with y down, so the helpers flip y and invert the view matrix.
 * UpdateLightTransforms has to run before a light's world position and target are compared.
 */
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/default_lights.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene/light_aiming.h"
#include "scene/light_records.h"
#include "scene/screen_rects.h"
#include "scene/undo_scene.h"
#include "scene_fixture.h"

namespace {

// The rings are chosen so that a horizontal ray from the point meets corners. In the diamond the
// ray at y = 5 runs through (10, 5), which two edges share; counting it twice would turn an inside
// point into an outside one. Points on the boundary count as inside, as the apex (5, 5) and the
// edge point (5, 10) show.
TEST(PointInProjectedPolygon, TableOfCases) {
  const std::vector<ScreenPointF> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<ScreenPointF> diamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  const std::vector<ScreenPointF> roof = {{0, 0}, {10, 0}, {5, 5}};
  // The corner (5, 5) cuts a V into the top side. From (5, 7) a ray to the right crosses the
  // boundary at x = 7 and x = 10, two crossings, so the point is outside although the bounding box
  // holds it.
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

// A ring of 3000 corners on a circle of radius 100 would overrun a corner buffer of modest fixed
// size. The second corner is at y of about 0.21 and the third at about 0.42, so the probes at y =
// 0.25 meet an edge between corners.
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
  // The light looks along +y from (x, 0, 0). Only the handle is returned; the record is a local
  // that ends with the call.
  static std::int16_t Light(float x) {
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.position = {x, 0, 0};
    record.target = {x, 10, 0};
    return CreateLight(&record);
  }
  // Copies the names out of the table, so a list taken earlier stays valid for comparison after
  // lights are deleted. Entries below the count may be free, hence the test for use before the
  // kind is read.
  static std::vector<std::string> LightNames() {
    std::vector<std::string> names;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(*r) && ObjectKind(*r) == kKindLight) names.emplace_back(r->name);
    }
    return names;
  }
};

// Both points lie along +y from the origin, at distances 5 and 9, so the angle is zero: the call
// succeeds but changes no value and records no undo step. In the last call the new point equals
// the centre, which gives no direction, and the result is 0.
TEST_F(LightAimingTest, FacingAlongTheSameDirectionRecordsNothing) {
  SetCurrentObject(Light(0));
  // Drops what creating and selecting the light logged, so that the counts below belong to the
  // rotation alone.
  services.Clear();
  EXPECT_EQ(RotateObjectToFace({0, 0, 0}, {0, 5, 0}, {0, 9, 0}, 1, 1), 1);
  EXPECT_TRUE(services.changeValues.empty());
  EXPECT_EQ(services.Count("RecordUndo"), 0);
  EXPECT_EQ(RotateObjectToFace({0, 0, 0}, {0, 5, 0}, {0, 0, 0}, 1, 1), 0);
}

// Opposite directions have a zero cross product, which yields no rotation axis. The test fixes the
// angle at 180 degrees in a single change and leaves the choice of axis open.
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

// Lights are matched by name and not by handle, so the test holds even if undo puts them back in
// other table entries.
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

namespace {

// Squares in the z = depth plane around (cx, cy), in world space.
std::vector<ModelVertex> Square(float cx, float cy, float half, float depth) {
  // The corners run counter-clockwise seen from +z; the hole test reverses this order for its
  // inner ring.
  return {{cx - half, cy - half, depth}, {cx + half, cy - half, depth}, {cx + half, cy + half, depth},
          {cx - half, cy + half, depth}};
}

class SurfacePickTest : public SceneFixture {
 protected:
  // The screen point and view depth of a world point seen through the object.
  static void Seen(std::int16_t object, const ModelVertex& p, float* sx, float* sy, float* depth) {
    // The depth is the z of view space, the same space in which PickSurfacePoint reports its hit,
    // so the two can be compared directly.
    Matrix4 m;
    ComputeObjectViewMatrix(&m, GetObjectRecord(object));
    Vector3 v;
    m.TransformPoint(v, p);
    ViewPointToScreenF(v.x, v.y, v.z, sx, sy);
    *depth = v.z;
  }
};

TEST_F(SurfacePickTest, TheNearerOfTwoPolygonsIsPicked) {
  std::vector<ModelVertex> vertices = Square(0, 0, 5, 0);
  const std::vector<ModelVertex> back = Square(0, 0, 5, -10);
  vertices.insert(vertices.end(), back.begin(), back.end());
  const BuiltModel m = BuildModel(vertices, {{0, 1, 2, 3}, {4, 5, 6, 7}});
  float sx = 0, sy = 0, nearDepth = 0, farDepth = 0;
  // Both calls write sx and sy, so the pick uses the position of the second point, the one on the
  // z = 0 square.
  Seen(m.object, {1, 1, -10}, &sx, &sy, &farDepth);
  Seen(m.object, {1, 1, 0}, &sx, &sy, &nearDepth);
  // Without a clear gap between the depths, the check on z could not tell which square was hit.
  ASSERT_GT(std::fabs(nearDepth - farDepth), 1.0f);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(PickSurfacePoint(m.object, sx, sy, &x, &y, &z), 1);
  EXPECT_NEAR(z, std::min(nearDepth, farDepth), 1e-2);
  // The expected polygon follows from the measured depths, so the test does not depend on which
  // side the camera looks from.
  EXPECT_EQ(CurrentEditCursor.polygonFirst, nearDepth < farDepth ? 0 : 1);
}

// The outer square reaches to 10 and the inner to 3, which gives three zones: (0, 0) falls in the
// hole, (7, 7) on the remaining rim and (30, 30) beyond the mesh.
TEST_F(SurfacePickTest, HolesAndMissesGiveNothing) {
  std::vector<ModelVertex> vertices = Square(0, 0, 10, 0);
  const std::vector<ModelVertex> hole = Square(0, 0, 3, 0);
  vertices.insert(vertices.end(), hole.rbegin(), hole.rend());
  const BuiltModel m = BuildModel(vertices, {{0, 1, 2, 3}, {4, 5, 6, 7}});
  // Bit 0x2 makes polygon 1 a hole in polygon 0. Without it the first probe would hit a surface.
  GetModelPolygon(m.model, 1)->flags |= 0x2;
  float sx = 0, sy = 0, depth = 0;
  double x = 0, y = 0, z = 0;
  Seen(m.object, {0, 0, 0}, &sx, &sy, &depth);
  EXPECT_EQ(PickSurfacePoint(m.object, sx, sy, &x, &y, &z), 0);
  Seen(m.object, {7, 7, 0}, &sx, &sy, &depth);
  EXPECT_EQ(PickSurfacePoint(m.object, sx, sy, &x, &y, &z), 1);
  Seen(m.object, {30, 30, 0}, &sx, &sy, &depth);
  EXPECT_EQ(PickSurfacePoint(m.object, sx, sy, &x, &y, &z), 0);
}

// The plane's normal (1, 0, 0) and the ray direction (0, 0, 1) have dot product 0, the divisor of
// the usual ray and plane formula. The origin at x = 0 would give 0 / 0 and the one at x = 2 would
// give 2 / 0, so both must be refused before dividing.
TEST_F(SurfacePickTest, ARayParallelToThePlaneNeverHits) {
  const BuiltModel m = BuildModel(Square(0, 0, 5, 0), {{0, 1, 2, 3}});
  Matrix4 identity;
  identity.SetIdentity();
  // The plane x = 0 and a ray along z within it, then beside it.
  const double plane[4] = {1, 0, 0, 0};
  Vector3 hit{};
  EXPECT_EQ(IntersectRayWithPolygonPlane(plane, {0, 0, 1}, {0, 0, -5}, m.model, 0, identity, &hit), 0);
  EXPECT_EQ(IntersectRayWithPolygonPlane(plane, {0, 0, 1}, {2, 0, -5}, m.model, 0, identity, &hit), 0);
}

constexpr int kViewWidth = 640, kViewHeight = 480;

// A square mesh tilted about the x axis, seen through the scene camera, and a spot light.
class LightPointingTest : public SurfacePickTest {
 protected:
  // The view size must be set before points are projected and must match the size passed to the
  // light calls, or window points would not fall on the mesh.
  void SetUp() override {
    SurfacePickTest::SetUp();
    TheSelectionManager().SetViewSize(kViewWidth, kViewHeight);
    // The corners satisfy z = x / 2, so a test can name a point on the mesh directly: (5, 5, 2.5)
    // or (-6, 4, -3).
    const std::vector<ModelVertex> square{{-20, -20, -10}, {20, -20, 10}, {20, 20, 10}, {-20, 20, -10}};
    mesh = BuildModel(square, {{0, 1, 2, 3}}).object;
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.kind = kLightSpot;
    record.position = {60, 40, 80};
    record.target = {60, 40, 70};
    light = CreateLight(&record);
    ::UpdateLightTransforms();
  }
  // The window point (y down) over a point of the mesh.
  void WindowPointOver(const ModelVertex& p, double* x, double* y) const {
    // Rounding to whole pixels means the pixel no longer lies exactly over p. Tests therefore ask
    // SpotUnder for the true surface point and do not compare with p itself.
    float sx = 0, sy = 0, depth = 0;
    Seen(mesh, p, &sx, &sy, &depth);
    *x = std::round(sx), *y = kViewHeight - std::round(sy);
  }
  // Looks the record up anew through the object's data index at each call and returns a reference
  // into the light pool, so a caller that needs the old state must copy it.
  const LightRecord& Record() const {
    return *GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex));
  }
  // The world point of the mesh's plane under the window point.
  Eigen::Vector3d SpotUnder(double x, double y) const {
    double hx = 0, hy = 0, hz = 0;
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(PickSurfacePoint(mesh, x, kViewHeight - y, &hx, &hy, &hz), 1);
    Matrix4 transform, view, inverse;
    GetCameraTransform(&transform);
    ComputeViewMatrix(&transform, &view);
    // The hit is in view space; the inverse of the camera's view matrix takes it back to world
    // space.
    Mat4Invert(view.m, inverse.m);
    Vector3 world;
    inverse.TransformPoint(world, {static_cast<float>(hx), static_cast<float>(hy), static_cast<float>(hz)});
    return {world.x, world.y, world.z};
  }
  static Eigen::Vector3d E(const Vector3& v) { return {v.x, v.y, v.z}; }

  std::int16_t mesh = -1;
  std::int16_t light = -1;
};

TEST_F(LightPointingTest, ASpotLightTurnsToPointAtTheSurface) {
  double x = 0, y = 0;
  WindowPointOver({5, 5, 2.5f}, &x, &y);
  const Eigen::Vector3d spot = SpotUnder(x, y);
  ASSERT_EQ(PointLightAtSurfacePoint(light, x, y, kViewWidth, kViewHeight), 1);
  ::UpdateLightTransforms();
  const Eigen::Vector3d from = E(Record().worldPosition);
  const Eigen::Vector3d along = (E(Record().worldTarget) - from).normalized();
  // A cosine above 0.9999 allows an error of about 0.8 degrees. The next check makes sure that the
  // light turned in place.
  EXPECT_GT(along.dot((spot - from).normalized()), 0.9999);
  EXPECT_NEAR((E(Record().worldPosition) - Eigen::Vector3d(60, 40, 80)).norm(), 0.0, 1e-3);
  EXPECT_EQ(services.Count("RecordUndo"), 1);
}

TEST_F(LightPointingTest, NothingUnderTheCursorLeavesTheLight) {
  // This has to be a copy. A reference would follow the pool, and the comparisons below would then
  // check the record against itself.
  const LightRecord before = Record();
  EXPECT_EQ(PointLightAtSurfacePoint(light, 2, 2, kViewWidth, kViewHeight), 0);
  EXPECT_EQ(MoveLightToCastHighlight(light, 2, 2, kViewWidth, kViewHeight), 0);
  ::UpdateLightTransforms();
  EXPECT_EQ(E(Record().worldPosition), E(before.worldPosition));
  EXPECT_EQ(E(Record().worldTarget), E(before.worldTarget));
  EXPECT_EQ(services.Count("RecordUndo"), 0);
}

TEST_F(LightPointingTest, TheHighlightMoveMirrorsTheEyeAboutTheNormal) {
  double x = 0, y = 0;
  WindowPointOver({-6, 4, -3}, &x, &y);
  const Eigen::Vector3d spot = SpotUnder(x, y);
  // The eye, the surface normal facing it, and the light's reach before the move.
  Vector3 eyeTarget, eyePosition;
  GetCameraTarget(&eyeTarget, &eyePosition);
  const Eigen::Vector3d corner0(-20, -20, -10), corner1(20, -20, 10), corner3(-20, 20, -10);
  // The edges (40, 0, 20) and (0, 40, 0) have the cross product (-800, 0, 1600). Its sign depends
  // on the corner order, so it is flipped below if it points away from the eye.
  Eigen::Vector3d n = (corner1 - corner0).cross(corner3 - corner0).normalized();
  const Eigen::Vector3d v = (E(eyePosition) - spot).normalized();
  if (n.dot(v) < 0) n = -n;
  // Mirrors the direction to the eye about the normal. A light placed along r sends its reflection
  // at the spot straight to the eye, which is where a highlight appears.
  const Eigen::Vector3d r = 2 * v.dot(n) * n - v;
  const Eigen::Vector3d centre(0, 0, 0);
  // The reach is the light's distance from the mesh centre less the spot's. The light is at
  // sqrt(11600), about 107.7, and the spot near (-6, 4, -3) at about 7.8, so the light ends up
  // roughly 99.9 from the spot.
  const double reach = (Eigen::Vector3d(60, 40, 80) - centre).norm() - (spot - centre).norm();
  const Eigen::Vector3d expected = spot + reach * r;
  // Makes sure that the expected place is far from the starting one, so a call that moves nothing
  // cannot pass.
  ASSERT_GT((expected - Eigen::Vector3d(60, 40, 80)).norm(), 10.0);

  ASSERT_EQ(MoveLightToCastHighlight(light, x, y, kViewWidth, kViewHeight), 1);
  ::UpdateLightTransforms();
  EXPECT_NEAR((E(Record().worldPosition) - expected).norm(), 0.0, 0.05);
  // The spot light now faces back along the mirror direction towards the spot.
  const Eigen::Vector3d along = (E(Record().worldTarget) - E(Record().worldPosition)).normalized();
  EXPECT_GT(along.dot(-r), 0.9999);
  // The move and the turn together form one undo step.
  EXPECT_EQ(services.Count("RecordUndo"), 1);
  EXPECT_EQ(services.Count("GatherPolygonVertexNormals"), 1);
}

}  // namespace
