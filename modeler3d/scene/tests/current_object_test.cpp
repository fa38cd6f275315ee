/*
 * Checks object records and the global current-object state built on them. The first tests pin the
 * byte layout of a record and use it to prove that an attribute code changes its own field and
 * nothing else. The later ones build small trees and meshes, select an object with
 * SetCurrentObject, and then step through subtrees, polygons or edges. Those steps read and
 * advance shared globals, so selection has to come first and the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene_fixture.h"

namespace {

class CurrentObjectTest : public SceneFixture {};

// Attribute codes are checked below by raw byte offset, so a moved field would break that table
// too. The last field starts at 198 and takes two bytes, which gives the size of 200.
TEST(ObjectRecordLayout, FieldsSitAtTheirOffsets) {
  const struct {
    std::size_t offset;
    std::size_t expected;
  } fields[] = {
      {offsetof(ObjectRecord, screenRect), 0},   {offsetof(ObjectRecord, transform), 16},
      {offsetof(ObjectRecord, name), 80},        {offsetof(ObjectRecord, pointA), 112},
      {offsetof(ObjectRecord, pointB), 124},     {offsetof(ObjectRecord, pivot), 136},
      {offsetof(ObjectRecord, surfaceLevel), 148}, {offsetof(ObjectRecord, surfaceSpread), 152},
      {offsetof(ObjectRecord, userValue), 156},  {offsetof(ObjectRecord, color), 160},
      {offsetof(ObjectRecord, dataIndex), 164},  {offsetof(ObjectRecord, partIndex), 166},
      {offsetof(ObjectRecord, backLink), 168},   {offsetof(ObjectRecord, nextSibling), 170},
      {offsetof(ObjectRecord, firstChild), 172}, {offsetof(ObjectRecord, auxIndex), 174},
      {offsetof(ObjectRecord, flags), 176},      {offsetof(ObjectRecord, state), 180},
      {offsetof(ObjectRecord, animValue), 184},  {offsetof(ObjectRecord, animCursor), 188},
      {offsetof(ObjectRecord, animFirst), 192},  {offsetof(ObjectRecord, animIndexA), 196},
      {offsetof(ObjectRecord, animIndexB), 198},
  };
  for (const auto& field : fields) EXPECT_EQ(field.offset, field.expected);
  EXPECT_EQ(sizeof(ObjectRecord), 200u);
}

// Each code writes exactly its own bytes (plain fields) or bits (flag fields).
TEST_F(CurrentObjectTest, AttributeCodesMoveTheirFieldsOnly) {
  // One row per attribute code. A size of 0 selects the bit-field check, where offset names a
  // 32-bit word and shift and width pick the bits in it.
  struct Code {
    int code;
    std::size_t offset;
    std::size_t size;   // plain field bytes; 0 for a bit field
    int shift;
    int width;
  };
  constexpr std::size_t kFlags = offsetof(ObjectRecord, flags);
  constexpr std::size_t kState = offsetof(ObjectRecord, state);
  // Code 2 is left out because it takes a string; the name test below covers it.
  const Code codes[] = {
      {1, 164, 2, 0, 0},  {3, 170, 2, 0, 0},  {4, 168, 2, 0, 0},  {5, 16, 64, 0, 0},   {6, 156, 4, 0, 0},
      {7, 148, 4, 0, 0},  {8, 152, 4, 0, 0},  {9, kFlags, 0, 28, 1}, {10, 160, 4, 0, 0}, {11, 112, 12, 0, 0},
      {12, 124, 12, 0, 0}, {13, kFlags, 0, 0, 1}, {14, kFlags, 0, 29, 1}, {15, kFlags, 0, 1, 4},
      {16, kFlags, 0, 7, 2}, {17, kFlags, 0, 9, 4}, {18, kFlags, 0, 13, 1}, {19, kFlags, 0, 15, 1},
      {20, 172, 2, 0, 0}, {21, 188, 4, 0, 0}, {22, 196, 2, 0, 0}, {23, 198, 2, 0, 0}, {24, 184, 4, 0, 0},
      {25, 192, 4, 0, 0}, {26, kFlags, 0, 16, 1}, {27, kFlags, 0, 17, 1}, {28, kFlags, 0, 18, 1},
      {29, 136, 12, 0, 0}, {30, kFlags, 0, 23, 1}, {31, kFlags, 0, 26, 1}, {32, 166, 2, 0, 0},
      {33, kFlags, 0, 24, 1}, {34, kFlags, 0, 25, 1}, {35, kFlags, 0, 5, 2}, {36, kFlags, 0, 19, 1},
      {37, kState, 0, 0, 12}, {38, kFlags, 0, 27, 1}, {39, 174, 2, 0, 0}, {40, kFlags, 0, 30, 1},
      {41, kState, 0, 12, 1},
  };
  const std::int16_t h = CreateObjectRecord(0, 0);
  for (const Code& c : codes) {
    SCOPED_TRACE(c.code);
    ObjectRecord before;
    ASSERT_EQ(GetObjectRecordCopy(h, &before), 0);
    std::uint8_t value[64];
    // Each byte differs, running from 0xA0 to 0xDF, so a shifted or partly copied field shows up.
    // The 64 bytes match the largest field, the transform of code 5.
    for (std::size_t i = 0; i < sizeof value; ++i) value[i] = static_cast<std::uint8_t>(0xA0 + i);
    // All ones is the harshest input for a bit field: a setter that didn't mask the value would
    // spill into neighbouring bits.
    if (c.size == 0) std::memset(value, 0xFF, 4);
    ASSERT_EQ(SetObjectAttr(h, c.code, value), 0);
    ObjectRecord after;
    GetObjectRecordCopy(h, &after);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&before);
    const auto* a = reinterpret_cast<const std::uint8_t*>(&after);
    if (c.size != 0) {
      EXPECT_EQ(std::memcmp(a + c.offset, value, c.size), 0);
      for (std::size_t i = 0; i < sizeof after; ++i) {
        if (i < c.offset || i >= c.offset + c.size) {
          ASSERT_EQ(a[i], b[i]) << i;
        }
      }
    } else {
      std::uint32_t wordBefore, wordAfter;
      std::memcpy(&wordBefore, b + c.offset, 4);
      std::memcpy(&wordAfter, a + c.offset, 4);
      // For code 15, with shift 1 and width 4, this is 15 << 1 = 0x1E. Since the value written is
      // all ones, the expected word is the old one with these bits added.
      const std::uint32_t mask = ((1u << c.width) - 1) << c.shift;
      EXPECT_EQ(wordAfter, wordBefore | mask);
      std::uint32_t read = 0;
      ASSERT_EQ(GetObjectAttr(h, c.code, &read), 0);
      // The getter shifts the field down to bit 0, so code 15 reads back as 15, not 0x1E.
      EXPECT_EQ(read, (1u << c.width) - 1);
      // The four bytes of the word were compared exactly above, so only the rest of the record is
      // checked here.
      for (std::size_t i = 0; i < sizeof after; ++i) {
        if (i < c.offset || i >= c.offset + 4) {
          ASSERT_EQ(a[i], b[i]) << i;
        }
      }
    }
    // Puts the record back, because the pattern has just overwritten links, indices or flags that
    // the next code should find intact.
    SetObjectRecord(h, &before);
  }
  ObjectRecord before;
  GetObjectRecordCopy(h, &before);
  const std::uint32_t value = 1;
  // The codes in the table end at 41. Codes outside the range and handles without an object return
  // -1, and the comparison at the end shows the record wasn't touched.
  for (int bad : {0, 42, 700}) EXPECT_EQ(SetObjectAttr(h, bad, &value), -1) << bad;
  for (std::int16_t handle : {std::int16_t{-1}, std::int16_t{500}}) EXPECT_EQ(SetObjectAttr(handle, 1, &value), -1);
  EXPECT_EQ(std::memcmp(&before, GetObjectRecord(h), sizeof before), 0);
}

TEST_F(CurrentObjectTest, LongNamesKeepThirtyOneCharacters) {
  const std::int16_t h = CreateObjectRecord(0, 0);
  const std::string text(40, 'n');
  ASSERT_EQ(SetObjectAttr(h, 2, text.c_str()), 0);
  // The name field spans bytes 80 to 111, so 31 characters leave one byte for the terminator.
  EXPECT_EQ(std::string(GetObjectRecord(h)->name), std::string(31, 'n'));
}

TEST_F(CurrentObjectTest, TreeWalkVisitsEachSubtreeLastChildFirst) {
  const std::int16_t a = Group(), b = Group(), c = Group(), d = Group();
  Link(a, b);
  Link(a, c);
  Link(b, d);
  // The tree is a with children b and c, and d under b. The first step reports the starting object
  // itself, then c comes before b because it was linked last. The step that returns 0 makes a
  // current again.
  SetCurrentObject(a);
  std::vector<std::int16_t> visited;
  while (NextObjectAsCurrent() == 1) visited.push_back(CurrentObjectHandle);
  EXPECT_EQ(visited, (std::vector<std::int16_t>{a, c, b, d}));
  EXPECT_EQ(CurrentObjectHandle, a);

  // A leaf is a subtree of one: it is reported once, then the walk ends with the selection
  // unchanged.
  SetCurrentObject(d);
  EXPECT_EQ(NextObjectAsCurrent(), 1);
  EXPECT_EQ(NextObjectAsCurrent(), 0);
  EXPECT_EQ(CurrentObjectHandle, d);
}

TEST_F(CurrentObjectTest, ParentsComeThroughTheFirstChild) {
  const std::int16_t first = FirstRootObject;
  const std::int16_t g = Group(), x = Group(), y = Group(), top = Group();
  Link(g, x);
  // y is the second child, so its lookup must work for a child that isn't the first. Both
  // overloads, by handle and by record, have to agree, and root objects give -1.
  Link(g, y);
  EXPECT_EQ(GetParentHandle(first), -1);
  EXPECT_EQ(GetParentHandle(top), -1);
  EXPECT_EQ(GetParentHandle(y), g);
  EXPECT_EQ(GetParentHandle(GetObjectRecord(y)), g);
  EXPECT_EQ(GetParentHandle(GetObjectRecord(top)), -1);
}

TEST_F(CurrentObjectTest, SettingTheCurrentObjectLoadsTheEditCursor) {
  const BuiltModel mesh = BuildModel({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}},
                                     {{0, 1, 2, 3}, {4, 5, 6}});
  // Marks only the triangle. The walk below expects kind 1 for the unmarked quad and kind 2 for
  // this polygon.
  GetModelPolygon(mesh.model, 1)->flags |= 0x2;
  const std::int16_t light = CreateObjectRecord(0, 0);
  SetObjectKind(*GetObjectRecord(light), kKindLight);
  const std::int16_t freed = CreateObjectRecord(0, 0);
  GetObjectRecord(freed)->flags &= ~kObjectInUse;

  for (std::int16_t cleared : {std::int16_t{-1}, freed}) {
    // Selects a real mesh before each case, so that the -1 afterwards comes from the clearing call
    // and not from an earlier round.
    SetCurrentObject(mesh.object);
    SetCurrentObject(cleared);
    EXPECT_EQ(CurrentObjectHandle, -1);
    EXPECT_EQ(CurrentObjectHandleCopy, -1);
  }

  // A light can be current but has no polygons. Its cursor must be zeroed, or the edge walk would
  // carry on through data of the previous selection.
  SetCurrentObject(light);
  EXPECT_EQ(CurrentObjectHandle, light);
  EXPECT_EQ(CurrentEditCursor.polygonLast, 0);
  EXPECT_EQ(CurrentEditCursor.edgesLeft, 0);
  float x, y, z;
  std::uint16_t vertex;
  EXPECT_EQ(NextEdgeOfCurrentPolygon(&x, &y, &z, &vertex), 0);

  SetCurrentObject(mesh.object);
  EXPECT_EQ(CurrentModelIndex, mesh.model);
  // Selecting already loads the first polygon, so the four edges of the quad are pending.
  // polygonLast is an index, hence 1 for two polygons.
  EXPECT_EQ(CurrentEditCursor.edgesLeft, 4);
  EXPECT_EQ(CurrentEditCursor.polygonLast, 1);
  std::vector<int> kinds;
  std::vector<std::uint16_t> vertices;
  // Each polygon step must be followed by its edge loop, which runs until the edges are used up.
  // Vertices 0 to 3 come from the quad, then 4 to 6 from the triangle.
  for (int kind = NextCurrentPolygon(); kind != 0; kind = NextCurrentPolygon()) {
    kinds.push_back(kind);
    while (NextEdgeOfCurrentPolygon(&x, &y, &z, &vertex) == 1) vertices.push_back(vertex);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2}));
  EXPECT_EQ(vertices, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 6}));
  // The edge call that returned 0 left the outputs at the last vertex, number 6 at (1, 2, 0).
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_EQ(CurrentEditCursor.polygonFirst, 0);
}

TEST_F(CurrentObjectTest, AMeshWithoutPolygonsHasAnEmptyCursor) {
  const BuiltModel empty = BuildModel({{0, 0, 0}}, {});
  SetCurrentObject(empty.object);
  EXPECT_EQ(CurrentObjectHandle, empty.object);
  // An index of 0 would also fit a mesh with one polygon; the zero edge count is what shows that
  // there is nothing to walk.
  EXPECT_EQ(CurrentEditCursor.polygonLast, 0);
  EXPECT_EQ(CurrentEditCursor.edgesLeft, 0);
}

TEST_F(CurrentObjectTest, InvalidatingAGroupReachesEveryDescendant) {
  const std::int16_t g = Group(), a = Group(), b = CreateObjectRecord(0, 0);
  Link(g, a);
  Link(a, b);
  for (std::int16_t h : {g, a, b}) GetObjectRecord(h)->state |= kStateScreenRectValid;
  // With 0 as the second argument the children keep their valid bit. With 1 the call goes down the
  // whole chain, reaching b two levels below g.
  InvalidateScreenRect(g, 0);
  EXPECT_EQ(GetObjectRecord(a)->state & kStateScreenRectValid, kStateScreenRectValid);
  InvalidateScreenRect(g, 1);
  for (std::int16_t h : {g, a, b}) EXPECT_EQ(GetObjectRecord(h)->state & kStateScreenRectValid, 0u) << h;
}

}  // namespace
