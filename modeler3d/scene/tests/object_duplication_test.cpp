/*
 * Runs the duplicate, mirror and copy commands on small tetrahedra and groups, then reads the
 * object table, the selection flags and the recorded service calls to see what they did. The
 * commands take their input from the selection, so a test resets the selection manager and selects
 * its sources first. It clears the recorded calls after that set-up, so the counts cover the
 * command alone. Copies are found afterwards as the last top-level object or by their selected
 * flag. The failure test makes memory requests fail through the fixture and must switch that off
 * again before checking.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene/object_duplication.h"
#include "scene/selection_filters.h"
#include "scene_fixture.h"

namespace {

class ObjectDuplicationTest : public SceneFixture {
 protected:
  // One corner sits at the origin and the others at 2, 3 and 4 along the axes, so Volume gives 2 *
  // 3 * 4 = 24 for it and the three extents can't be confused.
  static std::int16_t Tetrahedron(std::int32_t vectorRecords = 0) {
    return BuildModel({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}},
                      vectorRecords)
        .object;
  }
  // Counts records in use instead of reading ObjectTable.count, because the table can also hold
  // slots that are not in use.
  static int InUseCount() {
    int n = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) n += ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h)));
    return n;
  }
  // Follows nextSibling to its -1 end. At least one top-level object must exist, since the first
  // record is read before any check.
  static std::int16_t LastTopLevel() {
    std::int16_t last = FirstRootObject;
    while (GetObjectRecord(last)->nextSibling != -1) last = GetObjectRecord(last)->nextSibling;
    return last;
  }
  // Direct children only, in sibling order; grandchildren need a second call.
  static std::vector<std::int16_t> Children(std::int16_t parent) {
    std::vector<std::int16_t> children;
    for (std::int16_t c = GetObjectRecord(parent)->firstChild; c != -1; c = GetObjectRecord(c)->nextSibling)
      children.push_back(c);
    return children;
  }
  // World positions of the object's first four vertices.
  static std::vector<Vector3> WorldVertices(std::int16_t handle) {
    std::vector<Vector3> points;
    // The object must have a model with at least four vertices, as dataIndex is used without a
    // check.
    const ObjectRecord* record = GetObjectRecord(handle);
    for (int i = 0; i < 4; ++i) {
      Vector3 p{};
      record->transform.TransformPoint(p, *GetModelVertex(record->dataIndex, i));
      points.push_back(p);
    }
    return points;
  }
  // Six times the signed volume: the determinant of the three edges leaving vertex 0. A reflection
  // flips its sign, while moving the object leaves it unchanged.
  static double Volume(const std::vector<Vector3>& p) {
    const double a[3] = {p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
    const double b[3] = {p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
    const double c[3] = {p[3].x - p[0].x, p[3].y - p[0].y, p[3].z - p[0].z};
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
  }
  static bool IsIdentity(const Matrix4& m) {
    Matrix4 identity{};
    identity.SetIdentity();
    // Compares bytes, so even a -0.0 where the identity has 0.0 counts as different.
    return std::memcmp(m.m, identity.m, sizeof m.m) == 0;
  }
  static bool NamedAsCopy(std::int16_t handle, char letter) {
    const std::string name = GetObjectRecord(handle)->name;
    // Searches from the end because the source's name may contain the letter too. With 'D',
    // "BoxD12" passes, while "BoxD" and "BoxD1x" do not.
    const std::size_t at = name.find_last_of(letter);
    return at != std::string::npos && at + 1 < name.size() &&
           name.find_first_not_of("0123456789", at + 1) == std::string::npos;
  }
};

TEST_F(ObjectDuplicationTest, NothingSelectedChangesAndRecordsNothing) {
  Tetrahedron();
  TheSelectionManager().Reset();
  const int before = InUseCount();
  services.Clear();
  const float offset[3] = {1, 2, 3};
  DuplicateSelectedObjects(offset, 1, 1);
  MirrorSelectedObjects(0, 0, 1, 1);
  EXPECT_EQ(InUseCount(), before);
  // With nothing selected, neither an undo step nor a last command may be recorded, besides the
  // object count staying the same.
  EXPECT_EQ(services.Count("RecordUndo"), 0);
  EXPECT_EQ(services.Count("SetLastCommandId"), 0);
}

TEST_F(ObjectDuplicationTest, ADuplicatedGroupKeepsItsTreeOrderAndNames) {
  const std::int16_t a = Tetrahedron();
  const std::int16_t a1 = Tetrahedron();
  const std::int16_t b = Tetrahedron();
  const std::int16_t g = Group();
  // Builds g > (a > a1, b), so the copy has to reproduce both nesting and sibling order.
  Link(g, a);
  Link(a, a1);
  Link(g, b);
  GetObjectRecord(g)->transform.Translate(10, 0, 0);
  // Nonzero animation fields on the source make the zeros expected in the copy meaningful.
  GetObjectRecord(a)->animFirst = 7;
  GetObjectRecord(a)->animIndexA = 3;
  GetObjectRecord(a)->flags |= 0x1000000;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(g, 0);
  services.Clear();

  const float offset[3] = {5, 0, 0};
  DuplicateSelectedObjects(offset, 0, 1);
  const std::int16_t copy = LastTopLevel();
  // If no copy had been appended, the walk could end at g itself and the checks below would
  // examine the source.
  ASSERT_NE(copy, g);
  // The group's own x of 10 plus the offset of 5.
  EXPECT_FLOAT_EQ(GetObjectRecord(copy)->transform.m[3], 15.0f);
  const std::vector<std::int16_t> children = Children(copy);
  ASSERT_EQ(children.size(), 2u);
  ASSERT_EQ(Children(children[0]).size(), 1u);
  EXPECT_TRUE(Children(children[1]).empty());
  const std::int16_t copies[4] = {copy, children[0], Children(children[0])[0], children[1]};
  const std::int16_t sources[4] = {g, a, a1, b};
  for (int i = 0; i < 4; ++i) {
    const ObjectRecord& c = *GetObjectRecord(copies[i]);
    EXPECT_TRUE(NamedAsCopy(copies[i], 'D')) << c.name;
    EXPECT_EQ(c.animFirst, 0);
    EXPECT_EQ(c.animIndexA, 0);
    EXPECT_EQ(c.animCursor, 0);
    EXPECT_EQ(ObjectKind(c), ObjectKind(*GetObjectRecord(sources[i])));
    // Index 0 is the group, which has no mesh. The three meshes must each own a new model instead
    // of sharing the source's.
    if (i > 0) {
      EXPECT_NE(c.dataIndex, GetObjectRecord(sources[i])->dataIndex);
    }
  }
  EXPECT_EQ(GetModelVertex(GetObjectRecord(children[0])->dataIndex, 3)->z, 4.0f);
  // Only a was given the 0x1000000 flag, so one call is expected for the four copies.
  EXPECT_EQ(services.Count("AnimCopyObjectAnimation"), 1);
  EXPECT_NE(GetObjectRecord(children[0])->flags & 0x3000000u, 0u);

  // The calls must start with undo code 46 and end with SetLastCommandId 1024, with one code 16
  // for each of the four copies and a single 47. The size check keeps front() and back() off an
  // empty list.
  ASSERT_GE(services.calls.size(), 2u);
  EXPECT_EQ(services.calls.front().name, "RecordUndo");
  EXPECT_EQ(services.calls.front().code, 46);
  int created = 0;
  int closes = 0;
  for (const RecordedCall& call : services.calls) {
    created += call.name == "RecordUndo" && call.code == 16;
    closes += call.name == "RecordUndo" && call.code == 47;
  }
  EXPECT_EQ(created, 4);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(services.calls.back().name, "SetLastCommandId");
  EXPECT_EQ(services.calls.back().code, 1024);
  // The selection moves from the source to the root of the copy; the copied children are not
  // selected.
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 1);
  EXPECT_NE(GetObjectRecord(copy)->flags & kObjectSelected, 0u);
  EXPECT_EQ(GetObjectRecord(g)->flags & kObjectSelected, 0u);
}

TEST_F(ObjectDuplicationTest, AMirroredCopyIsAReflectionInWorldSpace) {
  const std::int16_t t = Tetrahedron();
  GetObjectRecord(t)->transform.Translate(3, 4, 5);
  GetObjectRecord(t)->pivot = {1, 1, 1};
  const std::int16_t zeroPivot = Tetrahedron();
  TheSelectionManager().Reset();
  TheSelectionManager().Select(t, 0);
  TheSelectionManager().Select(zeroPivot, 0);
  services.Clear();

  MirrorSelectedObjects(0, 0, 0, 1);
  EXPECT_EQ(services.calls.back().code, 1025);
  // Mirroring leaves just the copies selected, so the flag finds them. Handles come out in
  // ascending order, and selected[0] is taken as the copy of t.
  const std::vector<std::int16_t> selected = [] {
    std::vector<std::int16_t> handles;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
      if (GetObjectRecord(static_cast<std::int16_t>(h))->flags & kObjectSelected) handles.push_back(static_cast<std::int16_t>(h));
    return handles;
  }();
  ASSERT_EQ(selected.size(), 2u);
  const std::int16_t mirrored = selected[0];
  const ObjectRecord& copy = *GetObjectRecord(mirrored);
  // The copy's transform is the identity, so position and reflection must both be in its vertices.
  EXPECT_TRUE(IsIdentity(copy.transform));
  EXPECT_TRUE(NamedAsCopy(mirrored, 'M')) << copy.name;
  // Of the two masked bits, 0x100 must differ from the source and 0x80 must match it.
  EXPECT_EQ((copy.flags ^ GetObjectRecord(t)->flags) & 0x180u, 0x100u);
  // Translation doesn't affect t's 24, so the mirrored copy must give about -24.
  EXPECT_NEAR(Volume(WorldVertices(mirrored)), -Volume(WorldVertices(t)), 1e-2);
  const Vector3 zero = GetObjectRecord(selected[1])->pivot;
  // Compared by value, so a zero negated to -0.0 still passes.
  EXPECT_TRUE(zero.x == 0 && zero.y == 0 && zero.z == 0);

  // Mirroring the mirror toggles the bit back.
  TheSelectionManager().Reset();
  TheSelectionManager().Select(mirrored, 0);
  MirrorSelectedObjects(0, 0, 0, 0);
  const std::int16_t again = LastTopLevel();
  EXPECT_EQ((GetObjectRecord(again)->flags ^ GetObjectRecord(t)->flags) & 0x180u, 0u);
  // Two reflections cancel out: 24, then -24, then 24 again.
  EXPECT_NEAR(Volume(WorldVertices(again)), Volume(WorldVertices(t)), 1e-2);
}

TEST_F(ObjectDuplicationTest, AFailedCopyTakesBackItsRecord) {
  const std::int16_t t = Tetrahedron(12);
  TheSelectionManager().Reset();
  TheSelectionManager().Select(t, 0);
  const int before = InUseCount();
  const std::uint32_t models = ModelTable.count;
  std::int16_t copy = -1;
  // Zero lets no memory request succeed, and -1 turns the failures off again before the tables are
  // checked.
  memory.answersBeforeFailure = 0;
  EXPECT_EQ(CopyObject(LastTopLevel(), t, &copy, 2, 0, 1), 0);
  memory.answersBeforeFailure = -1;
  EXPECT_EQ(copy, -1);
  EXPECT_EQ(InUseCount(), before);
  EXPECT_EQ(ModelTable.count, models);
  // The sibling chain must end at t again, with no link left to the withdrawn record.
  EXPECT_EQ(LastTopLevel(), t);
  EXPECT_EQ(CurrentObjectHandle, t);

  services.Clear();
  memory.answersBeforeFailure = 0;
  const float offset[3] = {1, 0, 0};
  DuplicateSelectedObjects(offset, 0, 1);
  memory.answersBeforeFailure = -1;
  EXPECT_EQ(InUseCount(), before);
  // The command still records its id when its copy fails, and the source ends up deselected
  // although nothing replaced it.
  EXPECT_EQ(services.calls.back().code, 1024);
  EXPECT_EQ(GetObjectRecord(t)->flags & kObjectSelected, 0u);
}

}  // namespace
