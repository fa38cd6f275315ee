/*
 * Checks conversions, arithmetic and texts of times held as exact fractions of a second. Frame and
 * field numbers count from 1, while durations count from 0, and spans include their lower end but
 * not their upper. The functions answer 0 for success and 1 for failure and deliver values through
 * pointers, so most checks come in pairs. The frame rate is an override outside the tests, which
 * the fixture clears after each one.
 */
#include "animation/time_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "animation/frame_rate.h"

namespace {

Rational R(std::int32_t n, std::int32_t d = 1) {
  Rational r;
  RationalMake(n, d, &r);
  return r;
}

// Both parts are compared as they are, so an equal but unreduced fraction such as 2/2 does not
// pass for 1/1.
void ExpectValue(Rational r, std::int32_t n, std::int32_t d) {
  EXPECT_EQ(r.numerator, n);
  EXPECT_EQ(r.denominator, d);
}

class TimeValuesTest : public ::testing::Test {
 protected:
  void SetRate(std::int16_t fps) { SetFrameRateOverride(fps); }
  // An override of 0 brings back the standard rate, which StandardRateIsThirty relies on whatever
  // test ran before it.
  void TearDown() override { SetFrameRateOverride(0); }
};

TEST_F(TimeValuesTest, StandardRateIsThirty) { EXPECT_EQ(GetFramesPerSecond(), 30); }

// At 25 frames a second frame n starts at (n - 1) / 25, so frame 26 starts at 25/25 = 1 s. With
// two fields a frame, field 2 starts at 1/50 s. Durations have no offset: 5 frames are 1/5 s, and
// 1/5 s is 10 fields.
TEST_F(TimeValuesTest, FramesAndFieldsConvert) {
  SetRate(25);
  TimePoint t;
  EXPECT_EQ(TimeFromFrame(R(1), &t), 0);
  ExpectValue(t, 0, 1);
  EXPECT_EQ(TimeFromFrame(R(26), &t), 0);
  ExpectValue(t, 1, 1);
  Rational frame;
  EXPECT_EQ(TimeToFrame(R(1), &frame), 0);
  ExpectValue(frame, 26, 1);
  EXPECT_EQ(TimeFromField(R(2), &t), 0);
  ExpectValue(t, 1, 50);
  EXPECT_EQ(TimeToField(R(1, 50), &frame), 0);
  ExpectValue(frame, 2, 1);
  TimeDuration d;
  EXPECT_EQ(DurationFromFrames(R(5), &d), 0);
  ExpectValue(d, 1, 5);
  EXPECT_EQ(DurationToFields(R(1, 5), &frame), 0);
  ExpectValue(frame, 10, 1);
  EXPECT_EQ(FieldsPerFrame(), 2);
}

TEST_F(TimeValuesTest, FailuresAnswerOneAndLeaveZero) {
  SetRate(25);
  TimePoint t{7, 1};
  // Taking 1 from INT32_MIN leaves the range, as does INT32_MAX times 25 below. The outputs start
  // with other values, to show that a failure writes 0/1.
  EXPECT_EQ(TimeFromFrame(R(INT32_MIN), &t), 1);
  ExpectValue(t, 0, 1);
  Rational frames{9, 9};
  EXPECT_EQ(DurationToFrames(R(INT32_MAX), &frames), 1);
  ExpectValue(frames, 0, 1);
  TimeDuration d = R(INT32_MAX);
  // Scaling works in place, and on overflow the old value is kept instead of becoming zero.
  EXPECT_EQ(DurationScale(&d, R(2)), 1);
  ExpectValue(d, INT32_MAX, 1);
}

TEST_F(TimeValuesTest, DurationTexts) {
  struct Case {
    std::int16_t fps;
    const char* text;
    int status;
    Rational value;
    int consumed;
  } cases[] = {
      {25, "50 frames", 0, R(2), 9},       {30, "3 FIELDS", 0, R(1, 20), 8},   {25, "2/25 seconds", 0, R(2, 25), 12},
      {25, "5 minutes", 1, R(9), 0},       {25, " 8\tSeconds;", 0, R(8), 10},  {25, "1 / 0 seconds", 1, R(9), 0},
  };
  for (const Case& c : cases) {
    SetRate(c.fps);
    TimeDuration d{9, 1};
    const char* end = c.text;
    EXPECT_EQ(DurationParse(c.text, &d, &end), c.status) << c.text;
    ExpectValue(d, c.value.numerator, c.value.denominator);
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
  }
  char buffer[kDurationTextSize];
  char* end = nullptr;
  EXPECT_EQ(DurationFormat(R(2, 25), buffer, &end), 0);
  EXPECT_STREQ(buffer, "2 / 25 seconds");
  EXPECT_EQ(*end, '\0');
  DurationFormat(R(8), buffer, nullptr);
  EXPECT_STREQ(buffer, "8 seconds");
}

TEST_F(TimeValuesTest, TimeTexts) {
  SetRate(25);
  struct Case {
    const char* text;
    int status;
    Rational value;
    int consumed;
  } cases[] = {
      {"frame 26", 0, R(1), 8},      {"FIELD 1", 0, R(0), 7},   {"second 3 / 4", 0, R(3, 4), 12},
      {"seconds 5", 0, R(0), 6},     {"minute 2", 1, R(9), 0},  {"  Frame1", 0, R(0), 8},
  };
  for (const Case& c : cases) {
    TimePoint t{9, 1};
    const char* end = c.text;
    EXPECT_EQ(TimeParse(c.text, &t, &end), c.status) << c.text;
    ExpectValue(t, c.value.numerator, c.value.denominator);
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
  }
  char buffer[kTimeTextSize];
  TimeFormat(R(-1, 3), buffer, nullptr);
  EXPECT_STREQ(buffer, "second -1 / 3");
}

TEST_F(TimeValuesTest, SpanTextsRoundTrip) {
  SetRate(25);
  TimeSpan span;
  EXPECT_EQ(SpanMake(R(0), R(8), &span), 0);
  char buffer[kSpanTextSize];
  char* end = nullptr;
  EXPECT_EQ(SpanFormat(&span, buffer, &end), 0);
  EXPECT_STREQ(buffer, "[second 0, second 8)");
  EXPECT_EQ(*end, '\0');
  // The ends 1/0 and -1/0 are written as raw fields and not through R. They must be accepted as
  // bounds and survive the text unchanged.
  const Rational samples[][2] = {{R(0), R(8)}, {R(1001, 30000), R(7, 3)}, {R(INT32_MIN, INT32_MAX), {1, 0}},
                                 {{-1, 0}, R(-5, 2)}};
  for (const auto& bounds : samples) {
    TimeSpan s;
    ASSERT_EQ(SpanMake(bounds[0], bounds[1], &s), 0);
    ASSERT_EQ(SpanFormat(&s, buffer, nullptr), 0);
    TimeSpan back{};
    const char* after = nullptr;
    ASSERT_EQ(SpanParse(buffer, &back, &after), 0) << buffer;
    // The whole struct is compared, so what it holds besides the two bounds must come back as
    // well.
    EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0) << buffer;
    EXPECT_EQ(*after, '\0');
  }
  TimeSpan empty;
  EXPECT_EQ(SpanParse("[second 8, second 8)", &empty, nullptr), 0);
  EXPECT_EQ(IntervalIsEmpty(&empty), 1);
  // An empty span can be read but not written.
  EXPECT_EQ(SpanFormat(&empty, buffer, nullptr), 1);
  TimeSpan untouched{R(1), R(2), 1};
  for (const char* bad : {"(second 0, second 8)", "[second 0; second 8)", "[second 0, second 8]", "[hour 1, second 2)"}) {
    EXPECT_EQ(SpanParse(bad, &untouched, nullptr), 1) << bad;
  }
  ExpectValue(untouched.upper, 2, 1);
  // Blanks around the brackets and text after the span are allowed. Field 51 starts at 50/50 = 1
  // s, the same as frame 26, while field 53 starts at 52/50 = 26/25 s.
  EXPECT_EQ(SpanParse(" [ frame 26 ,field 51 ) x", &span, nullptr), 0);
  EXPECT_EQ(IntervalIsEmpty(&span), 1);  // both ends are 1 s
  EXPECT_EQ(SpanParse(" [ frame 26 ,field 53 ) x", &span, nullptr), 0);
  ExpectValue(span.lower, 1, 1);
  ExpectValue(span.upper, 26, 25);
}

TEST_F(TimeValuesTest, SpanBoundsAndScaling) {
  TimeSpan span;
  // Bounds in the wrong order are no failure: they give an empty span, and only asking for its
  // duration fails.
  EXPECT_EQ(SpanMake(R(2), R(1), &span), 0);
  EXPECT_EQ(IntervalIsEmpty(&span), 1);
  TimePoint start;
  TimeDuration d;
  EXPECT_EQ(SpanStartAndDuration(&span, &start, &d), 1);
  EXPECT_EQ(SpanMake(R(1, 2), R(3), &span), 0);
  EXPECT_EQ(SpanStartAndDuration(&span, &start, &d), 0);
  ExpectValue(start, 1, 2);
  ExpectValue(d, 5, 2);
  EXPECT_EQ(SpanFromStartAndDuration(R(1, 2), R(5, 2), &span), 0);
  ExpectValue(span.upper, 3, 1);
  // Scaling multiplies both bounds, not just the length: 1/2 to 3 becomes 1 to 6.
  EXPECT_EQ(SpanScale(&span, R(2)), 0);
  ExpectValue(span.lower, 1, 1);
  ExpectValue(span.upper, 6, 1);
  TimePoint copy;
  EXPECT_EQ(TimeCopy(R(7, 9), &copy), 0);
  ExpectValue(copy, 7, 9);
  TimePoint later;
  EXPECT_EQ(TimeAdvance(R(1, 2), R(1, 3), &later), 0);
  ExpectValue(later, 5, 6);
  // The earlier time comes first: 5/6 - 1/2 = 1/3.
  EXPECT_EQ(TimeDifference(R(1, 2), later, &d), 0);
  ExpectValue(d, 1, 3);
}

}  // namespace
