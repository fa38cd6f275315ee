#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_tables.h"
#include "geometry/new_scene.h"
#include "geometry/object_adjustments.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/light_records.h"

namespace {

const std::vector<ModelVertex> kTriangle = {{0, 0, 0}, {2, 0, 0}, {0, 4, -1}};

class ObjectMatricesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
  }
  static std::int16_t Group() { return CreateObjectRecord(0, -1); }
  static Matrix4 Translation(double x, double y, double z) {
    Matrix4 m;
    m.SetIdentity();
    m.Translate(x, y, z);
    return m;
  }
  static void ExpectMatrix(const Matrix4& actual, const Matrix4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4) << i;
  }
  struct Bounds {
    double minX, maxX, maxY, minY, maxZ, minZ;
  };
  static int BoundsOf(std::int16_t h, int world, Bounds* b) {
    return ComputeObjectBounds(h, &b->minX, &b->maxX, &b->maxY, &b->minY, &b->maxZ, &b->minZ, world);
  }
};

// Every object's walked world matrix against the product of its parents'
// transforms, byte for byte.
void ExpectWalksMatchTheirParents(const char* after) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    Matrix4 m;
    ComputeObjectWorldMatrix(handle, 0, &m);
    Matrix4 expected;
    expected.SetIdentity();
    for (std::int16_t p = GetParentHandle(handle); p != -1; p = GetParentHandle(p))
      Mat4Multiply(expected.m, GetObjectRecord(p)->transform.m, expected.m);
    EXPECT_EQ(std::memcmp(m.m, expected.m, sizeof m.m), 0) << after << ", object " << h;
  }
}

TEST_F(ObjectMatricesTest, WorldMatrixWithAndWithoutTheObjectsOwn) {
  const std::int16_t top = BuildModel(kTriangle, {{0, 1, 2}}).object;
  GetObjectRecord(top)->transform = Translation(1, 2, 3);
  Matrix4 m, identity;
  identity.SetIdentity();
  ComputeObjectWorldMatrix(top, 0, &m);
  ExpectMatrix(m, identity);
  ComputeObjectWorldMatrix(top, 1, &m);
  ExpectMatrix(m, Translation(1, 2, 3));

  const std::int16_t group = Group();
  GetObjectRecord(group)->transform = Translation(10, 0, 0);
  Adopt(group, top);
  ComputeObjectWorldMatrix(top, 0, &m);
  ExpectMatrix(m, Translation(10, 0, 0));
  ComputeObjectWorldMatrix(top, 1, &m);
  ExpectMatrix(m, Translation(11, 2, 3));
}

TEST_F(ObjectMatricesTest, BoundsByKind) {
  const std::int16_t mesh = BuildModel(kTriangle, {{0, 1, 2}}).object;
  GetObjectRecord(mesh)->transform = Translation(5, 0, 0);
  Bounds b{};
  ASSERT_EQ(BoundsOf(mesh, 0, &b), 1);
  EXPECT_DOUBLE_EQ(b.minX, 0.0);
  EXPECT_DOUBLE_EQ(b.maxX, 2.0);
  EXPECT_DOUBLE_EQ(b.maxY, 4.0);
  EXPECT_DOUBLE_EQ(b.minZ, -1.0);
  ASSERT_EQ(BoundsOf(mesh, 1, &b), 1);
  EXPECT_NEAR(b.minX, 5.0, 1e-6);
  EXPECT_NEAR(b.maxX, 7.0, 1e-6);

  // A group takes its children's world boxes, whatever world says.
  const std::int16_t group = Group();
  const std::int16_t other = BuildModel({{-3, -3, -3}, {-2, -2, -2}, {-3, -2, -3}}, {{0, 1, 2}}).object;
  Adopt(group, mesh);
  Adopt(group, other);
  ASSERT_EQ(BoundsOf(group, 0, &b), 1);
  EXPECT_NEAR(b.minX, -3.0, 1e-6);
  EXPECT_NEAR(b.maxX, 7.0, 1e-6);
  EXPECT_NEAR(b.maxZ, 0.0, 1e-6);
  float centre[3];
  ASSERT_EQ(ComputeObjectCenter(group, centre, 1), 1);
  EXPECT_NEAR(centre[0], 2.0f, 1e-5);
  EXPECT_NEAR(centre[1], 0.5f, 1e-5);
  EXPECT_EQ(ComputeObjectCenter(group, nullptr, 1), 0);

  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.position = {1, 2, 3};
  const std::int16_t lamp = CreateLight(&light);
  ASSERT_GE(lamp, 0);
  ASSERT_EQ(BoundsOf(lamp, 1, &b), 1);
  EXPECT_NEAR(b.minX, 1.0, 1e-6);
  EXPECT_NEAR(b.maxX, 1.0, 1e-6);
  EXPECT_NEAR(b.maxZ, 3.0, 1e-6);

  const std::int16_t handles[] = {other, lamp, 999};
  ASSERT_EQ(ComputeObjectsBounds(handles, 3, &b.minX, &b.maxX, &b.maxY, &b.minY, &b.maxZ, &b.minZ), 1);
  EXPECT_NEAR(b.minX, -3.0, 1e-6);
  EXPECT_NEAR(b.maxZ, 3.0, 1e-6);

  const Bounds untouched{1, 2, 3, 4, 5, 6};
  b = untouched;
  EXPECT_EQ(BoundsOf(ActiveCameraHandle, 1, &b), 0);
  EXPECT_EQ(BoundsOf(Group(), 1, &b), 0);
  EXPECT_EQ(BoundsOf(999, 1, &b), 0);
  EXPECT_EQ(std::memcmp(&b, &untouched, sizeof b), 0);
  EXPECT_EQ(ComputeObjectsBounds(handles + 2, 1, &b.minX, &b.maxX, &b.maxY, &b.minY, &b.maxZ, &b.minZ), 0);
}

TEST_F(ObjectMatricesTest, EditMatrixCarriesModelSpaceThroughTheCamera) {
  const std::int16_t group = Group();
  GetObjectRecord(group)->transform = Translation(0, 3, 0);
  const std::int16_t mesh = BuildModel(kTriangle, {{0, 1, 2}}).object;
  GetObjectRecord(mesh)->transform = Translation(5, 0, -2);
  Adopt(group, mesh);
  SetCurrentObject(mesh);
  ASSERT_EQ(UpdateCurrentObjectViewMatrix(), 0);
  UpdateCameraMatrix();
  for (const ModelVertex& v : kTriangle) {
    Vector3 edit = v, world{v.x + 5, v.y + 3, v.z - 2};
    Mat4TransformPoint(ViewMatrix.m, &edit);
    Mat4TransformPoint(CameraMatrix.m, &world);
    EXPECT_NEAR(edit.x, world.x, 1e-4);
    EXPECT_NEAR(edit.y, world.y, 1e-4);
    EXPECT_NEAR(edit.z, world.z, 1e-4);
    Mat4TransformPoint(ViewMatrixInverse.m, &edit);
    EXPECT_NEAR(edit.x, v.x, 1e-4);
    EXPECT_NEAR(edit.z, v.z, 1e-4);
  }

  // The view frame leaves the globals alone and is the identity without a current object.
  const Matrix4 kept = ViewMatrix;
  Matrix4 frame;
  ComputeObjectViewFrame(&frame);
  EXPECT_EQ(std::memcmp(&kept, &ViewMatrix, sizeof kept), 0);
  CurrentObjectHandle = -1;
  ComputeObjectViewFrame(&frame);
  Matrix4 identity;
  identity.SetIdentity();
  ExpectMatrix(frame, identity);
}

// The edit matrix follows every change of the camera's rotation, position
// or transform, however it is made, even when the same matrix was made just before.
TEST_F(ObjectMatricesTest, EditMatrixFollowsTheCameraBetweenCalls) {
  const std::int16_t mesh = BuildModel(kTriangle, {{0, 1, 2}}).object;
  GetObjectRecord(mesh)->transform = Translation(1, 2, 3);
  const auto slot = static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
  const auto edit = [&] {
    SetCurrentObject(mesh);
    UpdateCameraMatrix();
    Vector3 p{1.0f, 1.0f, 1.0f}, world{2.0f, 3.0f, 4.0f};
    Mat4TransformPoint(ViewMatrix.m, &p);
    Mat4TransformPoint(CameraMatrix.m, &world);
    EXPECT_NEAR(p.x, world.x, 1e-4);
    EXPECT_NEAR(p.y, world.y, 1e-4);
    EXPECT_NEAR(p.z, world.z, 1e-4);
    return ViewMatrix;
  };
  const Matrix4 before = edit();
  EXPECT_EQ(std::memcmp(&before, &ViewMatrix, sizeof before), 0);
  const std::vector<void (*)(CameraRecord&)> changes = {
      [](CameraRecord& c) { c.position.x += 2.0f; },
      [](CameraRecord& c) { c.rotation.RotateY(30.0); },
      [](CameraRecord& c) { c.transform.Translate(0.0, 0.5, 0.0); },
  };
  Matrix4 last = before;
  for (auto change : changes) {
    change(*GetCameraRecord(slot));
    const Matrix4 now = edit();
    EXPECT_NE(std::memcmp(&now, &last, sizeof now), 0);
    last = now;
  }
}

TEST_F(ObjectMatricesTest, ShadingAndColourStayInTheirRanges) {
  const std::int16_t h = BuildModel(kTriangle, {{0, 1, 2}}).object;
  ASSERT_EQ(AdjustObjectShading(h, 5.0f, 1000.0f), 0);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceLevel, 1.0f);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceSpread, 25.0f);
  AdjustObjectShading(h, -5.0f, -1000.0f);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceLevel, 0.0f);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceSpread, 0.1f);
  AdjustObjectShading(h, 0.25f, 2.5f);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceLevel, 0.25f);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->surfaceSpread, 2.6f);

  std::memcpy(GetObjectRecord(h)->color, "\x10\x20\x30\x40", 4);
  ASSERT_EQ(AdjustObjectColour(h, 300.0f, -40.0f, 1.9f, -0.9f), 0);
  const std::uint8_t* colour = GetObjectRecord(h)->color;
  EXPECT_EQ(colour[0], 255);
  EXPECT_EQ(colour[1], 0);
  EXPECT_EQ(colour[2], 0x31);
  EXPECT_EQ(colour[3], 0x40);
  EXPECT_EQ(AdjustObjectColour(999, 1, 1, 1, 1), -1);
  EXPECT_EQ(AdjustObjectShading(-1, 1, 1), -1);
}

TEST_F(ObjectMatricesTest, RemovalMarksAreCleared) {
  const std::int16_t a = BuildModel(kTriangle, {{0, 1, 2}}).object;
  const std::int16_t b = Group();
  GetObjectRecord(a)->flags |= kObjectMarkedForDeletion;
  GetObjectRecord(b)->flags |= kObjectMarkedForDeletion | kObjectSelected;
  EXPECT_EQ(ClearObjectRemovalMarks(), 1);
  EXPECT_EQ(GetObjectRecord(a)->flags & kObjectMarkedForDeletion, 0u);
  EXPECT_EQ(GetObjectRecord(b)->flags & (kObjectMarkedForDeletion | kObjectSelected), kObjectSelected);
}

TEST_F(ObjectMatricesTest, PolygonEdgePointsAreTheProjectedCorners) {
  SetCurrentObject(BuildModel(kTriangle, {{0, 1, 2}}).object);
  for (const ModelVertex& v : kTriangle) {
    std::int16_t sx = 0, sy = 0, ex = 0, ey = 0;
    ASSERT_EQ(NextPolygonEdgePoint(&sx, &sy), 1);
    WorldToScreen(v.x, v.y, v.z, &ex, &ey);
    EXPECT_EQ(sx, ex);
    EXPECT_EQ(sy, ey);
  }
  std::int16_t sx, sy;
  EXPECT_EQ(NextPolygonEdgePoint(&sx, &sy), 0);
}

TEST_F(ObjectMatricesTest, NewSceneStartsUntitledAndRedrawsFromTheSecondOn) {
  struct Case {
    int count;
    int reduced;
    int deviceReady;
    int redraws;
  };
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.reduced * 10 + c.deviceReady);
    NewSceneCount = c.count;
    services.reducedZoom = c.reduced;
    services.renderDeviceReady = c.deviceReady;
    BuildModel(kTriangle, {{0, 1, 2}});
    std::strcpy(SceneName, "Untitled");
    SetCameraLens(1.0);
    services.Clear();
    EXPECT_EQ(NewScene(), 1);
    EXPECT_STREQ(SceneName, "UNTITLED");
    EXPECT_EQ(NewSceneCount, c.count + 1);
    // Only the fresh store's first model slot.
    EXPECT_EQ(ModelTable.count, 1u);
    double lens = 0.0;
    GetCameraLens(&lens);
    EXPECT_NEAR(lens, 0.2886, 1e-6);
    EXPECT_EQ(services.Count("RedrawScene"), c.redraws);
    EXPECT_EQ(services.Count("SetReducedZoomAndRedraw"), c.reduced * 2);
    EXPECT_EQ(services.Count("ClearRenderStateFlag"), 1);
    ASSERT_EQ(services.Count("SetBackgroundPicture"), 1);
  }
}

// Outside any fixed hierarchy a long walk over earlier siblings is answered
// from a parents table while no back link, next sibling or first child
// changed, bit for bit as the walk: after every kind of edit the answers are
// the ancestors' product again.
TEST_F(ObjectMatricesTest, LongWalksAnswerAsTheWalkAfterEveryEdit) {
  std::vector<std::int16_t> top;
  for (int k = 0; k < 40; ++k) top.push_back(Group());
  const std::int16_t outer = top[5], inner = top[9];
  for (int k = 10; k < 40; k += 2) Adopt(k < 26 ? outer : inner, top[k]);
  Adopt(outer, inner);
  for (std::int16_t h : top) {
    Matrix4& t = GetObjectRecord(h)->transform;
    t = Translation(0.1 * h, -0.3, 1.0 + h);
    t.RotateX(11.0 * h);
    t.Scale(1.0 + 1e-3 * h, 0.9, 1.1);
  }
  ExpectWalksMatchTheirParents("first walks");
  ExpectWalksMatchTheirParents("walks again");
  // Field by field.
  Adopt(inner, top[37]);
  ExpectWalksMatchTheirParents("adopted");
  // Whole records: the last top-level object taken out of its chain and made inner's first child.
  const std::int16_t moved = top[39];
  const std::int16_t previous = GetObjectRecord(moved)->backLink;
  const std::int16_t oldFirst = GetObjectRecord(inner)->firstChild;
  ObjectRecord before = *GetObjectRecord(previous), group = *GetObjectRecord(inner);
  ObjectRecord child = *GetObjectRecord(moved), second = *GetObjectRecord(oldFirst);
  before.nextSibling = -1;
  child.backLink = inner;
  child.nextSibling = oldFirst;
  second.backLink = moved;
  group.firstChild = moved;
  *GetObjectRecord(previous) = before;
  *GetObjectRecord(oldFirst) = second;
  *GetObjectRecord(moved) = child;
  *GetObjectRecord(inner) = group;
  ASSERT_EQ(GetParentHandle(moved), inner);
  ExpectWalksMatchTheirParents("records copied");
  // More objects, and a parent's transform alone.
  for (int k = 0; k < 20; ++k) top.push_back(Group());
  ExpectWalksMatchTheirParents("objects added");
  GetObjectRecord(outer)->transform.Translate(0.0, 2.0, 0.0);
  ExpectWalksMatchTheirParents("transform changed");
}

// A long walk is answered from the table while the records it reads keep
// their links, though links elsewhere changed: edits after the walked
// records, on them, of a next sibling only, and in runs of consecutive
// records broken by groups.
TEST_F(ObjectMatricesTest, LongWalksAnswerAsTheWalkWhenLinksChangeOnOrOffTheirWay) {
  std::vector<std::int16_t> top;
  for (int k = 0; k < 70; ++k) top.push_back(Group());
  for (int k = 30; k < 40; ++k) Adopt(top[20], top[k]);
  for (int k = 45; k < 48; ++k) Adopt(top[33], top[k]);
  for (std::int16_t h : top) {
    Matrix4& t = GetObjectRecord(h)->transform;
    t = Translation(0.2 * h, 0.5, -1.0 - h);
    t.RotateZ(7.0 * h);
  }
  ExpectWalksMatchTheirParents("first walks");
  // After the records the early walks read: those walks keep the table's answers.
  Adopt(top[60], top[66]);
  ExpectWalksMatchTheirParents("a late object adopted");
  // On every later walk's way.
  Adopt(top[2], top[25]);
  ExpectWalksMatchTheirParents("an early object adopted");
  // A next sibling alone, which no walk reads.
  ObjectRecord* last = GetObjectRecord(top[69]);
  const std::int16_t next = last->nextSibling;
  last->nextSibling = top[10];
  ExpectWalksMatchTheirParents("a next sibling changed");
  last->nextSibling = next;
  // A nested group's first child taken away: its children become top-level siblings of nothing.
  GetObjectRecord(top[33])->firstChild = -1;
  ExpectWalksMatchTheirParents("a first child cleared");
  // A back link into the middle of another run.
  GetObjectRecord(top[50])->backLink = top[36];
  ExpectWalksMatchTheirParents("a back link moved");
}

// Inside a fixed hierarchy every world matrix is the walk's, bit for bit, for
// nested groups, many siblings and links that run in a circle or out of the
// table.
TEST_F(ObjectMatricesTest, AFixedHierarchyAnswersAsTheWalk) {
  std::vector<std::int16_t> objects;
  for (int k = 0; k < 6; ++k) objects.push_back(BuildModel(kTriangle, {{0, 1, 2}}).object);
  const std::int16_t outer = Group(), inner = Group();
  Adopt(outer, inner);
  Adopt(inner, objects[1]);
  Adopt(inner, objects[2]);
  Adopt(outer, objects[3]);
  for (std::int16_t h : {outer, inner, objects[1], objects[2], objects[3]}) {
    Matrix4& t = GetObjectRecord(h)->transform;
    t = Translation(0.1 * h, -0.3, 2.0 + h);
    t.RotateZ(17.0 * h);
    t.Scale(1.1, 0.9, 1.0 + 1e-3 * h);
  }
  // A circle of back links between two records that are nobody's first child, and a link out of the table.
  GetObjectRecord(objects[4])->backLink = objects[5];
  GetObjectRecord(objects[5])->backLink = objects[4];
  GetObjectRecord(objects[0])->backLink = 3000;
  std::vector<std::int16_t> all = objects;
  all.push_back(outer);
  all.push_back(inner);
  std::vector<Matrix4> walked;
  for (std::int16_t h : all) ComputeObjectWorldMatrix(h, 0, &walked.emplace_back());
  Matrix4 table;
  {
    const FixedHierarchyScope fixed;
    for (std::size_t k = 0; k < all.size(); ++k) {
      Matrix4 m;
      ComputeObjectWorldMatrix(all[k], 0, &m);
      EXPECT_EQ(std::memcmp(m.m, walked[k].m, sizeof m.m), 0) << all[k];
    }
    // Links changed for a while are followed while the change is open.
    {
      const ChangingLinksScope changing;
      const std::int16_t kept = GetObjectRecord(objects[2])->backLink;
      GetObjectRecord(objects[2])->backLink = -1;
      Matrix4 m, identity;
      identity.SetIdentity();
      ComputeObjectWorldMatrix(objects[2], 0, &m);
      EXPECT_EQ(std::memcmp(m.m, identity.m, sizeof m.m), 0);
      GetObjectRecord(objects[2])->backLink = kept;
    }
    // The ancestors' transforms are read as they are now, not as the scope began.
    GetObjectRecord(outer)->transform = Translation(5, 6, 7);
    ComputeObjectWorldMatrix(objects[1], 0, &table);
  }
  Matrix4 walk;
  ComputeObjectWorldMatrix(objects[1], 0, &walk);
  EXPECT_EQ(std::memcmp(table.m, walk.m, sizeof walk.m), 0);
}

}  // namespace
