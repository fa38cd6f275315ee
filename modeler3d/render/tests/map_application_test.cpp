// Linking a new picture map to the current object: new layers of projected
// coordinates on every corner, the link list and the scaled view projection.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/pass_state.h"
#include "render/surface_links.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/map_application.h"
#include "render/temporary_objects.h"
#include "render/map_fixed.h"
#include "render/map_projection.h"
#include "scene/camera_records.h"

namespace {

// Model coordinates stand for map coordinates, so each layer is easy to read back.
void PlainProjection(float point[3]) { point[2] = 0; }

class MapApplicationTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    picture.image = std::make_unique<ImageBuffer>();
    picture.valid = true;
    built = BuildModel({{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.25f, 0}, {0, 0.25f, 0}}, {{0, 1, 2, 3}});
    CurrentObjectHandle = built.object;
    SetMapProjection(PlainProjection);
  }
  void TearDown() override {
    SetMapProjection(nullptr);
    GeometryFixture::TearDown();
  }
  LinkRecord Map(std::uint32_t flags) {
    LinkRecord map{};
    map.flags = flags;
    map.picture = &picture;
    return map;
  }
  // The map coordinates of a corner's layer.
  void Layer(int edge, int layer, float out[3]) {
    const ModelEdge* e = GetModelEdge(built.model, edge);
    ASSERT_NE(e, nullptr);
    std::uint32_t words[3];
    std::memcpy(words, GetModelNormal(built.model, e->vectorIndex + layer), sizeof words);
    UnpackFixed3(out, words);
  }
  ImageHandle::Entry picture;
  BuiltModel built;
};

TEST_F(MapApplicationTest, EachMapAddsALayerOfProjectedCoordinatesToEveryCorner) {
  LinkRecord first = Map(0x40001);
  ASSERT_TRUE(AttachMapToCurrentObject(first));
  LinkRecord second = Map(0x40001 | (1u << 8));
  ASSERT_TRUE(AttachMapToCurrentObject(second));

  const ModelRecord* record = GetModelRecord(built.model);
  EXPECT_EQ(record->linkCount, 2);
  EXPECT_EQ(record->leadingLinkCount, 2);
  EXPECT_EQ(record->vectorRecordCount, 8);
  const ModelPolygon* polygon = GetModelPolygon(built.model, 0);
  EXPECT_EQ(polygon->linkSlot, 0);
  EXPECT_EQ(polygon->vectorsPerSide, 2);
  EXPECT_EQ(polygon->flags & 0x4, 0x4u);
  const float expected[4][2] = {{0, 0}, {0.5f, 0}, {0.5f, 0.25f}, {0, 0.25f}};
  for (int edge = 0; edge < 4; ++edge)
    for (int layer = 0; layer < 2; ++layer) {
      float uvw[3];
      Layer(edge, layer, uvw);
      EXPECT_FLOAT_EQ(uvw[0], expected[edge][0]) << edge << " " << layer;
      EXPECT_FLOAT_EQ(uvw[1], expected[edge][1]) << edge << " " << layer;
    }
  const ObjectRecord* object = GetObjectRecordRaw(built.object);
  EXPECT_EQ(object->state & 0xFFF, 0x01u | 0x08u) << "the new map's bits and the model-wide map's";
  LinkRecord stored{};
  std::uint16_t number = 0;
  ASSERT_EQ(GetModelLinkIndex(built.model, 1, &number), 0);
  ASSERT_EQ(GetLinkRecordCopy(&stored, number), 0);
  EXPECT_EQ(stored.useCount, 1);
  EXPECT_EQ(stored.flags & kLinkInUse, kLinkInUse);
}

TEST_F(MapApplicationTest, RawMapsGetZeroedLayers) {
  LinkRecord map = Map(0x40001 | 0x4000000);
  ASSERT_TRUE(AttachMapToCurrentObject(map));
  float uvw[3];
  Layer(2, 0, uvw);
  EXPECT_EQ(uvw[0], 0.0f);
  EXPECT_EQ(uvw[1], 0.0f);
}

TEST_F(MapApplicationTest, PerPolygonMapsLinkOnlyTheMarkedPolygons) {
  built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}}, {{0, 1, 2, 3}, {1, 4, 5, 2}});
  CurrentObjectHandle = built.object;
  GetModelPolygon(built.model, 1)->flags |= 0x200;
  LinkRecord map = Map(0x40001 | (3u << 19));
  ASSERT_TRUE(AttachMapToCurrentObject(map));
  EXPECT_EQ(GetModelPolygon(built.model, 0)->vectorsPerSide, 0);
  const ModelPolygon* linked = GetModelPolygon(built.model, 1);
  EXPECT_EQ(linked->vectorsPerSide, 1);
  EXPECT_EQ(linked->linkSlot, 1) << "its own stretch follows the model-wide entry";
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 2);
  EXPECT_EQ(GetModelRecord(built.model)->vectorRecordCount, 4);
  EXPECT_NE(GetObjectRecordRaw(built.object)->flags & (1u << 19), 0u);
  float uvw[3];
  Layer(5, 0, uvw);
  EXPECT_FLOAT_EQ(uvw[0], 2.0f);
  EXPECT_FLOAT_EQ(uvw[1], 0.0f);
}

TEST_F(MapApplicationTest, AModelWhoseRecordsDoNotMatchItsLinksIsLeftAlone) {
  built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 5);
  CurrentObjectHandle = built.object;
  LinkRecord map = Map(0x40001);
  EXPECT_FALSE(AttachMapToCurrentObject(map));
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 0);
}

TEST_F(MapApplicationTest, GroupMapsCountTheirPictureButAreNotLinked) {
  SetViewport(0, 0, 399, 299);
  const Rect area{0, 0, 399, 299}, none{0, 0, 0, 0};
  LinkRecord group = Map(0x40001 | 0x8000);
  ProjectMapOntoObjects(group, area, none);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 0);
  EXPECT_EQ(picture.image->mapFlags.GetUseCount(), 1);
  EXPECT_EQ(group.value826, 0);
  EXPECT_EQ(group.quad814[2], 65536) << "the window is stored";

  // A view map (kind 0) reads the corners' view positions against the frame.
  CurrentMapFrame.area = area;
  SetMapFrameFromArea();
  LinkRecord plain = Map(0x40001);
  ProjectMapOntoObjects(plain, area, none);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 1);
  EXPECT_EQ(picture.image->mapFlags.GetUseCount(), 2);
  float sx = 0, sy = 0, uvw[3];
  WorldToScreenF(0.5, 0.25, 0, &sx, &sy);
  Layer(2, 0, uvw);
  const float projected[3] = {static_cast<float>(sx / 399.0), static_cast<float>(sy / 299.0), 0};
  std::uint32_t words[3];
  float expected[3];
  PackFixed3(projected, words);
  UnpackFixed3(expected, words);
  EXPECT_EQ(uvw[0], expected[0]);
  EXPECT_EQ(uvw[1], expected[1]);
}

TEST_F(MapApplicationTest, AnEmptyFrameMapsEveryPointToZero) {
  CurrentMapFrame.area = {5, 5, 5, 5};
  SetMapFrameFromArea();
  float point[3] = {0.5f, 0.25f, 0};
  ProjectViewMap(point);
  EXPECT_EQ(point[0], 0.0f);
  EXPECT_EQ(point[1], 0.0f);
}

class MapBuildTest : public MapApplicationTest {
 protected:
  void SetUp() override {
    MapApplicationTest::SetUp();
    GetViewport(&kept[0], &kept[1], &kept[2], &kept[3]);
    PerspectiveOn = 1;
    ViewZoom = 1.0;
    ASSERT_EQ(InitViewAndCamera(), 0);
    SetViewport(0, 0, 399, 299);
    UpdateViewMatrix();
    UpdateCameraMatrix();
    CurrentObjectHandle = built.object;
    UpdateCurrentObjectViewMatrix();
    Allocate(pixel_code::kRgba32);
  }
  void TearDown() override {
    SetViewport(kept[0], kept[1], kept[2], kept[3]);
    MapApplicationTest::TearDown();
  }
  void Allocate(std::uint16_t code) {
    auto buffer = std::make_unique<ImageBuffer>();
    const PixelFormat format(code);
    ASSERT_EQ(buffer->Allocate(400, 300, &format, 1.0, 0), 0);
    picture.image = std::move(buffer);
  }
  LinkRecord Build(int kind, int undo = 0) {
    LinkRecord map{};
    map.flags = static_cast<std::uint32_t>(kind) << 10;
    EXPECT_EQ(BuildMapRecord(map, &picture, undo), 1);
    return map;
  }
  int kept[4] = {};
};

TEST_F(MapBuildTest, ABuiltMapIsAnObjectLevelMapOfItsOwnerNumberedAfterItsModelsMaps) {
  PerspectiveOn = 0;
  const LinkRecord first = Build(0, 1);
  EXPECT_EQ(first.flags & 0x3, 2u) << "a 32-bit picture is of class 2";
  EXPECT_EQ(first.flags & 0x40000, 0x40000u);
  EXPECT_EQ(first.flags & 0x8000, 0u);
  EXPECT_EQ((first.flags >> 10) & 15, 0u);
  EXPECT_EQ(first.values816to819[0], static_cast<std::uint16_t>(built.object));
  EXPECT_EQ(first.values816to819[1], 0xFFFF);
  EXPECT_EQ(first.values816to819[2], 1);
  EXPECT_EQ(first.value812, 0xFFFF);
  EXPECT_EQ(services.Count("RecordUndo"), 1);
  EXPECT_EQ(Build(0).values816to819[2], 2);
  EXPECT_EQ(Build(7).values816to819[2], 3) << "two object-level picture maps make the next count 3";
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 3);
  EXPECT_EQ(picture.image->mapFlags.GetUseCount(), 3);
  EXPECT_EQ(MapApplicationRunning, 0);
  int viewport[4];
  GetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
  EXPECT_EQ(viewport[2], 399);
  EXPECT_EQ(viewport[3], 299);
}

TEST_F(MapBuildTest, AGreyPictureIsOfClassOne) {
  Allocate(pixel_code::kGrey8);
  EXPECT_EQ(Build(0).flags & 0x3, 1u);
}

TEST_F(MapBuildTest, AMapBuiltWhileAGroupIsCurrentIsNotLinkedToIt) {
  const std::int16_t group = CreateObjectRecord(kKindGroup << 9, -1);
  ASSERT_GE(group, 0);
  CurrentObjectHandle = group;
  const LinkRecord map = Build(0);
  EXPECT_EQ(map.flags & 0x8000, 0x8000u);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 0);
  EXPECT_EQ(CurrentObjectHandle, group);
}

TEST_F(MapBuildTest, KindSixKeepsAWholeCropAndRemovesTheKindOneMaps) {
  LinkRecord kindOne{};
  kindOne.flags = 0x40000 | (1u << 8);
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(built.model, &kindOne, &number), 0);
  LinkRecord map{};
  map.flags = 6u << 10;
  map.picture = &picture;
  map.quad813[2] = map.quad813[3] = 65535;
  ASSERT_EQ(ApplyMapRecord(map, -1, 0), 1);
  EXPECT_EQ(map.quad813[0], 0);
  EXPECT_EQ(map.quad813[1], 0);
  EXPECT_EQ(map.quad813[2], 65535);
  EXPECT_EQ(map.quad813[3], 65535);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 0) << "the kind-1 map is gone and nothing was linked";
}

TEST_F(MapBuildTest, QuadMapsKeepTheAreaCornersAndSetTheProjectionFlagOnlyWhileApplied) {
  MapProjectionFlag = 0;
  const LinkRecord map = Build(1);
  float corners[8];
  std::memcpy(corners, map.block835, sizeof corners);
  EXPECT_FLOAT_EQ(corners[0], 0.0f);
  EXPECT_FLOAT_EQ(corners[4], 399.0f / 400.0f);
  EXPECT_FLOAT_EQ(corners[5], 299.0f / 300.0f);
  EXPECT_EQ(MapProjectionFlag, 0);
  EXPECT_EQ(GetModelRecord(built.model)->linkCount, 1);
}

TEST_F(MapBuildTest, AQuadMapIsProjectedOverATemporaryObjectThatLeavesNothingBehind) {
  const std::uint32_t objects = ObjectTable.count, models = ModelTable.count;
  Build(1);
  EXPECT_EQ(ObjectTable.count, objects);
  EXPECT_EQ(ModelTable.count, models);
  EXPECT_EQ(CurrentObjectHandle, built.object);
  // The temporary quad's corners, where the view shows them, are the map
  // area's (the viewport) in order; its bounds follow from them.
  const float expected[8] = {0, 0, 399, 0, 399, 299, 0, 299};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(CurrentMapQuad.corners[k], expected[k], 0.01) << k;
  EXPECT_NEAR(CurrentMapQuad.width, 399, 0.01);
  EXPECT_NEAR(CurrentMapQuad.height, 299, 0.01);
  EXPECT_NEAR(CurrentMapQuad.extremes[2], 1.0, 1e-4);
  EXPECT_NEAR(CurrentMapQuad.extremes[3], 1.0, 1e-4);
}

TEST_F(MapBuildTest, CopiedPolygonsGetVerticesOfTheirOwnAndTheSourcesTransform) {
  // Polygons 0 to 5 of 3, 3, 4, 4, 3 and 4 sides; 3 to 5 are copied.
  const BuiltModel source = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                                       {{0, 1, 2}, {0, 2, 3}, {0, 1, 2, 3}, {1, 4, 5, 2}, {1, 4, 5}, {3, 2, 5, 4}});
  GetObjectRecord(source.object)->transform.Translate(3, 4, 5);
  GetModelPolygon(source.model, 4)->flags |= 0x20;
  const std::int16_t copy = CopyPolygonsToObject(source.object, source.model, 3, 5);
  ASSERT_GE(copy, 0);
  EXPECT_EQ(CurrentObjectHandle, copy);
  const std::int16_t model = GetObjectRecord(copy)->dataIndex;
  const ModelRecord* record = GetModelRecord(model);
  EXPECT_EQ(record->polygonCount, 3);
  EXPECT_EQ(record->vertexCount, 11);
  EXPECT_EQ(record->edgeCount, 11);
  EXPECT_EQ(GetModelPolygon(model, 1)->flags & 0x20, 0x20u) << "polygon records are copied whole";
  EXPECT_FLOAT_EQ(GetObjectRecord(copy)->transform.m[3], GetObjectRecord(source.object)->transform.m[3]);
  EXPECT_FLOAT_EQ(GetObjectRecord(copy)->transform.m[11], GetObjectRecord(source.object)->transform.m[11]);
  // The last polygon's corners 3, 2, 5, 4 are vertices 7 to 10 of the copy.
  const std::uint16_t corners[4] = {3, 2, 5, 4};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(GetModelEdge(model, 7 + k)->vertex, 7 + k);
    EXPECT_EQ(GetModelVertex(model, 7 + k)->x, GetModelVertex(source.model, corners[k])->x) << k;
    EXPECT_EQ(GetModelVertex(model, 7 + k)->y, GetModelVertex(source.model, corners[k])->y) << k;
  }
  EXPECT_EQ(CopyPolygonsToObject(source.object, source.model, 5, 6), -1) << "past the last polygon";
}

TEST_F(MapBuildTest, APicturePlaneTakesThePictureOnceOverItsFront) {
  // A unit square with one layer: u and v run from 0 to 1 (65536 in 16.16).
  const BuiltModel plane = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, 4, 1);
  GetModelPolygon(plane.model, 0)->vectorsPerSide = 1;
  CurrentObjectHandle = plane.object;
  MapPictureFlatOnCurrentObject();
  const std::uint32_t expected[4][2] = {{0, 0}, {65536, 0}, {65536, 65536}, {0, 65536}};
  for (int k = 0; k < 4; ++k) {
    std::uint32_t uvw[3];
    std::memcpy(uvw, GetModelNormal(plane.model, GetModelEdge(plane.model, k)->vectorIndex), sizeof uvw);
    EXPECT_EQ(uvw[0], expected[k][0]) << k;
    EXPECT_EQ(uvw[1], expected[k][1]) << k;
    EXPECT_EQ(uvw[2], 0u) << k;
  }
}

TEST_F(MapBuildTest, ATemporaryQuadKeepsItsCornersInOrderAndIsTakenOffAgain) {
  const std::uint32_t objects = ObjectTable.count, models = ModelTable.count;
  // Clockwise on the screen (y downward): the polygon's corners in the same order.
  const float points[8] = {100, 50, 300, 60, 280, 250, 90, 240};
  const std::int16_t quad = CreateQuadObject(points);
  ASSERT_GE(quad, 0);
  EXPECT_EQ(CurrentObjectHandle, quad);
  EXPECT_EQ(ObjectTable.count, objects + 1);
  const std::int16_t model = GetObjectRecord(quad)->dataIndex;
  const ModelRecord* record = GetModelRecord(model);
  EXPECT_EQ(record->polygonCount, 1);
  EXPECT_EQ(record->vertexCount, 4);
  EXPECT_EQ(record->edgeCount, 4);
  EXPECT_EQ(GetModelPolygon(model, 0)->sideCount, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(GetModelEdge(model, k)->vertex, k);
    const ModelVertex* v = GetModelVertex(model, k);
    float sx = 0, sy = 0;
    WorldToScreenF(v->x, v->y, v->z, &sx, &sy);
    EXPECT_NEAR(sx, points[2 * k], 0.01) << k;
    EXPECT_NEAR(sy, points[2 * k + 1], 0.01) << k;
  }
  EXPECT_EQ(DeleteTemporaryObject(quad), 1);
  EXPECT_EQ(ObjectTable.count, objects) << "the record its creation appended is gone";
  EXPECT_EQ(ModelTable.count, models);
}

TEST_F(MapBuildTest, ViewFollowingMapsAreProjectedAgainByTheObjectPass) {
  SetMapProjection(nullptr);
  LinkRecord map = Map(0x40001 | (7u << 10));
  ASSERT_TRUE(AttachMapToCurrentObject(map));
  ObjectRecord* object = GetObjectRecordRaw(built.object);
  ASSERT_EQ(object->state & 0x200, 0x200u);
  float uvw[3];
  Layer(1, 0, uvw);
  ASSERT_EQ(uvw[0], 0.0f) << "nothing projected yet";

  object->state &= ~0xFFFu;
  ProjectObjectMaps(built.object);
  Layer(1, 0, uvw);
  EXPECT_EQ(uvw[0], 0.0f) << "an object whose summary names no such map is left alone";

  object->state |= 0x200;
  ProjectObjectMaps(built.object);
  float expected[3] = {0.5f, 0, 0};
  ProjectViewMap(expected);
  std::uint32_t words[3];
  PackFixed3(expected, words);
  UnpackFixed3(expected, words);
  Layer(1, 0, uvw);
  EXPECT_EQ(uvw[0], expected[0]);
  EXPECT_EQ(uvw[1], expected[1]);
  EXPECT_NE(uvw[0], 0.0f);
  LinkRecord stored{};
  std::uint16_t number = 0;
  ASSERT_EQ(GetModelLinkIndex(built.model, 0, &number), 0);
  ASSERT_EQ(GetLinkRecordCopy(&stored, number), 0);
  EXPECT_EQ(stored.vectors831to833[0].x, 399.0f) << "the frame width is kept in the record";
  EXPECT_EQ(stored.quad814[2], 65536);
}

struct AxisCase {
  MapAxisScale x;
  double frameWidth;
  float expected;
};

TEST_F(MapApplicationTest, ScaledProjectionWithoutAnAxisScaleTakesItsShift) {
  // With d = 0 the screen position does not matter: s' = f.
  const AxisCase cases[] = {{{0, 0, 0, 50}, 100, 0.5f}, {{10, 0, 1, 90}, 200, 0.5f}, {{0, 0, 0, 0.0001}, 100, 0.0f}};
  for (const AxisCase& c : cases) {
    ScaledMapAxes[0] = c.x;
    ScaledMapAxes[1] = {0, 0, 0, 0};
    CurrentMapFrame.size[0] = c.frameWidth;
    CurrentMapFrame.size[1] = 1;
    float point[3] = {1, 2, 3};
    ProjectScaledViewMap(point);
    EXPECT_FLOAT_EQ(point[0], c.expected);
    EXPECT_EQ(point[1], 0.0f);
    EXPECT_EQ(point[2], 0.0f);
  }
  ScaledMapAxes[0] = ScaledMapAxes[1] = {};
}

}  // namespace

// A camera far from the default one: turned, moved, with a world transform
// of its own and its own lens and view lens.
class MapCameraTest : public MapBuildTest {
 protected:
  void SetUp() override {
    MapBuildTest::SetUp();
    Matrix4 rotation, transform;
    rotation.SetIdentity();
    RotateMatrixY(rotation.m, 25.0);
    RotateMatrixX(rotation.m, -10.0);
    transform.SetIdentity();
    RotateMatrixZ(transform.m, 15.0);
    TranslateMatrix(transform.m, 0.3, -0.2, 0.4);
    SetCameraRotation(&rotation);
    SetCameraTransform(&transform);
    SetCameraLookAt({0.2f, 0.1f, 0.0f}, {0.6f, -0.4f, 5.5f});
    SetCameraLens(0.35);
    ViewLens = 450.0;
    ObjectRecord* camera = GetObjectRecordRaw(ActiveCameraHandle);
    ASSERT_NE(camera, nullptr);
    std::strcpy(camera->name, "Camera A");
    ASSERT_EQ(GetCameraRecordCopy(Slot(), &before), 0);
    distance = CameraDistance;
    ObjectRecord* object = GetObjectRecordRaw(built.object);
    TranslateMatrix(object->transform.m, 0.1, 0.05, -0.2);
    UpdateCurrentObjectViewMatrix();
  }
  void TearDown() override {
    ViewLens = kDefaultViewLens;
    MapBuildTest::TearDown();
  }
  static std::uint16_t Slot() {
    return static_cast<std::uint16_t>(GetObjectRecordRaw(ActiveCameraHandle)->dataIndex);
  }
  CameraRecord before{};
  double distance = 0;
};

TEST_F(MapCameraTest, AViewMapProjectsThroughTheCameraItWasAppliedFrom) {
  float screen[4][2];
  for (int k = 0; k < 4; ++k) {
    const ModelVertex* v = GetModelVertex(built.model, k);
    WorldToScreenF(v->x, v->y, v->z, &screen[k][0], &screen[k][1]);
  }
  const LinkRecord map = Build(0);
  for (int k = 0; k < 4; ++k) {
    float expected[3] = {
        static_cast<float>((screen[k][0] - CurrentMapFrame.origin[0]) / CurrentMapFrame.size[0]),
        static_cast<float>((screen[k][1] - CurrentMapFrame.origin[1]) / CurrentMapFrame.size[1]), 0};
    std::uint32_t words[3];
    PackFixed3(expected, words);
    UnpackFixed3(expected, words);
    float uvw[3];
    Layer(k, 0, uvw);
    EXPECT_NEAR(uvw[0], expected[0], 1e-4) << "corner " << k;
    EXPECT_NEAR(uvw[1], expected[1], 1e-4) << "corner " << k;
  }
  // The kept camera matrix is the camera's whole chain but the z flip.
  Matrix4 chain, flip;
  ComputeCameraMatrix(&before, &chain);
  flip.SetIdentity();
  flip.m[10] = -1;
  Mat4Multiply(flip.m, chain.m, chain.m);
  float kept[16];
  std::memcpy(kept, map.block836, sizeof kept);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(kept[i], chain.m[i], 1e-5) << i;
  EXPECT_EQ(std::bit_cast<float>(map.values837to838[0]), 0.35f);
  EXPECT_EQ(std::bit_cast<float>(map.values837to838[1]), 450.0f);
}

TEST_F(MapCameraTest, TheCameraAndItsLensesArePutBackAfterEveryKind) {
  for (int kind : {0, 1, 3, 4, 5, 6, 7}) {
    Build(kind);
    CameraRecord after{};
    ASSERT_EQ(GetCameraRecordCopy(Slot(), &after), 0);
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "kind " << kind;
    EXPECT_EQ(CameraDistance, distance) << "kind " << kind;
    EXPECT_EQ(ViewLens, 450.0) << "kind " << kind;
    EXPECT_STREQ(GetObjectRecordRaw(ActiveCameraHandle)->name, "Camera A") << "kind " << kind;
    Matrix4 live;
    ComputeCameraMatrix(&before, &live);
    EXPECT_EQ(std::memcmp(&RenderCameraMatrix, &live, sizeof live), 0) << "kind " << kind;
  }
}
