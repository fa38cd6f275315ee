/*
 * Checks how an effect's total is spread over its interval, first for the bare accelerate curve
 * and then through effects stored on an object. PrepareEffectEase and PrepareSplineEase turn a
 * node's ease into a PreparedEase, which EvaluatePreparedEase applies; EffectValueAt goes from
 * node to value in one call. The result depends on the channel: additive ones start at 0,
 * multiplicative ones at 1. Spline tangents also draw on the neighbouring intervals, so the tests
 * put the object's cursor on the interval that holds the effect.
 */
#include "animation/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"

namespace {

class EasingTest : public AnimationFixture {
 protected:
  // An object whose current interval is the first of the given durations.
  std::int16_t Object(const std::vector<float>& durations) {
    const std::int16_t h = NewObject();
    headers = AddIntervals(h, durations);
    GetObjectRecord(h)->animCursor = headers[0];
    return h;
  }
  static std::int32_t Effect(std::int16_t h, std::int32_t after, std::int32_t code, float total, EaseRecord ease) {
    std::int32_t position = after;
    EXPECT_EQ(AnimAppendEffect(h, &position, code, &total, 4, 0, &ease), 1);
    return position;
  }
  static std::int32_t Rotation(std::int16_t h, std::int32_t after, float angle, float dx, EaseRecord ease) {
    const float a[3] = {0, 0, 0}, b[3] = {dx, 1, 0};
    std::int32_t position = after;
    EXPECT_EQ(AnimAppendAxisEffect(h, 3, &position, angle, a, b, &ease), 1);
    return position;
  }
  std::vector<std::int32_t> headers;
};

constexpr EaseRecord kSpline{kEaseSpline, {0, 0, 0}};

TEST(AccelerateCurveTest, FractionsOfTheTable) {
  // Expected fractions follow a speed that rises and falls along parabolas. For 0/40 at 0.5 the
  // slowing begins at 1 - 0.4 = 0.6, so the speed is still constant at 3 / 2.6 and the fraction is
  // 0.577. For 70/60 the second share is cut to 0.3, as the two may not exceed 1 together.
  struct Case {
    double in, out, x, d;
  } cases[] = {
      {30, 30, 0.1, 0.0370}, {30, 30, 0.3, 0.25},   {30, 30, 0.5, 0.5},    {50, 50, 0.1, 0.028},
      {50, 50, 0.3, 0.216},  {30, 0, 0.3, 0.2222},  {30, 0, 0.4, 0.3333},  {100, 0, 0.5, 0.3125},
      {0, 100, 0.5, 0.6875}, {0, 0, 0.42, 0.42},    {70, 60, 0.5, 1.5 * (0.7 * 0.25 - 0.125 / 3) / 0.49},    {0, 40, 0.5, 0.5 * 3 / 2.6},
  };
  for (const Case& c : cases) {
    const double a = std::min(c.in * 0.01, 1.0);
    double b = std::min(c.out * 0.01, 1.0);
    if (a + b > 1) b = 1 - a;
    // Mode 4 eases both ends, 2 the start and 3 the end. A full 100 at one end falls through to
    // mode 1, as 0/0 does, although the expected curves differ.
    const int mode = a != 0 && b != 0 ? 4 : (a != 0 && a < 1 ? 2 : (b != 0 && b < 1 ? 3 : 1));
    EXPECT_NEAR(AccelerateFraction(c.x, c.in, c.out, mode), c.d, 5e-5) << c.in << "/" << c.out << " at " << c.x;
  }
  EXPECT_EQ(AccelerateFraction(0.5, 30, 30, 0), 0.0);
}

TEST(AccelerateCurveTest, MonotoneFromZeroToOne) {
  // A fixed seed repeats the same trials. The percentages run past both ends, from -20 to 140, to
  // cover clamping to 0..1.
  std::mt19937 random(49);
  std::uniform_real_distribution<double> percent(-20.0, 140.0);
  for (int trial = 0; trial < 300; ++trial) {
    const double in = percent(random), out = percent(random);
    const double a = std::clamp(in * 0.01, 0.0, 1.0);
    double b = std::clamp(out * 0.01, 0.0, 1.0);
    if (a + b > 1) b = 1 - a;
    const int mode = a != 0 && b != 0 ? 4 : (a != 0 && a < 1 ? 2 : (b != 0 && b < 1 ? 3 : 1));
    ASSERT_NEAR(AccelerateFraction(0.0, in, out, mode), 0.0, 1e-12) << in << " " << out;
    ASSERT_NEAR(AccelerateFraction(1.0, in, out, mode), 1.0, 1e-9) << in << " " << out;
    double last = 0.0;
    for (int k = 1; k <= 100; ++k) {
      const double d = AccelerateFraction(k / 100.0, in, out, mode);
      ASSERT_GE(d, last - 1e-12) << in << " " << out << " at " << k;
      last = d;
    }
  }
}

TEST_F(EasingTest, AcceleratePreparation) {
  const std::int16_t h = Object({100});
  const std::int32_t e = Effect(h, headers[0], 12, 1.0f, {kEaseAccelerate, {70, 60, 0}});
  PreparedEase ease{};
  ASSERT_EQ(PrepareEffectEase(h, e, &ease), 0);
  EXPECT_EQ(ease.kind, kEaseAccelerate);
  EXPECT_EQ(ease.channelClass, kChannelAdditive);
  // The mode comes first, then the percentages as stored; 70 + 60 is not trimmed at this stage.
  EXPECT_EQ(ease.values[0], 4.0f);
  EXPECT_EQ(ease.values[1], 70.0f);
  EXPECT_EQ(ease.values[2], 60.0f);
  EXPECT_EQ(PrepareEffectEase(h, 999, &ease), 1);
  float v = 3.0f;
  EXPECT_EQ(EffectValueAt(h, 999, 0.5, &v), nullptr);
  EXPECT_EQ(v, 3.0f);
}

TEST_F(EasingTest, MultiplicativeChannelEasesFromOne) {
  const std::int16_t h = Object({100});
  const std::int32_t e = Effect(h, headers[0], 38, 2.0f, {kEaseAccelerate, {50, 50, 0}});
  float v = 2.0f;
  ASSERT_NE(EffectValueAt(h, e, 0.5, &v), nullptr);
  // 1 + (2 - 1) x 0.5 = 1.5, not 2 x 0.5, since a scale of 1 means no change.
  EXPECT_FLOAT_EQ(v, 1.5f);
}

TEST_F(EasingTest, AnEffectWithoutEaseBecomesAccelerateFiftyFifty) {
  const std::int16_t h = Object({100});
  const std::int32_t e = Effect(h, headers[0], 12, 4.0f, {kEaseNone, {0, 0, 0}});
  float v = 4.0f;
  EffectValueAt(h, e, 0.5, &v);
  EXPECT_FLOAT_EQ(v, 2.0f);
  // The default is written back into the node, so evaluating changes the stored effect.
  const EaseRecord stored = AnimNodeAt(e)->Ease();
  EXPECT_EQ(stored.kind, kEaseAccelerate);
  EXPECT_EQ(stored.values[0], 50.0f);
  EXPECT_EQ(stored.values[1], 50.0f);
}

TEST_F(EasingTest, LoneSplineScaleIsGeometric) {
  const std::int16_t h = Object({100});
  const std::int32_t e = Effect(h, headers[0], 38, 4.0f, kSpline);
  PreparedEase ease{};
  PrepareSplineEase(h, e, &ease);
  EXPECT_EQ(ease.channelClass, kChannelMultiplicative);
  EXPECT_FLOAT_EQ(ease.values[0], 0.0f);
  // Scales are interpolated as logarithms, from log 1 = 0 to log 4, with flat tangents as there
  // are no neighbours. Halfway that gives exp(log 4 / 2) = 2.
  EXPECT_FLOAT_EQ(ease.values[1], std::log(4.0f));
  EXPECT_EQ(ease.values[2], 0.0f);
  EXPECT_EQ(ease.values[3], 0.0f);
  float v = 0;
  EXPECT_EQ(EvaluatePreparedEase(0.5, &v, &ease), 0);
  EXPECT_FLOAT_EQ(v, 2.0f);
  EvaluatePreparedEase(0.0, &v, &ease);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EvaluatePreparedEase(1.0, &v, &ease);
  EXPECT_FLOAT_EQ(v, 4.0f);
}

TEST_F(EasingTest, SplineRotationsFollowTheAxis) {
  struct Case {
    int sameAxis;
    float m1;
  } cases[] = {{1, 0.5f * 30 + 0.5f * 60}, {2, 0.5f * 30 + 0.5f * (60 - 30 - 30)}, {0, 0.5f * 30 - 0.5f * 30}};
  for (const Case& c : cases) {
    // Both rotations use the same axis, so the differing tangents come from this field: 45 for the
    // same line, 15 for the reversed one and 0 for different lines.
    animation.sameAxis = c.sameAxis;
    const std::int16_t h = Object({100, 100});
    Rotation(h, headers[0], 30, 0, kSpline);
    Rotation(h, headers[1], 60, 0, kSpline);
    PreparedEase ease{};
    ASSERT_EQ(PrepareEffectEase(h, AnimNodeAt(headers[0])->next, &ease), 0);
    EXPECT_EQ(ease.channelClass, kChannelRotation);
    EXPECT_FLOAT_EQ(ease.values[1], 30.0f);
    EXPECT_FLOAT_EQ(ease.values[2], 0.0f);
    EXPECT_FLOAT_EQ(ease.values[3], c.m1) << c.sameAxis;
  }
}

TEST_F(EasingTest, AcceleratedNeighboursFixTheTangents) {
  SetFrameRateOverride(10);
  const std::int16_t h = Object({100, 100, 100});
  Effect(h, headers[0], 12, 3.0f, {kEaseAccelerate, {0, 0, 0}});
  const std::int32_t middle = Effect(h, headers[1], 12, 5.0f, kSpline);
  Effect(h, headers[2], 12, 7.0f, {kEaseAccelerate, {0, 0, 0}});
  // The middle effect is prepared as part of the current interval, so the cursor moves there
  // first.
  GetObjectRecord(h)->animCursor = headers[1];
  PreparedEase ease{};
  PrepareSplineEase(h, middle, &ease);
  // Linear neighbours over 10 frames: the tangents are their totals.
  EXPECT_NEAR(ease.values[2], 3.0f, 1e-4);
  EXPECT_NEAR(ease.values[3], 7.0f, 1e-4);
}

TEST_F(EasingTest, SplineNeighboursGiveKochanekBartelsTangents) {
  const std::int16_t h = Object({100, 50, 100});
  Effect(h, headers[0], 12, 2.0f, kSpline);
  const std::int32_t middle = Effect(h, headers[1], 12, 4.0f, {kEaseSpline, {0.5f, 0, 0}});
  Effect(h, headers[2], 12, 6.0f, kSpline);
  GetObjectRecord(h)->animCursor = headers[1];
  PreparedEase ease{};
  PrepareSplineEase(h, middle, &ease);
  // N = 50, both neighbours 100: S = 2 x 50 / 150. Previous key at -2, next at 10.
  const double s = 100.0 / 150.0;
  // 2/3 x 1.5 = 1. The middle key's first setting of 0.5 halves this incoming tangent; the
  // outgoing one, 2/3 x 5 = 3.33, does not use it.
  EXPECT_NEAR(ease.values[2], s * (0.5 * 0.5 * 2.0 + 0.5 * 0.5 * 4.0), 1e-5);
  EXPECT_NEAR(ease.values[3], s * (0.5 * 4.0 + 0.5 * 6.0), 1e-5);
}

}  // namespace
