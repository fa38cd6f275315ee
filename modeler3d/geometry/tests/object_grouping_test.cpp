/*
 * Checks how objects are aligned, spaced, grouped, attached, detached and ungrouped, and how
 * subtrees are listed. Each test places unit boxes, changes the hierarchy or the selection, and
 * then compares sibling chains and world bounds with those from before. A recurring rule is that a
 * change of parent leaves an object where it was in the world. The selection manager, the root
 * chain and the world reference are global, so the fixture resets the selection before each test
 * and the world reference after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_grouping.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

// The fields follow the argument order of ComputeObjectBounds, where the maximum comes before the
// minimum for y and z but not for x.
struct Bounds {
  double minX, maxX, maxY, minY, maxZ, minZ;
};

class ObjectGroupingTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    TheSelectionManager().Reset();
  }
  // Attaching sets the world reference, which other tests' world matrices read.
  void TearDown() override {
    WorldReferenceObject = -1;
    GeometryFixture::TearDown();
  }
  // A unit box whose corner lies at (x, y, 0).
  static std::int16_t Box(float x, float y = 0) {
    const BuiltModel built = BuildModel({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 1}, {x, y + 1, 1}}, {{0, 1, 2, 3}});
    ComputeModelBoundingBox(built.model);
    return built.object;
  }
  // The last argument asks for world space, so the transforms of all parents are included.
  static Bounds WorldBox(std::int16_t h) {
    Bounds b{};
    EXPECT_EQ(ComputeObjectBounds(h, &b.minX, &b.maxX, &b.maxY, &b.minY, &b.maxZ, &b.minZ, 1), 1);
    return b;
  }
  static void Select(std::int16_t h) { TheSelectionManager().Select(h, 1); }
  // Keeps just the undo and command codes, in call order, so redraws and other recorded services
  // do not affect the comparisons.
  std::vector<int> UndoCodes() const {
    std::vector<int> codes;
    for (const RecordedCall& call : services.calls)
      if (call.name == "RecordUndo" || call.name == "SetLastCommandId") codes.push_back(call.code);
    return codes;
  }
  // The limit of 100 ends the walk if links ever form a circle, so a damaged chain fails a
  // comparison and does not hang the test.
  static std::vector<std::int16_t> TopLevel() {
    std::vector<std::int16_t> chain;
    for (std::int16_t h = FirstRootObject; h >= 0 && chain.size() < 100; h = GetObjectRecord(h)->nextSibling)
      chain.push_back(h);
    return chain;
  }
  static std::vector<std::int16_t> Children(std::int16_t g) {
    std::vector<std::int16_t> chain;
    for (std::int16_t h = GetObjectRecord(g)->firstChild; h >= 0 && chain.size() < 100; h = GetObjectRecord(h)->nextSibling)
      chain.push_back(h);
    return chain;
  }
};

TEST_F(ObjectGroupingTest, AlignLeftMovesEveryBoxOntoTheSmallestMinimum) {
  const std::int16_t a = Box(-5), b = Box(0), c = Box(2);
  for (const auto h : {a, b, c}) Select(h);
  services.Clear();
  AlignSelection(1, 0, 0, 1);
  for (const auto h : {a, b, c}) EXPECT_NEAR(WorldBox(h).minX, -5.0, 1e-5);
  // Two 1s for three boxes: a already lies at -5, so only b and c have to move.
  EXPECT_EQ(UndoCodes(), (std::vector<int>{46, 1, 1, 47, 1044}));
}

TEST_F(ObjectGroupingTest, SpacingSortsByCentreAndLeavesTheEndsInPlace) {
  // The boxes are one unit wide, so their centres are 40, 0 and 10. They are selected out of order
  // on purpose; sorted by centre, the middle one goes to 20, which puts its minimum at 19.5.
  const std::int16_t far = Box(39.5f), near = Box(-0.5f), middle = Box(9.5f);
  for (const auto h : {far, near, middle}) Select(h);
  AlignSelection(10, 0, 0, 1);
  EXPECT_NEAR(WorldBox(near).minX, -0.5, 1e-5);
  EXPECT_NEAR(WorldBox(middle).minX, 19.5, 1e-5);
  EXPECT_NEAR(WorldBox(far).minX, 39.5, 1e-5);

  // With a single object there is nothing to space, so it stays put and no undo step is recorded.
  TheSelectionManager().Reset();
  Select(middle);
  services.Clear();
  AlignSelection(10, 0, 0, 1);
  EXPECT_NEAR(WorldBox(middle).minX, 19.5, 1e-5);
  EXPECT_TRUE(UndoCodes().empty());
}

TEST_F(ObjectGroupingTest, AligningInsideAScaledParentMovesTheWorldBoxByTheFullAmount) {
  const std::int16_t group = CreateObjectRecord(0, -1);
  GetObjectRecord(group)->transform.Scale(2, 2, 2);
  const std::int16_t inner = Box(3), outer = Box(-5);
  Adopt(group, inner);
  // The parent doubles everything, so the box at 3 appears at 6. Reaching -5 takes a world move of
  // -11, which is -5.5 inside the parent: 2 * (3 - 5.5) = -5.
  ASSERT_NEAR(WorldBox(inner).minX, 6.0, 1e-5);
  Select(inner);
  Select(outer);
  AlignSelection(1, 0, 0, 0);
  EXPECT_NEAR(WorldBox(inner).minX, -5.0, 1e-5);
  EXPECT_NEAR(GetObjectRecord(inner)->transform.m[3], -5.5f, 1e-5);
}

TEST_F(ObjectGroupingTest, GroupObjectsRefusesASinglePairAndAcceptsALoneMember) {
  const std::int16_t h = Box(1);
  // Naming the same object twice gives no pair to group, but -1 together with one real object is
  // accepted and makes a group with one member. The new group goes to the end of the top-level
  // chain.
  EXPECT_EQ(GroupObjects(h, h), -1);
  EXPECT_EQ(GroupObjects(-1, -1), -1);
  const std::int16_t g = GroupObjects(-1, h);
  ASSERT_GT(g, 0);
  EXPECT_EQ(ObjectKind(*GetObjectRecord(g)), kKindGroup);
  EXPECT_EQ(Children(g), (std::vector<std::int16_t>{h}));
  EXPECT_EQ(TopLevel().back(), g);
}

TEST_F(ObjectGroupingTest, AttachRefusesCyclesAndKeepsTheWorldPlace) {
  const std::int16_t g = CreateObjectRecord(0, -1), a = Box(0), a1 = Box(1), x = Box(7);
  GetObjectRecord(g)->transform.Translate(10, 0, 0);
  Adopt(g, a);
  Adopt(a, a1);
  const std::vector<std::int16_t> topBefore = TopLevel();
  // The parent comes first. The three refusals are an object that is already deeper in the same
  // tree, a parent placed under its own descendant, and an object under itself. The chains must be
  // untouched afterwards.
  EXPECT_EQ(AttachObjectToParent(g, a1), -1);
  EXPECT_EQ(AttachObjectToParent(a1, g), -1);
  EXPECT_EQ(AttachObjectToParent(a, a), -1);
  EXPECT_EQ(TopLevel(), topBefore);
  EXPECT_EQ(Children(a), (std::vector<std::int16_t>{a1}));

  const double before = WorldBox(x).minX;
  // The group is shifted by 10, so x can stay at 7 in the world only if its own transform takes up
  // -10. It joins behind the existing child.
  EXPECT_EQ(AttachObjectToParent(g, x), 1);
  EXPECT_EQ(Children(g), (std::vector<std::int16_t>{a, x}));
  EXPECT_NEAR(WorldBox(x).minX, before, 1e-5);
}

TEST_F(ObjectGroupingTest, DetachingLeavesGroupsOfTwoAndDissolvesGroupsOfOne) {
  const std::int16_t a = Box(0), b = Box(2), c = Box(4);
  const std::int16_t g = GroupObjects(a, b);
  AttachObjectToParent(g, c);
  GetObjectRecord(g)->transform.Translate(0, 3, 0);
  // Measured after the group was moved by 3 in y, so a detached object keeps its place only if its
  // own transform takes over that shift.
  const double cY = WorldBox(c).minY, bY = WorldBox(b).minY;
  EXPECT_EQ(DetachObjectToTopLevel(c, 0), 1);
  EXPECT_EQ(Children(g), (std::vector<std::int16_t>{a, b}));
  EXPECT_EQ(TopLevel().back(), c);
  EXPECT_NEAR(WorldBox(c).minY, cY, 1e-5);

  // Taking a out would leave b alone, so the group's record is freed and b returns to the top
  // level, still at its old height.
  EXPECT_EQ(DetachObjectToTopLevel(a, 0), 1);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(g)));
  EXPECT_EQ(GetParentHandle(b), -1);
  EXPECT_NEAR(WorldBox(b).minY, bY, 1e-5);
}

TEST_F(ObjectGroupingTest, UngroupKeepsWorldPlacesOrderAndSelection) {
  const std::int16_t a = Box(0), b = Box(2), c = Box(4), other = Box(9);
  const std::int16_t g = GroupObjects(a, b);
  AttachObjectToParent(g, c);
  GetObjectRecord(g)->transform.Translate(0, 0, 5);
  const double az = WorldBox(a).minZ, cz = WorldBox(c).minZ;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(g, 1);
  services.Clear();
  EXPECT_EQ(UngroupSelection(), 1);
  // There is one 38 for each child, followed by a single 20 for the group itself.
  EXPECT_EQ(UndoCodes(), (std::vector<int>{46, 38, 38, 38, 20, 47}));
  // This indexes the unfiltered calls, so it also requires that no other service was recorded
  // before the fifth undo code.
  EXPECT_EQ(services.calls[4].handle, g);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(g)));
  const auto top = TopLevel();
  ASSERT_GE(top.size(), 3u);
  // The children take their old order at the end of the top-level chain, and the selection passes
  // from the group to them but not to other.
  EXPECT_EQ(std::vector<std::int16_t>(top.end() - 3, top.end()), (std::vector<std::int16_t>{a, b, c}));
  for (const auto h : {a, b, c}) EXPECT_NE(GetObjectRecord(h)->flags & kObjectSelected, 0u) << h;
  EXPECT_EQ(GetObjectRecord(other)->flags & kObjectSelected, 0u);
  EXPECT_NEAR(WorldBox(a).minZ, az, 1e-5);
  EXPECT_NEAR(WorldBox(c).minZ, cz, 1e-5);
  EXPECT_EQ(HierarchyDeletionFlag, 0);
}

TEST_F(ObjectGroupingTest, GroupSelectionOfOneKeepsTheSelectionAndOfThreeNestsInHandleOrder) {
  const std::int16_t a = Box(0), b = Box(2), c = Box(4);
  Select(b);
  services.Clear();
  // A lone selected object counts as success, yet nothing is grouped, recorded or deselected.
  EXPECT_EQ(GroupSelection(), 1);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_NE(GetObjectRecord(b)->flags & kObjectSelected, 0u);

  // b is still selected from before, so three objects are selected in the order b, c, a, while the
  // group lists them by handle as a, b, c.
  Select(c);
  Select(a);
  EXPECT_EQ(GroupSelection(), 1);
  const std::int16_t g = TopLevel().back();
  EXPECT_EQ(Children(g), (std::vector<std::int16_t>{a, b, c}));
  EXPECT_EQ(std::string(GetObjectRecord(g)->name).rfind("Group", 0), 0u);
  // The calls were last cleared before the first GroupSelection, which recorded none, so these
  // codes all come from the second.
  EXPECT_EQ(UndoCodes(), (std::vector<int>{46, 24, 24, 24, 16, 38, 38, 38, 47}));
  EXPECT_NE(GetObjectRecord(g)->flags & kObjectSelected, 0u);
}

TEST_F(ObjectGroupingTest, SubtreeListsArePreOrder) {
  // later is created last so that, once a, a1 and b have been adopted, it is the sibling right
  // after g.
  const std::int16_t g = CreateObjectRecord(0, -1), a = Box(0), a1 = Box(1), b = Box(2), later = Box(3);
  Adopt(g, a);
  Adopt(a, a1);
  Adopt(g, b);
  const std::uint32_t n = ObjectTable.count;
  SubtreeList list = BuildSubtreeList(g, 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::vector<std::int16_t>(list.get(), list.get() + 5), (std::vector<std::int16_t>{g, a, a1, b, -1}));
  // The list is as long as the object table, and every entry after the last member holds -1.
  for (std::uint32_t i = 4; i < n; ++i) EXPECT_EQ(list[i], -1);
  FreeSubtreeList(std::move(list));
  ASSERT_EQ(GetObjectRecord(g)->nextSibling, later);
  // With 1 the walk goes on to the siblings after g, so later takes the place where the first list
  // ended.
  list = BuildSubtreeList(g, 1);
  EXPECT_EQ(list[4], later);
  EXPECT_EQ(BuildSubtreeList(-1, 0), nullptr);
  EXPECT_EQ(IsInSubtree(g, a1), 1);
  EXPECT_EQ(IsInSubtree(a1, g), 0);
  // An object does not count as part of its own subtree here, although BuildSubtreeList puts the
  // root first.
  EXPECT_EQ(IsInSubtree(g, g), 0);
}

}  // namespace
