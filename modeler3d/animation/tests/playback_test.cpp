/*
 * Tests the steps around playing an animation: retiming intervals to the output frames, placing
 * cursors at the end, preparing an object's start state and returning it to its end state. An
 * object's animation is a chain of interval headers, and its record holds the cursor and counters
 * that say where playback stands. Snapshot A holds start states, B end states and C the base state
 * that preparation writes. Mode flag, time scale and options are global, so the fixture sets them
 * and restores the options.
 */
#include "animation/playback.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/snapshots.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "recording_scene.h"
#include "scene/selection_filters.h"

namespace {

class PlaybackTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    InstallAnimScene(&scene);
    AnimationModeFlag = 1;
    Animation.timeScale = 100.0 / 30.0;
  }
  void TearDown() override {
    InstallAnimScene(nullptr);
    // One test changes the options, and they would carry over into the next one without this line.
    PlaybackOptions = kPlaybackDefaults;
    AnimationFixture::TearDown();
  }
  RecordingScene scene;
};

TEST_F(PlaybackTest, FirstIntervalsAreRetimedToTheOutputFrames) {
  const std::int16_t a = NewObject();
  AddIntervals(a, {30.0f, 10.0f, 0.0f});
  const std::int16_t b = NewObject();
  // The closing zero is the last header, which has no length of its own.
  AddIntervals(b, {12.5f, 0.0f});
  struct Case {
    double total;
    int count;
    std::int16_t a, b;
  };
  // The share of the total times the frame count: 30 / 40 * 400 = 300 and 12.5 / 40 * 400 = 125. A
  // total of zero, with either sign, gives 0 frames and not a division by zero.
  for (const Case& c : {Case{40.0, 400, 300, 125}, Case{0.0, 400, 0, 0}, Case{-0.0, 10, 0, 0}}) {
    RetimeFirstIntervals(c.total, c.count);
    EXPECT_EQ(GetObjectRecord(a)->animIndexA, c.a) << c.total;
    EXPECT_EQ(GetObjectRecord(b)->animIndexA, c.b) << c.total;
    // Retiming also puts the cursor back on the first header.
    EXPECT_EQ(GetObjectRecord(a)->animCursor, GetObjectRecord(a)->animFirst);
  }
}

TEST_F(PlaybackTest, CursorsGoToTheLastHeader) {
  const std::int16_t closed = NewObject();
  const std::vector<std::int32_t> c = AddIntervals(closed, {30.0f, 15.0f, 0.0f});
  const std::int16_t open = NewObject();
  const std::vector<std::int32_t> o = AddIntervals(open, {30.0f, 30.0f});
  AnimNodeAt(o.back())->type = kNodeInterval;  // a chain without a closing header
  const std::int16_t bare = NewObject();
  PlaceCursorsAtEnd(10.0);
  EXPECT_EQ(GetObjectRecord(closed)->animCursor, c.back());
  // The lengths before the last header are summed and scaled: (30 + 15) * 10 = 450 frames, while
  // animValue keeps the unscaled 45.
  EXPECT_EQ(GetObjectRecord(closed)->animIndexB, 450);
  EXPECT_EQ(GetObjectRecord(closed)->animValue, 45.0f);
  EXPECT_EQ(GetObjectRecord(open)->animCursor, o.back());
  // Of the two intervals of 30 only the first has a header after it, so only that one counts: 30 *
  // 10 = 300.
  EXPECT_EQ(GetObjectRecord(open)->animIndexB, 300);  // the last interval has no successor
  // Cursor 0 stands for no node, which is what an object without a chain keeps.
  EXPECT_EQ(GetObjectRecord(bare)->animCursor, 0);
  EXPECT_EQ(GetObjectRecord(closed)->animIndexA, 0);
}

TEST_F(PlaybackTest, PreparingAnObjectCarriesExactlyTheLiveFlagBits) {
  const std::int16_t h = NewObject();
  AnimNode* first = AnimNodeAt(AddIntervals(h, {30.0f, 0.0f})[0]);
  first->SetFloat(7, -1.0f);  // no start shape
  first->SetFloat(8, -1.0f);
  ObjectRecord start = *GetObjectRecord(h);
  // The stored start state has only two flags, so whatever else appears after the preparation must
  // have come from the live object.
  start.flags = kObjectInUse | kObjectDrawn;
  start.transform.m[3] = 8.0f;
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  ASSERT_EQ(AnimBufferAppendA(&start, h), 1);
  ObjectRecord* live = GetObjectRecord(h);
  // Sets all bits but those of the object kind, so a bit that is carried over by mistake shows up
  // in the comparison.
  live->flags = ~kObjectKindMask;
  live->pivot = {1.0f, 2.0f, 3.0f};
  // C is made while the live transform still lacks the 8, so finding it in C below shows that the
  // preparation wrote the merged record there.
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotC), 1);
  ASSERT_EQ(PrepareObjectPlayback(h), 1);
  constexpr std::uint32_t carried = 0x1000000 | 0x2000000 | 0x8000000 | 0x4000000 | 0x1e | 0x60 | 0x180 | 0x10000 |
                                    0x20000 | 0x40000 | 0x80000 | 0x20000000;
  EXPECT_EQ(GetObjectRecord(h)->flags, kObjectInUse | kObjectDrawn | carried);
  // The transform comes from the start state, but the pivot stays that of the live object.
  EXPECT_EQ(GetObjectRecord(h)->transform.m[3], 8.0f);
  EXPECT_EQ(GetObjectRecord(h)->pivot.z, 3.0f);
  ObjectRecord base;
  ASSERT_EQ(AnimSnapshotGetObject(kSnapshotC, h, &base), 1);
  EXPECT_EQ(base.transform.m[3], 8.0f);
  EXPECT_EQ(scene.Only({"RestoreMorphVertices"}).size(), 1u);
  EXPECT_TRUE(scene.Only({"RestoreShape"}).empty());  // no start shape: the mesh stays
}

TEST_F(PlaybackTest, WithOnlyCamerasAnimatedOnlyCamerasReturnToTheirEndState) {
  const std::int16_t mesh = NewObject();
  AddIntervals(mesh, {30.0f, 0.0f});
  const std::int16_t camera = NewObject();
  AddIntervals(camera, {30.0f, 0.0f});
  SetObjectKind(*GetObjectRecord(camera), kKindCamera);
  GetObjectRecord(camera)->dataIndex = 1;
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
  // The 6 goes into the stored end state only. The live records keep 0, so a later 6 proves that
  // the state was restored.
  for (std::int16_t h : {mesh, camera}) {
    ObjectRecord end = *GetObjectRecord(h);
    end.transform.m[7] = 6.0f;
    ASSERT_EQ(AnimBufferAppendB(&end, h), 1);
  }
  PlaybackOptions |= kPlayCamerasOnly;
  // Both calls return 1: an object passed over because of the option is not a failure.
  for (std::int16_t h : {mesh, camera}) ASSERT_EQ(RestoreObjectEndState(h), 1);
  EXPECT_EQ(GetObjectRecord(mesh)->transform.m[7], 0.0f);
  EXPECT_EQ(GetObjectRecord(camera)->transform.m[7], 6.0f);
  PlaybackOptions &= ~kPlayCamerasOnly;
  // The camera is selected first, so the count of 1 below shows that restoring the mesh also drops
  // the earlier selection.
  TheSelectionManager().Select(camera, 1);
  ASSERT_EQ(RestoreObjectEndState(mesh), 1);
  EXPECT_EQ(GetObjectRecord(mesh)->transform.m[7], 6.0f);
  // The object is the only one selected.
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 1);
  EXPECT_NE(IsObjectSelected(GetObjectRecord(mesh)), 0);
  // The last header becomes the cursor.
  EXPECT_EQ(AnimNodeAt(GetObjectRecord(mesh)->animCursor)->type, kNodeLastInterval);
}

}  // namespace
