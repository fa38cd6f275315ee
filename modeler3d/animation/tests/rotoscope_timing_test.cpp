/*
 * Checks how a scene time becomes a source frame position and how such a timing is rescaled, using
 * exact fractions so that rounding cannot blur frame borders. The tests start from one four-second
 * timing and change the fields they are about. Mapped positions are floored to a whole frame
 * before comparison; rescaled values are compared exactly, or within a tolerance where precision
 * may be given up.
 */
#include "animation/rotoscope_timing.h"

#include <gtest/gtest.h>

namespace {

Rational Exact(std::int32_t n, std::int32_t d = 1) {
  Rational r{};
  RationalMake(n, d, &r);
  return r;
}

// Span 0 to 4 s, one source frame each 1/25 s, continuous, playing once.
RotoscopeTiming FourSeconds() {
  RotoscopeTiming timing;
  SpanMake(Exact(0), Exact(4), &timing.span);
  timing.sourcePeriod = Exact(1, 25);
  timing.loopLength = Exact(4);
  return timing;
}

TEST(RotoscopeTimingTest, SceneTimesMapToSourceFrames) {
  struct Case {
    const char* what;
    std::int32_t mode;
    std::int32_t reverse;
    Rational sample;
    Rational loop;
    Rational t;
    std::int32_t frame;
  };
  // At 25 frames a second the 4 s span holds frames 0 to 99, so later times stop at 99. Reversed,
  // that last instant 3.96 s becomes 0.04 s, frame 1, and a 1/5 s sample period lowers it to 0.
  // Sampling before reversing would give 3.8 s, then 0.2 s, frame 5. Back and forth over 2 s turns
  // 3 s into 1 s.
  const Case cases[] = {
      {"inside", kRotoscopeLinear, 0, Exact(0), Exact(4), Exact(1), 25},
      {"after the end", kRotoscopeLinear, 0, Exact(0), Exact(4), Exact(5), 99},
      {"before the start", kRotoscopeLinear, 0, Exact(0), Exact(4), Exact(-1), 0},
      {"reverse inside", kRotoscopeLinear, 1, Exact(0), Exact(4), Exact(1), 75},
      {"reverse at the start", kRotoscopeLinear, 1, Exact(0), Exact(4), Exact(0), 100},
      {"reverse after the end", kRotoscopeLinear, 1, Exact(0), Exact(4), Exact(5), 1},
      {"reverse sampled after the end", kRotoscopeLinear, 1, Exact(1, 5), Exact(4), Exact(5), 0},
      {"sampled", kRotoscopeLinear, 0, Exact(1, 5), Exact(4), Exact(3, 10), 5},
      {"sampled after the end", kRotoscopeLinear, 0, Exact(1, 5), Exact(4), Exact(5), 95},
      {"looped", kRotoscopeLooped, 0, Exact(0), Exact(2), Exact(1), 25},
      {"looped again", kRotoscopeLooped, 0, Exact(0), Exact(2), Exact(3), 25},
      {"looped with no length", kRotoscopeLooped, 0, Exact(0), Exact(0), Exact(3), 75},
      {"back and forth", kRotoscopeBackAndForth, 0, Exact(0), Exact(2), Exact(3), 25},
      {"back and forth going out", kRotoscopeBackAndForth, 0, Exact(0), Exact(2), Exact(1, 2), 12},
  };
  for (const Case& c : cases) {
    RotoscopeTiming timing = FourSeconds();
    timing.mode = c.mode;
    timing.reverseSense = c.reverse;
    timing.samplePeriod = c.sample;
    timing.loopLength = c.loop;
    Rational position{};
    ASSERT_EQ(RotoscopeMapTime(&timing, c.t, &position), 1) << c.what;
    std::int32_t frame = -1;
    RationalFloor(position, &frame);
    EXPECT_EQ(frame, c.frame) << c.what;
  }
}

TEST(RotoscopeTimingTest, InactiveSourcesAndZeroPeriodsMapNothing) {
  RotoscopeTiming timing = FourSeconds();
  timing.active = 0;
  Rational position = Exact(7);
  EXPECT_EQ(RotoscopeMapTime(&timing, Exact(1), &position), 0);
  // A refused call must leave the caller's position as it was, hence the 7 set beforehand.
  EXPECT_EQ(position.numerator, 7);
  timing = FourSeconds();
  timing.sourcePeriod = Exact(0);
  ASSERT_EQ(RotoscopeMapTime(&timing, Exact(2), &position), 1);
  std::int32_t frame = -1;
  RationalFloor(position, &frame);
  EXPECT_EQ(frame, 0);
  EXPECT_EQ(RotoscopeMapTime(nullptr, Exact(1), &position), 0);
}

TEST(RotoscopeTimingTest, RescalingScalesTheSpanAndPeriods) {
  struct Case {
    std::int32_t newSteps, oldSteps, pending;
    Rational end, source;
    std::int32_t pendingAfter;
  };
  // Halving the steps halves the end to 2 s and the period to 1/50 s. A pending mark uses up the
  // call: nothing is scaled and the mark is cleared. With zero old steps there is no ratio, so
  // timing and mark both stay.
  const Case cases[] = {
      {50, 100, 0, Exact(2), Exact(1, 50), 0},
      {50, 100, 1, Exact(4), Exact(1, 25), 0},
      {200, 100, 0, Exact(8), Exact(2, 25), 0},
      {7, 0, 1, Exact(4), Exact(1, 25), 1},
  };
  for (const Case& c : cases) {
    RotoscopeTiming timing = FourSeconds();
    std::int32_t pending = c.pending;
    RotoscopeRescaleTiming(&timing, c.newSteps, c.oldSteps, &pending);
    TimePoint start{}, end{};
    // Zero means success here, whereas RotoscopeMapTime returns 1.
    ASSERT_EQ(SpanBounds(&timing.span, &start, &end), 0);
    int same = 0;
    RationalEqual(end, c.end, &same);
    EXPECT_TRUE(same) << c.newSteps << "/" << c.oldSteps;
    RationalEqual(timing.sourcePeriod, c.source, &same);
    EXPECT_TRUE(same) << c.newSteps << "/" << c.oldSteps;
    EXPECT_EQ(pending, c.pendingAfter);
  }
}

TEST(RotoscopeTimingTest, RescalingCoarsensValuesThatWouldOverflow) {
  RotoscopeTiming timing = FourSeconds();
  timing.mode = kRotoscopeLooped;
  // 2000000000 * 5 does not fit in 32 bits, so a nearby fraction is accepted in place of the exact
  // product, about 1430001.43. The source period needs no such loss: 1/25 * 5/7 is 1/35.
  timing.loopLength = Exact(2000000000, 999);
  RotoscopeRescaleTiming(&timing, 5, 7, nullptr);
  std::int32_t n = 0, d = 0;
  RationalGetParts(timing.loopLength, &n, &d);
  ASSERT_GT(d, 0);
  EXPECT_NEAR(static_cast<double>(n) / d, 2000000000.0 / 999.0 * 5.0 / 7.0, 0.01);
  RationalGetParts(timing.sourcePeriod, &n, &d);
  EXPECT_NEAR(static_cast<double>(n) / d, 1.0 / 35.0, 1e-9);
}

}  // namespace
