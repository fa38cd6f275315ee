/*
 * Checks how interval durations become frame counts, how a position is turned into an interval,
 * and how a new scene length changes the time scale. At 30 frames per second and scale 1, 100
 * units of duration are 30 frames. The header that closes an animation adds nothing to its length.
 * Locating leaves its results in the object's record, where the tests read them, and calls to the
 * rotoscope are seen through the fixture's log.
 */
#include "animation/timing.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "animation/anim_state.h"
#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

namespace {

class TimingTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    // Without this flag AnimGetSceneLength answers 1 and leaves its outputs alone.
    AnimationModeFlag = 1;
  }
  // Frames given to each interval header, walking every frame position.
  static std::vector<int> FramesPerInterval(std::int16_t h, const std::vector<std::int32_t>& headers, double d,
                                            int steps) {
    std::map<std::int32_t, int> frames;
    // The walk goes one position past the last step, so intervals that receive no frames can still
    // be reached. A header that is never located is reported as -1.
    for (int p = 0; p <= steps + 1; ++p) {
      EXPECT_EQ(AnimLocateInterval(h, p, d, steps), 1);
      frames[GetObjectRecord(h)->animCursor] = GetObjectRecord(h)->animIndexA;
    }
    std::vector<int> result;
    for (std::int32_t header : headers) result.push_back(frames.count(header) ? frames[header] : -1);
    return result;
  }
};

TEST_F(TimingTest, SceneLengthIsTheLongestAnimation) {
  const std::int16_t a = NewObject();
  AddIntervals(a, {100.0f});
  float d = -1;
  std::int32_t frames = -1;
  EXPECT_EQ(AnimGetSceneLength(&d, &frames), 0);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(frames, 1);
  const std::int16_t b = NewObject();
  AddIntervals(b, {100.0f, 100.0f, 100.0f});
  EXPECT_EQ(AnimGetSceneLength(&d, &frames), 0);
  // The last 100 closes the animation, so b lasts 200 units: 60 steps, and 61 frames with the
  // starting one. A lone header, as in a, gives length 0 and one frame. AnimObjectDuration below
  // reports the 60 steps.
  EXPECT_EQ(d, 200.0f);
  EXPECT_EQ(frames, 61);
  AnimCountIntervals();
  EXPECT_EQ(Animation.intervalCount, 4);
  float objectDuration = 0;
  EXPECT_EQ(AnimObjectDuration(b, &frames, &objectDuration), 200.0f);
  EXPECT_EQ(frames, 60);
  AnimationModeFlag = 0;
  d = -1;
  EXPECT_EQ(AnimGetSceneLength(&d, &frames), 1);
  EXPECT_EQ(d, -1.0f);
}

TEST_F(TimingTest, IntervalsShareTheFramesLeft) {
  struct Case {
    std::vector<float> durations;
    double sceneDuration;
    int steps;
    std::vector<int> frames;
  } cases[] = {
      {{100, 100, 100, 100}, 300, 60, {20, 20, 20, 0}},
      {{100, 100, 100, 100}, 300, 61, {20, 21, 20, 0}},
      {{100, 100}, 300, 60, {20, 20}},
      // No duration left while frames remain: no frames, no division by zero.
      {{100, 100}, 0, 60, {0, 0}},
      // Arguments far apart: the frame count saturates instead of overflowing,
      // and every position then lies in the first interval (-1: never located).
      {{100, 100}, 1e-30, 60, {32767, -1}},
  };
  for (const Case& c : cases) {
    const std::int16_t h = NewObject();
    const std::vector<std::int32_t> headers = AddIntervals(h, c.durations);
    EXPECT_EQ(FramesPerInterval(h, headers, c.sceneDuration, c.steps), c.frames);
  }
}

TEST_F(TimingTest, LocatingStopsAtTheIntervalOfThePosition) {
  const std::int16_t h = NewObject();
  const std::vector<std::int32_t> headers = AddIntervals(h, {100, 100, 100, 100});
  ASSERT_EQ(AnimLocateInterval(h, 0, 300, 60), 1);
  EXPECT_EQ(GetObjectRecord(h)->animCursor, headers[0]);
  ASSERT_EQ(AnimLocateInterval(h, 21, 300, 60), 1);
  const ObjectRecord* object = GetObjectRecord(h);
  EXPECT_EQ(object->animCursor, headers[1]);
  // These are the amounts left after the first interval: 60 - 20 = 40 frames and 300 - 100 = 200
  // units.
  EXPECT_EQ(object->animIndexB, 40);
  EXPECT_EQ(object->animValue, 200.0f);
  // A position far past the end stops at the last header.
  ASSERT_EQ(AnimLocateAll(1000, 300, 60), 1);
  EXPECT_EQ(GetObjectRecord(h)->animCursor, headers[3]);
  EXPECT_EQ(AnimLocateInterval(-1, 0, 300, 60), 0);
}

TEST_F(TimingTest, RecomputingSetsTheTimeScale) {
  const std::int16_t h = NewObject();
  AddIntervals(h, {100, 100, 100});
  animation.calls.clear();
  // Four seconds are 120 steps against 60 at scale 1, so the scale becomes 2. The rotoscope is
  // told both step counts. With the mode flag off it gets only the new length.
  EXPECT_EQ(AnimRecomputeTiming(4.0f), 1);
  EXPECT_DOUBLE_EQ(Animation.timeScale, 2.0);
  float d;
  std::int32_t frames;
  AnimGetSceneLength(&d, &frames);
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(animation.calls, std::vector<std::string>{"RotoscopeSceneSteps 60 120"});
  AnimationModeFlag = 0;
  animation.calls.clear();
  AnimRecomputeTiming(2.5f);
  EXPECT_EQ(animation.calls, std::vector<std::string>{"RotoscopeRetime 2.500000"});
}

TEST_F(TimingTest, AnEmptySceneKeepsScaleOne) {
  const std::int16_t h = NewObject();
  AddIntervals(h, {100});
  Animation.timeScale = 5.0;
  // One closing header has no duration to stretch, so no ratio can be formed and the scale goes to
  // 1, not staying at 5.
  AnimRecomputeTiming(4.0f);
  EXPECT_EQ(Animation.timeScale, 1.0);
}

TEST_F(TimingTest, FittingScalesTheTimedIntervals) {
  SetFrameRateOverride(20);
  const std::int16_t h = NewObject();
  const std::vector<std::int32_t> headers = AddIntervals(h, {100, 300, 70});
  // At 20 frames a second the timed 400 units are 80 steps. Fitting them to 41 frames, or 40
  // steps, halves them to 50 and 150. The closing 70 is not timed and must stay untouched.
  EXPECT_EQ(AnimFitObjectToFrames(h, 0, 41), 0);
  EXPECT_FLOAT_EQ(AnimNodeAt(headers[0])->Float(5), 50.0f);
  EXPECT_FLOAT_EQ(AnimNodeAt(headers[1])->Float(5), 150.0f);
  EXPECT_EQ(AnimNodeAt(headers[2])->Float(5), 70.0f);
  EXPECT_EQ(AnimFitObjectToFrames(NewObject(), 0, 41), 1);
}

TEST_F(TimingTest, ConversionsAndTheTimeScaleFloor) {
  Animation.timeScale = 0.0;
  // The floor is also written back to the global, which keeps later divisions by the scale away
  // from zero.
  EXPECT_EQ(AnimTimeScale(), 0.0001);
  EXPECT_EQ(Animation.timeScale, 0.0001);
  Animation.timeScale = 1.0;
  EXPECT_DOUBLE_EQ(AnimDurationToFramesF(150.0), 45.0);
  float d = 0;
  AnimFramesToDuration(45, &d);
  EXPECT_FLOAT_EQ(d, 150.0f);
  std::int32_t frame = 0;
  // 1.51 s x 30 = 45.3, cut to 45, plus the 1 passed as the first frame number gives 46. Going
  // back subtracts the same number: 45/30 = 1.5 s.
  AnimSecondsToFrameNumber(1.51, &frame, 1);
  EXPECT_EQ(frame, 46);
  double seconds = 0;
  AnimFrameToSeconds(46, &seconds, 1);
  EXPECT_DOUBLE_EQ(seconds, 1.5);
  AnimFrameToSeconds(46, &seconds, 0);
  EXPECT_DOUBLE_EQ(seconds, 46.0 / 30.0);
}

}  // namespace
