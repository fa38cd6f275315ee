/*
 * Checks that the stored animation state follows changes to the scene: dissolved groups, deleted
 * models and lights, and a zoom that is switched off for a while. Those deletions are tested on
 * the start-state records in snapshot A, which Objects fills and Start and Edit read and change,
 * not on the live objects. The last test compares two ways of posing, one over the whole scene and
 * one object by object, and requires equal bytes.
 */
#include "animation/upkeep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/snapshots.h"
#include "animation_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "render/mirror_pictures.h"
#include "render/render_state.h"
#include "scene/current_object.h"
#include "scene/light_records.h"

namespace {

class UpkeepTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    AnimationModeFlag = 1;
  }
  // Start-state records of n objects, all top-level siblings unless linked later.
  std::vector<std::int16_t> Objects(int n) {
    std::vector<std::int16_t> handles;
    for (int k = 0; k < n; ++k) handles.push_back(NewObject());
    EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    for (int k = 0; k < n; ++k) {
      ObjectRecord r = *GetObjectRecord(handles[k]);
      r.transform.SetIdentity();
      r.backLink = k == 0 ? -1 : handles[k - 1];
      r.nextSibling = k + 1 < n ? handles[k + 1] : -1;
      r.firstChild = -1;
      EXPECT_EQ(AnimBufferAppendA(&r, handles[k]), 1);
    }
    // The head of the top-level chain is kept outside the records, so it has to be set to match
    // them.
    Animation.snapshotFirstObject = handles[0];
    return handles;
  }
  static ObjectRecord Start(std::int16_t h) {
    // This is a copy: changing it does nothing to the snapshot until AnimSnapshotSetObject writes
    // it back, as Edit does.
    ObjectRecord r{};
    EXPECT_EQ(AnimSnapshotGetObject(kSnapshotA, h, &r), 1);
    return r;
  }
  template <typename Change>
  static void Edit(std::int16_t h, Change change) {
    ObjectRecord r = Start(h);
    change(r);
    ASSERT_EQ(AnimSnapshotSetObject(kSnapshotA, &r, h), 1);
  }
};

TEST_F(UpkeepTest, DissolvingANestedGroupFoldsEveryAncestorIntoItsChildren) {
  // Top level: outer, tail. outer holds group; group holds a and b.
  const std::vector<std::int16_t> o = Objects(5);
  const std::int16_t outer = o[0], tail = o[1], group = o[2], a = o[3], b = o[4];
  // A backLink names the previous sibling or, for a first child, the parent. Every changed link is
  // therefore set on both sides here and in the following edits.
  Edit(outer, [&](ObjectRecord& r) { r.nextSibling = tail; r.firstChild = group; r.transform.Translate(10, 0, 0); });
  Edit(tail, [&](ObjectRecord& r) { r.backLink = outer; r.nextSibling = -1; });
  Edit(group, [&](ObjectRecord& r) { r.backLink = outer; r.nextSibling = -1; r.firstChild = a; r.transform.Scale(2, 2, 2); });
  Edit(a, [&](ObjectRecord& r) { r.backLink = group; r.nextSibling = b; r.transform.Translate(1, 0, 0); });
  Edit(b, [&](ObjectRecord& r) { r.backLink = a; r.nextSibling = -1; r.transform.Translate(0, 1, 0); });
  // The group gets an animation of its own so that the last check can show its nodes are released
  // along with it.
  AddIntervals(group, {30.0f, 0.0f});
  CurrentObjectHandle = group;
  AnimFoldGroupIntoChildren();
  // a's world point of its origin: 10 + 2 x 1.
  EXPECT_FLOAT_EQ(Start(a).transform.m[3], 12.0f);
  EXPECT_FLOAT_EQ(Start(a).transform.m[0], 2.0f);
  EXPECT_FLOAT_EQ(Start(b).transform.m[7], 2.0f);
  EXPECT_EQ(Start(group).flags & kObjectInUse, 0u);
  // The group was the only child, so its parent is left with none; the children do not take its
  // place there.
  EXPECT_EQ(Start(outer).firstChild, -1);
  // The children joined the end of the top level.
  EXPECT_EQ(Start(tail).nextSibling, a);
  EXPECT_EQ(Start(a).backLink, tail);
  EXPECT_EQ(Start(a).nextSibling, b);
  EXPECT_EQ(GetObjectRecord(group)->animFirst, 0);
}

TEST_F(UpkeepTest, DissolvingTheFirstTopLevelGroupMakesItsSiblingFirst) {
  const std::vector<std::int16_t> o = Objects(3);
  const std::int16_t group = o[0], next = o[1], child = o[2];
  Edit(group, [&](ObjectRecord& r) { r.nextSibling = next; r.firstChild = child; r.transform.Translate(0, 0, 5); });
  Edit(next, [&](ObjectRecord& r) { r.nextSibling = -1; });
  Edit(child, [&](ObjectRecord& r) { r.backLink = group; r.nextSibling = -1; });
  CurrentObjectHandle = group;
  AnimFoldGroupIntoChildren();
  // The group was the head of the top level, so the head must move to the sibling, whose backLink
  // becomes -1. The child then joins behind it and takes over the group's z offset of 5.
  EXPECT_EQ(Animation.snapshotFirstObject, next);
  EXPECT_EQ(Start(next).backLink, -1);
  EXPECT_EQ(Start(next).nextSibling, child);
  EXPECT_FLOAT_EQ(Start(child).transform.m[11], 5.0f);
}

TEST_F(UpkeepTest, DeletingAModelFreesItsSnapshotsAndRenumbersTheRest) {
  const std::vector<std::int16_t> o = Objects(4);
  // Model 5 is deleted: the object using it is freed, the one using 6 moves down to 5, and the one
  // using 4 stays. The fourth object also has index 6 but is turned into a light, whose index
  // counts in another table.
  const std::int16_t models[] = {4, 5, 6, 6};
  for (int k = 0; k < 4; ++k) Edit(o[k], [&](ObjectRecord& r) { r.dataIndex = models[k]; });
  Edit(o[3], [](ObjectRecord& r) { SetObjectKind(r, kKindLight); });
  CurrentObjectHandle = o[1];
  CurrentModelIndex = 5;
  CurrentPartIndex = -1;
  AnimModelDeleted();
  EXPECT_EQ(Start(o[0]).dataIndex, 4);
  EXPECT_EQ(Start(o[1]).flags & kObjectInUse, 0u);
  EXPECT_EQ(Start(o[2]).dataIndex, 5);
  EXPECT_EQ(Start(o[3]).dataIndex, 6);  // a light: another kind
}

TEST_F(UpkeepTest, DeletingALightShiftsTheLaterLightsDown) {
  const std::vector<std::int16_t> o = Objects(5);
  ASSERT_EQ(AnimSnapshotCreateLights(kSnapshotA), 1);
  // Light k gets intensity k, so after the shift the intensity tells which light a slot held
  // before.
  for (int k = 1; k <= 4; ++k) {
    Edit(o[k], [&](ObjectRecord& r) {
      SetObjectKind(r, kKindLight);
      r.dataIndex = static_cast<std::int16_t>(k);
    });
    LightRecord light{};
    light.intensity = static_cast<float>(k);
    ASSERT_EQ(AnimSnapshotSetLight(kSnapshotA, &light, static_cast<std::int16_t>(k)), 1);
  }
  AnimLightDeleted(o[2]);
  EXPECT_EQ(Start(o[1]).dataIndex, 1);
  EXPECT_EQ(Start(o[2]).flags & kObjectInUse, 0u);
  EXPECT_EQ(Start(o[3]).dataIndex, 2);
  EXPECT_EQ(Start(o[4]).dataIndex, 3);
  for (int j = 2; j <= 3; ++j) {
    LightRecord light;
    ASSERT_EQ(AnimSnapshotGetLight(kSnapshotA, static_cast<std::int16_t>(j), &light), 1);
    // With light 2 gone, slot 2 holds the former light 3 and slot 3 the former light 4. Records
    // and object indices must move together, or an object would show another light's values.
    EXPECT_EQ(light.intensity, static_cast<float>(j + 1));
  }
}

TEST_F(UpkeepTest, TheReducedZoomIsSwitchedOffAndBackOnlyWhenItWasOn) {
  // The zoom is shared state outside the fixture, so it is saved here and put back at the end.
  const double kept = GetViewZoom();
  for (const int on : {1, 0}) {
    ReducedZoomActive = 0;
    SetViewZoom(6.0);
    if (on != 0) SetReducedZoom(1);
    const double shown = GetViewZoom();
    int previous = -1;
    // The call reports whether the reduced zoom was on, both as its result and through the
    // pointer. Passing that value to the restoring call is what keeps a zoom that was off from
    // being switched on.
    EXPECT_EQ(AnimSuspendReducedZoom(&previous), on);
    EXPECT_EQ(previous, on);
    EXPECT_EQ(ReducedZoomActive, 0);
    EXPECT_NEAR(GetViewZoom(), 6.0, 1e-9);
    EXPECT_EQ(AnimRestoreReducedZoom(previous), 0);
    EXPECT_EQ(ReducedZoomActive, on);
    EXPECT_NEAR(GetViewZoom(), shown, 1e-9);
  }
  ReducedZoomActive = 0;
  SetViewZoom(kept);
}

// The scene's evaluation walks ancestors from a table of parents; every
// record comes out as posing the objects one by one leaves it.
TEST_F(UpkeepTest, EvaluatingTheSceneEqualsPosingEachObject) {
  const std::int16_t group = NewObject(), child = NewObject(), other = NewObject();
  SetObjectKind(*GetObjectRecord(group), kKindGroup);
  Adopt(group, child);
  std::vector<std::int32_t> ends;
  for (const std::int16_t h : {group, child, other}) {
    const std::vector<std::int32_t> headers = AddIntervals(h, {30.0f, 30.0f, 0.0f});
    ends.push_back(headers.back());
    // Pivots away from the origin make scaling and turning shift the object too, so a wrong pivot
    // would show in the matrices.
    GetObjectRecord(h)->pivot = {1.0f, 0.5f, 0.25f};
    for (int interval = 0; interval < 2; ++interval) {
      std::int32_t at = headers[interval];
      // The amount depends on the handle, so mixing up two objects' effects cannot give equal
      // results.
      const float move = 1.5f + h, factor = 1.2f;
      ASSERT_EQ(AnimAppendEffect(h, &at, 35 + interval, &move, 4, 0, &kLinearEase), 1);
      // A scale in scene axes reads the ancestors' matrices.
      ASSERT_EQ(AnimAppendEffect(h, &at, 48, &factor, 4, 0, &kLinearEase), 1);
      const float p1[3] = {0, 0, 0}, p2[3] = {0, 0, 1};
      ASSERT_EQ(AnimAppendAxisEffect(h, 3, &at, 20.0 + h, p1, p2, &kLinearEase), 1);
    }
  }
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
  // Start states are stored before the replay, because the replay changes the live records. The
  // end states are taken from those same records afterwards.
  for (const std::int16_t h : {group, child, other}) ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
  int mesh = 0;
  for (int k = 0; k < 3; ++k) {
    const std::int16_t h = std::vector<std::int16_t>{group, child, other}[k];
    SetCurrentObject(h);
    // Each object is replayed up to its closing header, so both intervals are part of its end
    // state.
    ASSERT_EQ(AnimReplayToInterval(h, ends[k], 0, &mesh), 1);
    ASSERT_EQ(AnimBufferAppendB(GetObjectRecord(h), h), 1);
  }
  const auto records = [] {
    std::vector<ObjectRecord> all;
    // The records are copied out because the second way of posing overwrites the same table.
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) all.push_back(*GetObjectRecord(static_cast<std::int16_t>(h)));
    return all;
  };
  // Steps of 7 visit positions 0 to 56, which fall in both 30-frame intervals and mostly inside
  // them.
  for (int p = 0; p <= 60; p += 7) {
    AnimEvaluateAll(p, 60.0, 60, 0);
    const std::vector<ObjectRecord> evaluated = records();
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) AnimPoseObjectAtFrame(static_cast<std::int16_t>(h), p, 60.0, 60);
    const std::vector<ObjectRecord> posed = records();
    // Bytes are compared with no tolerance, so both ways must do the same floating-point
    // operations in the same order.
    ASSERT_EQ(std::memcmp(evaluated.data(), posed.data(), posed.size() * sizeof posed[0]), 0) << "frame " << p;
  }
}

}  // namespace
