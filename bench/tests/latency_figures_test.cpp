// The input latency benchmark's figures: where an answer to an input ends,
// medians and worsts, and the reading in 60 Hz frames.
#include "latency_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One table row: arrival times in ascending order and the first and settled times AnswerOf must
// give; what labels a failing row.
struct AnswerCase {
  const char* what;
  std::vector<double> arrivals;
  double first, settled;
};

TEST(LatencyFigures, AnAnswerEndsAtTheLastDamageBeforeAQuietPeriod) {
  // With a quiet period of 50, the gap from 1.0 to 51.0 is exactly 50 and ends the answer at 1.0,
  // while 1.0 to 50.9 is 49.9, so the answer runs on to 60.0.
  const AnswerCase cases[] = {
      {"one rectangle", {4.5}, 4.5, 4.5},
      {"a burst", {2.0, 2.1, 9.8, 12.4}, 2.0, 12.4},
      {"a caret's blink after the answer", {3.0, 7.5, 107.5}, 3.0, 7.5},
      {"a gap of exactly the quiet period", {1.0, 51.0}, 1.0, 1.0},
      {"a gap just under it", {1.0, 50.9, 60.0}, 1.0, 60.0},
  };
  for (const AnswerCase& c : cases) {
    const std::optional<latency::Answer> answer = latency::AnswerOf(c.arrivals, 50.0);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_DOUBLE_EQ(answer->first, c.first) << c.what;
    EXPECT_DOUBLE_EQ(answer->settled, c.settled) << c.what;
  }
  EXPECT_FALSE(latency::AnswerOf({}, 50.0)) << "no damage is no answer";
}

TEST(LatencyFigures, TheMedianIsTheMiddleOrTheMeanOfTheMiddleTwoAndTheWorstTheLargest) {
  // Unsorted input: in order it is 1, 3, 5, 9, 40, so the outlier sets the worst but leaves the
  // median at 5.
  const std::optional<latency::Spread> odd = latency::SpreadOf({9.0, 1.0, 40.0, 3.0, 5.0});
  ASSERT_TRUE(odd);
  EXPECT_DOUBLE_EQ(odd->median, 5.0);
  EXPECT_DOUBLE_EQ(odd->worst, 40.0);
  // The middle two are 4 and 6, so the median 5 is not itself a sample.
  const std::optional<latency::Spread> even = latency::SpreadOf({8.0, 2.0, 6.0, 4.0});
  ASSERT_TRUE(even);
  EXPECT_DOUBLE_EQ(even->median, 5.0);
  EXPECT_DOUBLE_EQ(even->worst, 8.0);
  EXPECT_FALSE(latency::SpreadOf({}));
}

TEST(LatencyFigures, FiguresReadInSixtyHertzFrames) {
  EXPECT_EQ(latency::InFrames({latency::kFrameMs / 2, latency::kFrameMs * 2}),
            "   8.3 /   33.3 ms (0.50 / 2.00 frames)");
}

}  // namespace
