/*
 * Tests the line symbols that stand for lights and cameras in the views. The shapes are built once
 * per test and then take two paths: drawing sends colour and line steps to a display consumer,
 * here a recording one, and the outline path appends vertices, indices and edge flags to global
 * arrays. With an identity matrix and unit scale the recorded numbers can be compared with the
 * shape's own coordinates. The view state is global too, so SetUp gives it known values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"
#include "scene/light_symbols.h"
#include "scene_fixture.h"

namespace {

// Plain view mapping (screen = view x, y rounded, no perspective) and
// outline arrays with room for a few symbols.
class LightSymbolsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_EQ(BuildSymbolShapes(), 1);
    TheDisplayProducer().AddConsumer(&consumer, FlagWord(0));
    DisplayHeight = 4000;
    PerspectiveOn = 0;
    ViewXMin = ViewYMin = 0;
    ScaleX = ScaleY = 1;
    Viewport = {0, 0, 640, 480};
    identity.SetIdentity();
    LightsVisible = 1;
    RenderFlagsMode = 0;
    SymbolRedrawFlag = 0;
    ViewOptionBits = 0;
    Capacity(100, 200, 200);
  }
  // The outline arrays are globals and outlive the fixture, so they are emptied for the next test.
  void TearDown() override {
    Capacity(0, 0, 0);
    SceneFixture::TearDown();
  }
  // Besides setting the limits, this clears the arrays and puts the counts back to zero, so tests
  // also call it midway to start a fresh outline.
  static void Capacity(int polygons, int entries, int vertices) {
    OutlinePolygonCapacity = polygons, OutlineEntryCapacity = entries, OutlineVertexCapacity = vertices;
    OutlinePolygons.assign(static_cast<std::size_t>(polygons), 0);
    OutlineEntries.assign(static_cast<std::size_t>(entries), 0);
    OutlineEdgeFlags.assign(static_cast<std::size_t>(entries), 0);
    OutlineVertices.assign(static_cast<std::size_t>(vertices), Vector3{});
    OutlinePolygonCount = OutlineEntryCount = OutlineVertexCount = 0;
  }
  // The light sits at the origin with its target 100 along +y, so the cone's half width at the
  // target is 100 times the tangent of coneAngle.
  static std::int16_t Light(std::uint8_t kind, float cone, std::uint32_t flags = 0) {
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.kind = kind;
    record.position = {0, 0, 0};
    record.target = {0, 100, 0};
    record.coneAngle = cone;
    record.flags = flags;
    return CreateLight(&record);
  }
  int MaxDrawnX() const {
    int x = -100000;
    // SetColor steps keep the colour in x, 512 for example, which would pass for a coordinate.
    for (const DrawnStep& s : consumer.steps)
      if (s.what != "SetColor") x = std::max(x, s.x);
    return x;
  }
  static float MaxOutlineX() {
    float x = -1e9f;
    // Stops at the count in use; the entries beyond it are zeros and would hide a maximum below
    // zero.
    for (int i = 0; i < OutlineVertexCount; ++i) x = std::max(x, OutlineVertices[static_cast<std::size_t>(i)].x);
    return x;
  }
  RecordingConsumer consumer;
  Matrix4 identity;
};

TEST_F(LightSymbolsTest, SpotConesAreLimitedDifferentlyForDrawingAndOutline) {
  // 1.6 radians is about 91.7 degrees, past the point where the tangent is usable. Drawing limits
  // the angle to 87.5 degrees, which gives x = 2290, and the outline limits it to 85, which gives
  // about 1143.
  const std::int16_t wide = Light(kLightSpot, 1.6f);
  DrawLightSymbol(wide, identity, 0);
  EXPECT_EQ(MaxDrawnX(), static_cast<int>(std::tan(87.5 * M_PI / 180) * 100));
  SetCurrentObject(wide);
  AddSymbolToBoundingBoxes(identity);
  EXPECT_NEAR(MaxOutlineX(), std::tan(85.0 * M_PI / 180) * 100, 0.01);
  EXPECT_EQ(OutlinePolygonCount, 8);

  Capacity(100, 200, 200);
  consumer.steps.clear();
  const std::int16_t narrow = Light(kLightSpot, 0.001f);
  DrawLightSymbol(narrow, identity, 0);
  SetCurrentObject(narrow);
  AddSymbolToBoundingBoxes(identity);
  // The housing (radius 8) is wider than the narrow cones.
  EXPECT_EQ(MaxDrawnX(), 8);
}

TEST_F(LightSymbolsTest, DrawingClosesEachPolylineAndLeavesTheConeOutOnRequest) {
  const std::int16_t spot = Light(kLightSpot, 0.5f);
  GetObjectRecord(spot)->color[0] = 2;
  DrawLightSymbol(spot, identity, 0);
  ASSERT_FALSE(consumer.steps.empty());
  EXPECT_EQ(consumer.steps[0].what, "SetColor");
  // The colour byte 2 arrives multiplied by 256.
  EXPECT_EQ(consumer.steps[0].x, 512);
  // 66 indices and one closing line for each of 8 polylines, after the colour.
  EXPECT_EQ(consumer.steps.size(), 1u + 66 + 8);
  consumer.steps.clear();
  DrawLightSymbol(spot, identity, 0x2);
  // Without the cone, 26 indices and 3 polylines drop out, which leaves 40 indices and 5 closing
  // lines.
  EXPECT_EQ(consumer.steps.size(), 1u + 40 + 5);
}

// Each condition is put back before the next is set, so each must suppress the symbol by itself.
// With ViewSource 2 the view looks through the light named by ViewLightHandle. The final call,
// after ViewSource returns to 0, adds 36 vertices and so proves that the setup could produce
// output.
TEST_F(LightSymbolsTest, NothingIsDrawnForHiddenOrViewingLights) {
  const std::int16_t bulb = Light(kLightBulb, 0);
  LightsVisible = 0;
  DrawLightSymbol(bulb, identity, 0);
  LightsVisible = 1;
  RenderFlagsMode = 1;
  DrawLightSymbol(bulb, identity, 0);
  RenderFlagsMode = 0;
  ViewSource = 2;
  ViewLightHandle = bulb;
  DrawLightSymbol(bulb, identity, 0);
  SetCurrentObject(bulb);
  AddSymbolToBoundingBoxes(identity);
  EXPECT_TRUE(consumer.steps.empty());
  EXPECT_EQ(OutlineVertexCount, 0);
  ViewSource = 0;
  AddSymbolToBoundingBoxes(identity);
  EXPECT_EQ(OutlineVertexCount, 36);
}

TEST_F(LightSymbolsTest, DistantLightWithoutRaysAndTheRoomCheck) {
  const std::int16_t distant = Light(kLightDistant, 0);
  SetCurrentObject(distant);
  // Room for exactly the full symbol with rays. Without the detail flag only 29 of the 37 vertices
  // are used.
  Capacity(5, 46, 37);
  AddSymbolToBoundingBoxes(identity);
  EXPECT_EQ(OutlinePolygonCount, 4);
  EXPECT_EQ(OutlineEntryCount, 30);
  EXPECT_EQ(OutlineVertexCount, 29);

  // One vertex short of the full symbol. The 29 needed here would still fit, but room is checked
  // against the full shape, and nothing is added in part.
  Capacity(5, 46, 36);
  AddSymbolToBoundingBoxes(identity);
  EXPECT_EQ(OutlinePolygonCount + OutlineEntryCount + OutlineVertexCount, 0);

  // Indices continue from the vertices already in use.
  Capacity(10, 100, 100);
  OutlineVertexCount = 3;
  GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(distant)->dataIndex))->flags = kLightSymbolDetail;
  AddSymbolToBoundingBoxes(identity);
  EXPECT_EQ(OutlineVertexCount, 3 + 37);
  // The three vertices counted beforehand shift the indices: the first entry is 3 and the last, at
  // position 45, is 3 + 36 = 39.
  EXPECT_EQ(OutlineEntries[0], 3);
  EXPECT_EQ(OutlineEntries[45], 3 + 36);
  EXPECT_EQ(OutlineEdgeFlags[45], 1);
}

TEST_F(LightSymbolsTest, ASpotIsTurnedTowardsItsTarget) {
  const std::int16_t spot = Light(kLightSpot, 0.5f);
  LightRecord* record = GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(spot)->dataIndex));
  // Written straight into the pool after creation, so the outline has to follow the record's
  // present values. The target now lies along z and not along y, which calls for a quarter turn.
  record->position = {10, 0, 0};
  record->target = {10, 0, 50};
  SetCurrentObject(spot);
  AddSymbolToBoundingBoxes(identity);
  // The apex stays at the light; the cone's axis point lands on the target.
  const Vector3 apex = OutlineVertices[60], axis = OutlineVertices[65];
  EXPECT_NEAR(apex.x, 10, 1e-4);
  EXPECT_NEAR(apex.z, 0, 1e-4);
  EXPECT_NEAR(axis.x, 10, 1e-3);
  EXPECT_NEAR(axis.y, 0, 1e-3);
  EXPECT_NEAR(axis.z, 50, 1e-3);
}

TEST_F(LightSymbolsTest, TheFrustumSwitchShowsTheViewPyramid) {
  const std::int16_t camera = SceneCameraHandle;
  ASSERT_GE(camera, 0);
  SetActiveCamera(camera);
  SetCameraLookAt({0, 0, 0}, {0, 0, 300});
  SetCameraLens(1.0);
  // The pyramid's size depends on this distance, so a wrong setup should fail here and not in the
  // vertex checks.
  ASSERT_NEAR(CameraDistance, 300, 1e-3);
  Vector3 vertices[kCameraSymbolVertices];
  std::uint16_t indices[kCameraSymbolIndices], lengths[kCameraSymbolPolylines];
  SymbolShapeCounts counts{};
  ASSERT_EQ(GetCameraSymbolPoints(camera, vertices, indices, lengths, &counts), 1);
  EXPECT_FLOAT_EQ(vertices[36].x, 10);
  ViewOptionBits = kViewCameraFrustum;
  ASSERT_EQ(GetCameraSymbolPoints(camera, vertices, indices, lengths, &counts), 1);
  // With the switch on, the corner moves from 10 out to 50 at a depth of 300, the camera's
  // distance. Vertex 38 is on the opposite side, and vertex 33 stays on the axis.
  EXPECT_NEAR(vertices[36].x, 50, 1e-3);
  EXPECT_NEAR(vertices[38].x, -50, 1e-3);
  EXPECT_NEAR(vertices[36].z, 300, 1e-3);
  EXPECT_FLOAT_EQ(vertices[33].x, 0);
  EXPECT_EQ(ActiveCameraHandle, camera);
}

// With ViewSource 0 the scene camera is the eye, so its own symbol is left out. With ViewSource 1
// it is drawn, and SymbolRedrawFlag makes the colour come from the background value 7.
TEST_F(LightSymbolsTest, CamerasAreNotDrawnThroughTheSceneCamera) {
  const std::int16_t camera = SceneCameraHandle;
  ViewSource = 0;
  DrawCameraSymbol(camera, ViewMatrix, 0);
  EXPECT_TRUE(consumer.steps.empty());
  ViewSource = 1;
  services.backgroundValues[0] = 7;
  SymbolRedrawFlag = 1;
  DrawCameraSymbol(camera, ViewMatrix, 0);
  ASSERT_FALSE(consumer.steps.empty());
  EXPECT_EQ(consumer.steps[0].what, "SetColor");
  EXPECT_EQ(consumer.steps[0].x, 7);
  EXPECT_EQ(consumer.steps.size(), 1u + 56 + 10);
}

}  // namespace
