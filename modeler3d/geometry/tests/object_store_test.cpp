#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry/edit_line_color.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_naming.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/scene_services.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

class ObjectStoreTest : public GeometryFixture {
 protected:
  void TearDown() override {
    SetNewObjectName("Object");
    GeometryFixture::TearDown();
  }
  static std::int16_t Group() { return CreateObjectRecord(0, -1); }
  static void Rename(std::int16_t h, const char* name) { SetObjectAttr(h, 2, name); }
};

TEST_F(ObjectStoreTest, GrowsByTwentyWhenFull) {
  for (int i = 1; i < 100; ++i) ASSERT_EQ(CreateObjectRecord(0x1 | 0x8 | 0x10, 0), i);
  EXPECT_EQ(ObjectTable.count, 100u);
  EXPECT_EQ(ObjectTable.capacity, 100u);
  EXPECT_EQ(CreateObjectRecord(0x1 | 0x8 | 0x10, 0), 100);
  EXPECT_EQ(ObjectTable.capacity, 120u);
  EXPECT_EQ(ObjectTable.count, 101u);
}

TEST_F(ObjectStoreTest, FreedHandleIsReusedFirst) {
  for (int i = 1; i <= 9; ++i) CreateObjectRecord(0, 0);
  DeleteObjectRecord(0, 7);
  EXPECT_EQ(CreateObjectRecord(0, 0), 7);
  EXPECT_EQ(CreateObjectRecord(0, 0), 10);
}

TEST_F(ObjectStoreTest, GroupCreationAppendsAtTopLevel) {
  const std::int16_t a = CreateObjectRecord(0, 0);
  const std::int16_t g = Group();
  const ObjectRecord* group = GetObjectRecord(g);
  EXPECT_EQ(ObjectKind(*group), kKindGroup);
  EXPECT_EQ(group->firstChild, -1);
  EXPECT_EQ(group->backLink, a);
  EXPECT_EQ(GetObjectRecord(a)->nextSibling, g);
  std::uint32_t kind = 0;
  EXPECT_EQ(GetObjectAttr(g, 17, &kind), 0);
  EXPECT_EQ(kind, 3u);
  EXPECT_EQ(GetObjectAttr(g, 42, &kind), -1);
  EXPECT_EQ(CurrentObjectHandle, g);
}

TEST_F(ObjectStoreTest, NewRecordDefaults) {
  IntHolder colour(0x00FF4080);
  g_intHolder = &colour;
  const std::int16_t h = CreateObjectRecord(0, 0);
  g_intHolder = nullptr;
  const ObjectRecord* r = GetObjectRecord(h);
  EXPECT_FLOAT_EQ(r->surfaceLevel, 0.9f);
  EXPECT_FLOAT_EQ(r->surfaceSpread, 5.9986f);
  EXPECT_EQ(EditLineColor[0], 0x8000);
  EXPECT_EQ(EditLineColor[1], 0x4000);
  EXPECT_EQ(EditLineColor[2], 0xFF00);
  // The setting's own bytes, none a step darker.
  EXPECT_EQ(r->color[0], 128);
  EXPECT_EQ(r->color[1], 64);
  EXPECT_EQ(r->color[2], 255);
  EXPECT_EQ(r->color[3], 0);
  std::uint32_t surface = 0, bits56 = 0;
  GetObjectAttr(h, 15, &surface);
  GetObjectAttr(h, 35, &bits56);
  EXPECT_EQ(surface, 2u);
  EXPECT_EQ(bits56, 1u);
  EXPECT_EQ(r->partIndex, -1);
  EXPECT_EQ(r->transform.m[5], 1.0f);
  // Without the colour setting the edit line is black.
  EXPECT_EQ(GetObjectRecord(CreateObjectRecord(0, 0))->color[2], 0);
}

TEST_F(ObjectStoreTest, NameAttributeKeepsThirtyOneCharacters) {
  const std::int16_t h = CreateObjectRecord(0, 0);
  const std::string forty(40, 'n');
  ASSERT_EQ(SetObjectAttr(h, 2, forty.c_str()), 0);
  char name[32];
  GetObjectAttr(h, 2, name);
  EXPECT_EQ(std::string(name), std::string(31, 'n'));
  ASSERT_EQ(SetObjectAttr(h, 2, "ab"), 0);  // a short name is read only up to its end
  GetObjectAttr(h, 2, name);
  EXPECT_STREQ(name, "ab");
  std::int16_t found = -1;
  EXPECT_EQ(FindObjectByName("ab", &found), 0);
  EXPECT_EQ(found, h);
  EXPECT_EQ(FindObjectByName("abc", &found), -1);
}

TEST_F(ObjectStoreTest, GeneratedNamesTakeTheSmallestFreeNumber) {
  SetNewObjectName("big text");
  const std::int16_t a = CreateObjectRecord(0, 0);
  const std::int16_t b = CreateObjectRecord(0, 0);
  EXPECT_STREQ(GetObjectRecord(a)->name, "Bigtext1");
  EXPECT_STREQ(GetObjectRecord(b)->name, "Bigtext2");
  Rename(CreateObjectRecord(0, 0), "Bigtext9");
  char name[32];
  GenerateObjectName(name);
  EXPECT_STREQ(name, "Bigtext3");
}

TEST_F(ObjectStoreTest, LongBaseIsCutForTwoDigits) {
  SetNewObjectName("Landscape");
  for (int i = 1; i <= 10; ++i) CreateObjectRecord(0, 0);
  char name[32];
  GenerateObjectName(name);
  EXPECT_STREQ(name, "Landsc11");
  EXPECT_STREQ(GetObjectRecord(10)->name, "Landsc10");
  EXPECT_STREQ(GetObjectRecord(9)->name, "Landsca9");
}

TEST_F(ObjectStoreTest, DeletingOneOfTwoChildrenDissolvesGroupKeepingWorldVertices) {
  const BuiltModel left = BuildModel({{1, 2, 3}}, {});
  const BuiltModel right = BuildModel({{4, 5, 6}}, {});
  const std::int16_t outer = Group();
  const std::int16_t group = Group();
  Adopt(outer, group);
  Adopt(group, left.object);
  Adopt(group, right.object);
  GetObjectRecord(outer)->transform.Translate(10, 0, 0);
  GetObjectRecord(group)->transform.RotateZ(90);
  GetObjectRecord(group)->transform.Scale(2, 2, 2);
  GetObjectRecord(right.object)->transform.Translate(0, 1, 0);

  auto worldVertex = [](std::int16_t object, std::int16_t model) {
    Matrix4 world;
    ComputeObjectWorldMatrix(object, 1, &world);
    Vector3 p = *GetModelVertex(model, 0);
    return world.TransformPoint(p, p);
  };
  const Vector3 before = worldVertex(right.object, right.model);
  GetObjectRecord(left.object)->flags |= kObjectSelected;
  GetObjectRecord(group)->flags |= kObjectSelected;
  services.Clear();
  DeleteObjectRecord(0, left.object);

  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(group)));
  EXPECT_EQ(GetObjectRecord(outer)->firstChild, right.object);
  EXPECT_EQ(GetObjectRecord(right.object)->backLink, outer);
  EXPECT_EQ(GetParentHandle(right.object), outer);
  const Vector3 after = worldVertex(right.object, right.model);
  EXPECT_NEAR(after.x, before.x, 1e-5);
  EXPECT_NEAR(after.y, before.y, 1e-5);
  EXPECT_NEAR(after.z, before.z, 1e-5);
  EXPECT_EQ(services.Count("RecordUndo"), 1);
  EXPECT_EQ(GetObjectRecord(left.object)->flags & kObjectSelected, 0u);
  EXPECT_EQ(GetObjectRecord(group)->flags & kObjectSelected, 0u);
}

TEST_F(ObjectStoreTest, KeepBitOrAnimationModeKeepsTheGroup) {
  const std::int16_t a = CreateObjectRecord(0, 0);
  const std::int16_t b = CreateObjectRecord(0, 0);
  const std::int16_t group = Group();
  Adopt(group, a);
  Adopt(group, b);
  GetObjectRecord(group)->state |= kStateUndeletable;
  DeleteObjectRecord(0, a);
  EXPECT_TRUE(ObjectInUse(*GetObjectRecord(group)));
  EXPECT_EQ(GetObjectRecord(group)->firstChild, b);
  EXPECT_EQ(GetObjectRecord(b)->backLink, group);
}

TEST_F(ObjectStoreTest, DeletingOnlyTopLevelGroupPromotesItsChildren) {
  const std::int16_t a = CreateObjectRecord(0, 0);
  const std::int16_t b = CreateObjectRecord(0, 0);
  const std::int16_t group = Group();
  Adopt(group, a);
  Adopt(group, b);
  ASSERT_EQ(FirstRootObject, group);
  GetObjectRecord(group)->transform.Translate(0, 0, 5);
  DeleteObjectRecord(0, group);
  EXPECT_EQ(FirstRootObject, a);
  EXPECT_EQ(GetObjectRecord(a)->backLink, -1);
  EXPECT_EQ(GetObjectRecord(a)->nextSibling, b);
  EXPECT_EQ(GetObjectRecord(a)->transform.m[11], 5.0f);
  EXPECT_EQ(DocumentModifiedFlag, 1);
}

TEST_F(ObjectStoreTest, DeletingLastTopLevelObjectMovesChildrenAfterItsPredecessor) {
  const std::int16_t first = CreateObjectRecord(0, 0);
  const std::int16_t child = CreateObjectRecord(0, 0);
  const std::int16_t group = Group();
  Adopt(group, child);
  DeleteObjectRecord(0, group);
  EXPECT_EQ(GetObjectRecord(first)->nextSibling, child);
  EXPECT_EQ(GetObjectRecord(child)->backLink, first);
  EXPECT_EQ(GetObjectRecord(child)->nextSibling, -1);
}

TEST_F(ObjectStoreTest, OutOfRangeHandles) {
  ObjectRecord out;
  EXPECT_EQ(GetObjectRecordCopy(static_cast<std::int16_t>(ObjectTable.count), &out), -1);
  GetObjectRecord(-1)->dataIndex = 5;
  EXPECT_EQ(GetObjectRecord(-1)->dataIndex, 0);
  EXPECT_EQ(GetObjectRecordRaw(-1), nullptr);
  EXPECT_EQ(FindObjectOfModel(-1), -1);
  EXPECT_EQ(DeleteObjectRecord(0, 5000), 0);
}

TEST_F(ObjectStoreTest, FindObjectOfModel) {
  const BuiltModel built = BuildModel({{0, 0, 0}}, {});
  EXPECT_EQ(FindObjectOfModel(built.model), built.object);
}

}  // namespace
