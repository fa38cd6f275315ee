#include <gtest/gtest.h>

#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "recording_services.h"
#include "solids/polygon_point.h"

namespace {

// A plain view: world = view, screen = view x, y, no perspective.
class PolygonPointTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PerspectiveOn = 0;
    ViewXMin = ViewYMin = 0;
    ScaleX = ScaleY = 1;
    Viewport = {0, 0, 640, 480};
    ViewMatrix.SetIdentity();
    // A square tilted in depth: z = x / 10.
    positions = {{10, 10, 1}, {50, 10, 5}, {50, 50, 5}, {10, 50, 1}};
    built = BuildModel(positions, {{0, 1, 2, 3}});
    GetModelPolygon(built.model, 0)->flags &= ~0x20u;
  }
  std::vector<ModelVertex> positions;
  BuiltModel built;
};

TEST_F(PolygonPointTest, AViewPointInsideGivesThePlanePointUnderIt) {
  Vector3 out{};
  PointOnPolygonUnder(built.object, 0, positions, 30, 20, 0, &out);
  EXPECT_NEAR(out.x, 30, 1e-4);
  EXPECT_NEAR(out.y, 20, 1e-4);
  EXPECT_NEAR(out.z, 3, 1e-4);
}

TEST_F(PolygonPointTest, APointOnAVerticalEdgeTakesTheLeftCrossing) {
  Vector3 out{};
  PointOnPolygonUnder(built.object, 0, positions, 10, 30, 0, &out);
  EXPECT_NEAR(out.x, 10, 1e-4);
  EXPECT_NEAR(out.z, 1, 1e-4);
}

TEST_F(PolygonPointTest, AStoreClosedPolygonGivesItsFirstVector) {
  GetModelPolygon(built.model, 0)->flags |= 0x20u;
  GetObjectRecord(built.object)->flags &= ~0x1eu;
  const std::vector<Vector3> normals = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
  Vector3 out{};
  PointOnPolygonUnder(built.object, 0, normals, 30, 20, 0, &out);
  EXPECT_FLOAT_EQ(out.z, 1);
  EXPECT_FLOAT_EQ(out.x, 0);
  // Smooth shading interpolates all the same.
  GetObjectRecord(built.object)->flags = (GetObjectRecord(built.object)->flags & ~0x1eu) | 0x4u;
  PointOnPolygonUnder(built.object, 0, normals, 30, 20, 0, &out);
  EXPECT_GT(out.x, 0);
}

}  // namespace
