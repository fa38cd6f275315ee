/*
 * Checks what clearing an animation does to an object's record, its two snapshots and the node
 * free list, then the test for a visible animated object and the selection centre arithmetic. The
 * clearing tests give the record nonzero animation fields, clear it, and read back the record and
 * the undo log. Nodes, snapshots and records are shared state behind handles, so each test works
 * on an object it makes itself.
 */
#include "animation/housekeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/snapshots.h"
#include "animation_fixture.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/current_object.h"

namespace {

class HousekeepingTest : public AnimationFixture {
 protected:
  // Each snapshot is created before the record is appended to it. A failing ASSERT leaves only
  // this helper, not the calling test.
  static void StoreStates(std::int16_t h) {
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
    ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
    ASSERT_EQ(AnimBufferAppendB(GetObjectRecord(h), h), 1);
  }
  int UndoCalls() const {
    int n = 0;
    for (const RecordedCall& call : services.calls) n += call.name == "RecordUndo" && call.code == 30;
    return n;
  }
};

TEST_F(HousekeepingTest, ClearingFreesTheListAndWritesTheRecordIntoItsSnapshots) {
  const std::int16_t h = NewObject();
  const std::vector<std::int32_t> headers = AddIntervals(h, {30.0f, 0.0f});
  // The append moves this index from the header to the new effect node, and the free list check
  // below needs that node.
  std::int32_t at = headers[0];
  const float move = 2.0f;
  ASSERT_EQ(AnimAppendEffect(h, &at, 35, &move, 4, 0, &kLinearEase), 1);
  GetObjectRecord(h)->animCursor = headers[1];
  GetObjectRecord(h)->animIndexA = 30;
  GetObjectRecord(h)->animIndexB = 30;
  // Taken after the fields are set, so the snapshots hold nonzero values and the zeros read back
  // below must come from the clearing.
  StoreStates(h);
  EXPECT_EQ(ObjectHasAnimation(h), 1);

  ClearObjectAnimation(h, 1);
  EXPECT_EQ(UndoCalls(), 1);
  const ObjectRecord* o = GetObjectRecord(h);
  EXPECT_EQ(o->animFirst, 0);
  EXPECT_EQ(o->animCursor, 0);
  EXPECT_EQ(o->animIndexA, 0);
  EXPECT_EQ(o->animIndexB, 0);
  EXPECT_EQ(ObjectHasAnimation(h), 0);
  for (SnapshotSet set : {kSnapshotA, kSnapshotB}) {
    ObjectRecord stored;
    ASSERT_EQ(AnimSnapshotGetObject(set, h, &stored), 1);
    EXPECT_EQ(stored.animFirst, 0);
    EXPECT_EQ(stored.animCursor, 0);
  }
  // The three freed nodes are handed out again before any new one.
  std::vector<std::int32_t> again;
  for (int k = 0; k < 3; ++k) again.push_back(AnimNodeAlloc());
  std::vector<std::int32_t> freed = {headers[0], headers[1], at};
  // The order in which freed nodes come back does not matter here, so both lists are sorted before
  // the comparison.
  std::sort(again.begin(), again.end());
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(again, freed);
}

TEST_F(HousekeepingTest, ClearingAnObjectWithoutAListChangesOnlyItsFields) {
  const std::int16_t h = NewObject();
  GetObjectRecord(h)->animIndexB = 12;
  ObjectRecord before = *GetObjectRecord(h);
  ClearObjectAnimation(h, 0);
  // Only the expected change is made to the copy, so the byte comparison also catches a change to
  // another field.
  before.animIndexB = 0;
  EXPECT_EQ(std::memcmp(GetObjectRecord(h), &before, sizeof before), 0);
  EXPECT_EQ(UndoCalls(), 0);
}

TEST_F(HousekeepingTest, RebuildingTheCurrentObjectClearsItsAnimation) {
  const std::int16_t h = NewObject();
  AddIntervals(h, {30.0f, 0.0f});
  SetCurrentObject(h);
  EXPECT_EQ(AnimRebuildCurrentObject(1), 1);
  EXPECT_EQ(GetObjectRecord(h)->animFirst, 0);
  EXPECT_EQ(UndoCalls(), 1);
}

TEST_F(HousekeepingTest, OnlyADrawnObjectInUseWithAMotionCounts) {
  const std::int16_t h = NewObject();
  struct Case {
    std::uint32_t set, clear;
    int expected;
  };
  const Case cases[] = {{kObjectAnimState27, 0, 1},
                        {kObjectAnimState27, kObjectDrawn, 0},
                        {0, kObjectAnimState27, 0},
                        {kObjectAnimState27, kObjectInUse, 0}};
  for (const Case& c : cases) {
    ObjectRecord* o = GetObjectRecord(h);
    // Flags carry over from row to row, so each row first puts in-use and drawn back and clears
    // last. The third row has to clear kObjectAnimState27 itself because the first two left it
    // set.
    o->flags = ((o->flags | kObjectInUse | kObjectDrawn) | c.set) & ~c.clear;
    EXPECT_EQ(HasVisibleAnimatedObject(), c.expected) << c.set << " " << c.clear;
  }
}

TEST_F(HousekeepingTest, TheSelectionCentreIsTakenFromAndGivenBackToBothPoints) {
  const std::int16_t h = BuildModel({{0, 0, 0}, {4, 0, 0}, {0, 2, 6}}, {{0, 1, 2}}).object;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(h, 1);
  SetCurrentObject(h);
  float centre[3];
  GetSelectionCenter(&centre[0], &centre[1], &centre[2]);
  float a[3] = {1.0f, 2.0f, 3.0f}, b[3] = {-1.0f, 0.5f, 8.0f};
  // Both points are changed in place. The expected values come from GetSelectionCenter, so no
  // centre is assumed for the triangle.
  SubtractSelectionCenter(h, a, b);
  EXPECT_FLOAT_EQ(a[0], 1.0f - centre[0]);
  EXPECT_FLOAT_EQ(b[2], 8.0f - centre[2]);
  AddSelectionCenter(h, a, b);
  EXPECT_FLOAT_EQ(a[1], 2.0f);
  EXPECT_FLOAT_EQ(b[0], -1.0f);
  EXPECT_FLOAT_EQ(b[2], 8.0f);
}

}  // namespace
