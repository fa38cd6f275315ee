/*
 * Checks the screen rectangles that ComputeScreenRectByKind stores in object records, for meshes,
 * cameras, groups and lights. A rectangle is cached behind a valid bit in the record's state, so a
 * test that changes the view or visibility must clear that bit before computing again. The fixture
 * sets the global view mapping so that screen coordinates equal rounded view coordinates and
 * expected values can be read off the vertices. The last test checks the matrix that carries an
 * object into view space.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "scene/light_records.h"
#include "scene/screen_rects.h"
#include "scene/symbol_shapes.h"
#include "scene_fixture.h"

namespace {

using Box = std::array<std::int32_t, 4>;

// A plain view mapping: screen = view x, y rounded, no perspective.
class ScreenRectsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The symbol shapes have to exist before a light's rectangle can be taken from them.
    ASSERT_EQ(BuildSymbolShapes(), 1);
    PerspectiveOn = 0;
    ViewXMin = ViewYMin = 0;
    ScaleX = ScaleY = 1;
    Viewport = {0, 0, 640, 480};
    identity.SetIdentity();
  }
  // Copies the stored rectangle as smallest x, smallest y, largest x, largest y.
  static Box BoxOf(std::int16_t h) {
    const std::int32_t* r = GetObjectRecord(h)->screenRect;
    return {r[0], r[1], r[2], r[3]};
  }
  static std::int16_t Mesh(std::vector<ModelVertex> vertices) {
    return BuildModel(vertices, {{0, 1, 2}}).object;
  }
  static std::int16_t Camera() {
    const std::int16_t h = CreateObjectRecord(0x1, 0);
    SetObjectKind(*GetObjectRecord(h), kKindCamera);
    return h;
  }
  Matrix4 identity;
};

// In the first case x runs from 9.9 to 10.2 and rounds to 10 on both sides, so it is widened to 7
// to 13, and y likewise becomes 17 to 23. In the second x is 3 wide and grows from 10 to 13 into 8
// to 14, while y, already 10 high, stays as it is.
TEST_F(ScreenRectsTest, SmallMeshesWidenToSixPixels) {
  const struct {
    std::vector<ModelVertex> vertices;
    Box rect;
  } cases[] = {
      {{{10, 20, 5}, {10.2f, 20.1f, 7}, {9.9f, 19.8f, 1}}, {7, 17, 13, 23}},
      {{{10, 20, 0}, {13, 30, 0}, {11, 25, 0}}, {8, 20, 14, 30}},
      {{{0, 0, 0}, {100, 50, 0}, {50, 60, 0}}, {0, 0, 100, 60}},
  };
  for (const auto& c : cases) {
    const std::int16_t h = Mesh(c.vertices);
    ComputeScreenRectByKind(identity, GetObjectRecord(h));
    EXPECT_EQ(BoxOf(h), c.rect);
    EXPECT_NE(GetObjectRecord(h)->state & kStateScreenRectValid, 0u);
  }
}

TEST_F(ScreenRectsTest, AValidRectangleIsKeptUntilInvalidated) {
  const std::int16_t h = Mesh({{10, 20, 0}, {40, 50, 0}, {20, 30, 0}});
  ComputeScreenRectByKind(identity, GetObjectRecord(h));
  Matrix4 moved = identity;
  moved.Translate(100, 0, 0);
  // The matrix is shifted by 100, yet the old rectangle stays because its valid bit is still set.
  // Callers that move something must clear the bit themselves.
  ComputeScreenRectByKind(moved, GetObjectRecord(h));
  EXPECT_EQ(BoxOf(h), (Box{10, 20, 40, 50}));
  GetObjectRecord(h)->state &= ~kStateScreenRectValid;
  ComputeScreenRectByKind(moved, GetObjectRecord(h));
  EXPECT_EQ(BoxOf(h), (Box{110, 20, 140, 50}));
}

TEST_F(ScreenRectsTest, CamerasAreZeroAndValid) {
  const std::int16_t h = Camera();
  // A stray value is planted so that the zeros below prove the rectangle was written and not just
  // left alone.
  GetObjectRecord(h)->screenRect[2] = 77;
  ComputeScreenRectByKind(identity, GetObjectRecord(h));
  EXPECT_EQ(BoxOf(h), (Box{0, 0, 0, 0}));
  EXPECT_NE(GetObjectRecord(h)->state & kStateScreenRectValid, 0u);
}

TEST_F(ScreenRectsTest, GroupsUniteTheirChildrenAndSkipZeroRectangles) {
  const std::int16_t empty = Group();
  Link(empty, Camera());
  ComputeScreenRectByKind(identity, GetObjectRecord(empty));
  EXPECT_EQ(BoxOf(empty), (Box{0, 0, 0, 0}));

  const std::int16_t g = Group();
  const std::int16_t a = Mesh({{10, 20, 0}, {40, 50, 0}, {20, 30, 0}});
  const std::int16_t b = Mesh({{200, 100, 0}, {300, 120, 0}, {250, 110, 0}});
  GetObjectRecord(b)->transform.Translate(0, 5, 0);
  Link(g, a);
  // The camera's zero rectangle sits between the two meshes. If it were united like the others,
  // the group would start at 0, 0 instead of 10, 20. Mesh b is shifted by 5 in y, so its 100 to
  // 120 becomes 105 to 125 and sets the group's upper limit.
  Link(g, Camera());
  Link(g, b);
  ComputeScreenRectByKind(identity, GetObjectRecord(g));
  EXPECT_EQ(BoxOf(g), (Box{10, 20, 300, 125}));
  EXPECT_EQ(BoxOf(b), (Box{200, 105, 300, 125}));
}

TEST_F(ScreenRectsTest, LightsTakeTheBoundsOfTheirSymbol) {
  LightRecord record;
  LightRecord::SetDefaults(&record);
  record.kind = kLightBulb;
  record.position = {100, 100, 0};
  record.target = {100, 200, 0};
  const std::int16_t h = CreateLight(&record);
  ASSERT_GE(h, 0);
  LightsVisible = 0;
  ComputeScreenRectByKind(identity, GetObjectRecord(h));
  EXPECT_EQ(BoxOf(h), (Box{0, 0, 0, 0}));

  LightsVisible = 1;
  // The bit is cleared so that the zero rectangle of the hidden light is not kept.
  GetObjectRecord(h)->state &= ~kStateScreenRectValid;
  ComputeScreenRectByKind(identity, GetObjectRecord(h));
  const Box r = BoxOf(h);
  // The symbol lies within 10 pixels of the light's position at 100, 100. The target at y 200 must
  // not stretch it.
  EXPECT_GE(r[0], 90);
  EXPECT_LE(r[2], 110);
  EXPECT_GE(r[1], 90);
  EXPECT_LE(r[3], 110);
  EXPECT_GT(r[2] - r[0], 10);
}

TEST_F(ScreenRectsTest, TheObjectViewMatrixFoldsAncestorsAndCamera) {
  const std::int16_t g = Group();
  const std::int16_t a = Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Link(g, a);
  GetObjectRecord(g)->transform.Translate(5, 0, 0);
  GetObjectRecord(a)->transform.Translate(0, 7, 0);
  Matrix4 m;
  EXPECT_EQ(ComputeObjectViewMatrix(&m, GetObjectRecord(a)), &m);
  Matrix4 cameraTransform, view, expected;
  GetCameraTransform(&cameraTransform);
  ComputeViewMatrix(&cameraTransform, &view);
  Matrix4 world;
  world.SetIdentity();
  // The group moves by 5 in x and the mesh by 7 in y, which together make one world shift of (5,
  // 7, 0); the camera's view matrix is applied after it.
  world.Translate(5, 7, 0);
  world.MultiplyInto(expected, view);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], expected.m[i], 1e-4) << i;
}

}  // namespace
