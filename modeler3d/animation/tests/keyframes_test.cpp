/*
 * Checks that inserting a keyframe cuts an interval in two without changing the motion, and that a
 * refused insert leaves the node chain byte for byte as it was. A test builds intervals, hangs
 * effects on them, in some cases compiles the object through Start, locates the interval of a
 * frame and then inserts there. Results are read from the dumped chain and, in the random test,
 * from the pose at every frame.
 */
#include "animation/keyframes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/compile.h"
#include "animation/easing.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "recording_scene.h"

namespace {

// Durations count frames: the scene's 60 frames last 60 units.
constexpr int kSceneFrames = 60;

class KeyframeTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    AnimationModeFlag = 1;
    // One duration unit a frame at 30 frames a second.
    Animation.timeScale = 100.0 / 30.0;
  }
  void TearDown() override {
    InstallAnimScene(nullptr);
    AnimationFixture::TearDown();
  }
  // Overwrites headers, so the indices belong to the object made by the latest call. The pivot is
  // off the origin so that scaling about it also shows up as a shift in the pose.
  std::int16_t Animated(std::vector<float> durations) {
    const std::int16_t h = NewObject();
    headers = AddIntervals(h, durations);
    GetObjectRecord(h)->pivot = {1.0f, 1.0f, 1.0f};
    return h;
  }
  // Moves the caller's index on to the node it appended, so repeated calls keep the effects in
  // call order.
  static void Effect(std::int16_t h, std::int32_t* at, std::int32_t code, float value) {
    ASSERT_EQ(AnimAppendEffect(h, at, code, &value, 4, 0, &kLinearEase), 1);
  }
  static void Start(std::int16_t h) {
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
    GetObjectRecord(h)->flags |= kObjectAnimState25;
    ASSERT_EQ(AnimCompileObject(h), 1);
  }
  static std::vector<Matrix4> Poses(std::int16_t h) {
    std::vector<Matrix4> poses;
    // Both ends are included, which gives 61 matrices with the frame as index. EXPECT is used
    // because ASSERT cannot leave a function that returns a value.
    for (int p = 0; p <= kSceneFrames; ++p) {
      EXPECT_EQ(AnimPoseObjectAtFrame(h, p, kSceneFrames, kSceneFrames), 1);
      poses.push_back(GetObjectRecord(h)->transform);
    }
    return poses;
  }
  static void Locate(std::int16_t h, int frame) { ASSERT_EQ(AnimLocateInterval(h, frame, kSceneFrames, kSceneFrames), 1); }
  // Sum (or product for factors) of each channel's values over the chain.
  static std::vector<double> Totals(std::int16_t h) {
    std::vector<double> totals(64, 0.0);
    // Factors multiply, so they start from 1. Header types are negative and match neither range
    // below, so they never index the vector.
    for (int k = 38; k <= 40; ++k) totals[k] = 1.0;
    for (const AnimNode& node : Dump(h)) {
      if (node.type >= 35 && node.type <= 37) totals[node.type] += node.Float(5);
      if (node.type >= 38 && node.type <= 40) totals[node.type] *= node.Float(5);
    }
    return totals;
  }
  std::vector<std::int32_t> headers;
};

TEST_F(KeyframeTest, SplittingAnIntervalKeepsThePoseAndTheTotals) {
  std::mt19937 random(132);
  std::uniform_int_distribution<int> frame(1, kSceneFrames - 1), kind(0, 5);
  std::uniform_real_distribution<float> move(-4.0f, 4.0f), factor(0.7f, 1.4f);
  for (int trial = 0; trial < 10; ++trial) {
    const std::int16_t h = Animated({20.0f, 20.0f, 20.0f, 0.0f});
    for (int interval = 0; interval < 3; ++interval) {
      std::int32_t at = headers[interval];
      for (int code = 35; code <= 40; ++code) {
        if (kind(random) < 3) Effect(h, &at, code, code <= 37 ? move(random) : factor(random));
      }
    }
    Start(h);
    const std::vector<Matrix4> before = Poses(h);
    const std::vector<double> totals = Totals(h);
    int b = frame(random);
    // Frames 20 and 40 are keyframes already, so they move on to 21 and 41; 60 cannot be drawn.
    // The cut therefore turns four headers into five.
    if (b % 20 == 0) ++b;
    Locate(h, b);
    ASSERT_EQ(InsertKeyframe(h, b), 1) << b;
    const std::vector<Matrix4> after = Poses(h);
    for (int p = 0; p <= kSceneFrames; ++p) {
      for (int e = 0; e < 16; ++e) {
        ASSERT_NEAR(before[p].m[e], after[p].m[e], 1e-4) << "trial " << trial << " key " << b << " frame " << p;
      }
    }
    const std::vector<double> now = Totals(h);
    for (int code = 35; code <= 40; ++code) EXPECT_NEAR(now[code], totals[code], 1e-4) << code;
    int keyframes = 0;
    for (const AnimNode& node : Dump(h)) keyframes += node.IsHeader() ? 1 : 0;
    EXPECT_EQ(keyframes, 5);
  }
}

TEST_F(KeyframeTest, ShowAndHideStayInTheFirstPart) {
  const std::int16_t h = Animated({20.0f, 0.0f});
  std::int32_t at = headers[0];
  ASSERT_EQ(AnimAppendEffect(h, &at, 18, nullptr, 0, 0, nullptr), 1);
  Effect(h, &at, 35, 10.0f);
  ASSERT_EQ(AnimAppendEffect(h, &at, 19, nullptr, 0, 0, nullptr), 1);
  Start(h);
  Locate(h, 5);
  ASSERT_EQ(InsertKeyframe(h, 5), 1);
  std::vector<std::int32_t> kinds;
  std::vector<float> moves;
  for (const AnimNode& node : Dump(h)) {
    kinds.push_back(node.type);
    if (node.type == 35) moves.push_back(node.Float(5));
  }
  // Codes 18 and 19 stay ahead of the new header, while the move appears on both sides of it. At
  // frame 5 a quarter of the 20 frames has passed, so 10 splits into 2.5 and 7.5.
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{-1, 18, 35, 19, -1, 35, -2}));
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_NEAR(moves[0], 2.5f, 1e-5);
  EXPECT_NEAR(moves[1], 7.5f, 1e-5);
}

TEST_F(KeyframeTest, PastTheEndTheLastIntervalGrows) {
  // The scene is 60 frames long; this object's animation ends at 40.
  Animated({60.0f, 0.0f});
  // Made second, so that headers refers to this object and not to the longer one.
  const std::int16_t h = Animated({40.0f, 0.0f});
  std::int32_t at = headers[0];
  Effect(h, &at, 35, 4.0f);
  Start(h);
  Locate(h, 50);
  const std::vector<AnimNode> before = Dump(h);
  ASSERT_EQ(InsertKeyframe(h, 50), 1);
  const std::vector<AnimNode> after = Dump(h);
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after[after.size() - 2].type, kNodeInterval);
  EXPECT_EQ(after.back().type, kNodeLastInterval);
  // The added interval covers the gap from the end at 40 to frame 50, hence 10, and sits just
  // before the closing header.
  EXPECT_NEAR(after[after.size() - 2].Float(5), 10.0f, 1e-4);
  EXPECT_EQ(after[1].Float(5), 4.0f);  // no effect was split
}

TEST_F(KeyframeTest, AFrameThatEndsAnIntervalIsAlreadyAKeyframe) {
  const std::int16_t h = Animated({20.0f, 20.0f, 0.0f});
  std::int32_t at = headers[0];
  Effect(h, &at, 35, 4.0f);
  Start(h);
  Locate(h, 20);
  const std::vector<AnimNode> before = Dump(h);
  ASSERT_EQ(InsertKeyframe(h, 20), 1);
  const std::vector<AnimNode> after = Dump(h);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(AnimNode)), 0);
}

TEST_F(KeyframeTest, AFailureMidSplitLeavesTheChainAsItWas) {
  RecordingScene scene;
  scene.splitRecord = -1;
  InstallAnimScene(&scene);
  const std::int16_t h = Animated({20.0f, 0.0f});
  std::int32_t at = headers[0];
  // The morph sits between a move and a factor, so a walk from either end meets an ordinary effect
  // before the split that fails. Whatever was done for that effect must not show in the chain.
  Effect(h, &at, 35, 4.0f);
  Effect(h, &at, 20, 3.0f);
  Effect(h, &at, 38, 2.0f);
  Locate(h, 5);
  const std::vector<AnimNode> before = Dump(h);
  EXPECT_EQ(InsertKeyframe(h, 5), 0);
  const std::vector<AnimNode> after = Dump(h);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(AnimNode)), 0);
  // The scene is asked once, with the value 3 and the part of the interval that has passed, 5 / 20
  // = 0.25.
  EXPECT_EQ(scene.Only({"SplitMorph"}), std::vector<std::string>{"SplitMorph 3.000 0.250"});
  scene.splitRecord = 9;
  // The interval located earlier still serves after the refusal, so there is no second Locate. The
  // first part keeps 3 and the second takes the scene's new record, 9.
  ASSERT_EQ(InsertKeyframe(h, 5), 1);
  std::vector<float> morphs;
  for (const AnimNode& node : Dump(h)) {
    if (node.type == 20) morphs.push_back(node.Float(5));
  }
  EXPECT_EQ(morphs, (std::vector<float>{3.0f, 9.0f}));
}

TEST_F(KeyframeTest, AFactorWhoseEasedValueIsZeroIsNotSplit) {
  const std::int16_t h = Animated({20.0f, 0.0f});
  std::int32_t at = headers[0];
  const float flat = 0.0f;
  const EaseRecord spline{kEaseSpline, {0.0f, 0.0f, 0.0f}};
  ASSERT_EQ(AnimAppendEffect(h, &at, 39, &flat, 4, 0, &spline), 1);
  Locate(h, 5);
  // The scale reached a quarter of the way in is 0.
  float reached = flat;
  EffectValueAt(h, AnimNodeAt(headers[0])->next, 0.25, &reached);
  // Confirms the premise: a second factor cannot be worked out by dividing by a first part of 0,
  // so the insert has to refuse.
  ASSERT_EQ(reached, 0.0f);
  const std::vector<AnimNode> before = Dump(h);
  EXPECT_EQ(InsertKeyframe(h, 5), 0);
  const std::vector<AnimNode> after = Dump(h);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(AnimNode)), 0);
}

}  // namespace
