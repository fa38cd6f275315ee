/*
 * Checks that rotoscope timing survives the way through its script text, and how frame lines and
 * older versions alter what is read. WriteRotoscopeTiming produces the lines, ReadLines collects
 * them in a record, and ApplyRotoscopeTiming turns the record into timing for a given script
 * version. Times are compared as exact fractions, so nothing depends on rounding.
 */
#include "animation/rotoscope_block.h"

#include <gtest/gtest.h>

#include <string>

#include "images/memory_stream.h"

namespace {

Rational Exactly(std::int32_t n, std::int32_t d = 1) {
  Rational r{};
  RationalMake(n, d, &r);
  return r;
}

bool Same(Rational a, Rational b) {
  int equal = 0;
  RationalEqual(a, b, &equal);
  return equal != 0;
}

RotoscopeTimingRecord ReadLines(const std::string& text) {
  MemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
  RotoscopeTimingRecord record;
  char line[kShortLineSize];
  while (ReadScriptLine(stream, line, sizeof line) != 0) {
    int rest = 0;
    char keyword[kShortLineSize];
    // Lines without a word are skipped. For the others, rest is left at the offset behind the
    // keyword, where the arguments are read from.
    if (ReadScriptWord(line, &rest, keyword, sizeof keyword) == 0) continue;
    EXPECT_EQ(ReadRotoscopeTimingLine(keyword, line, rest, &record), 1) << line;
  }
  return record;
}

TEST(RotoscopeBlockTest, TimingLinesAreWrittenAndReadBack) {
  struct Case {
    std::int32_t mode;
    std::int32_t reverse;
    const char* modeLine;
  };
  const Case cases[] = {
      {kRotoscopeLinear, 0, "\t\tLinear\r\n"},
      {kRotoscopeLooped, 1, "\t\tLooped 2 seconds\r\n"},
      {kRotoscopeBackAndForth, 0, "\t\tBackAndForth 2 seconds\r\n"},
  };
  for (const Case& c : cases) {
    RotoscopeTiming timing;
    SpanMake(Exactly(0), Exactly(8), &timing.span);
    timing.mode = c.mode;
    timing.reverseSense = c.reverse;
    // The linear line carries no length, so reading it back must give 1 without any help from the
    // text.
    timing.loopLength = c.mode == kRotoscopeLinear ? Exactly(1) : Exactly(2);
    timing.sourcePeriod = Exactly(1, 25);
    timing.samplePeriod = Exactly(1, 5);
    ScriptTextWriter writer;
    WriteRotoscopeTiming(writer, timing);
    const std::string expected = std::string("\t\tActive [second 0, second 8)\r\n") +
                                 (c.reverse != 0 ? "\t\tReverseSense\r\n" : "\t\tNormalSense\r\n") + c.modeLine +
                                 "\t\tSourcePeriod 1 / 25 seconds\r\n\t\tSamplePeriod 1 / 5 seconds\r\n";
    EXPECT_EQ(writer.Text(), expected);
    RotoscopeTiming back;
    ApplyRotoscopeTiming(ReadLines(writer.Text()), 7, false, &back);
    EXPECT_EQ(back.mode, timing.mode);
    EXPECT_EQ(back.reverseSense, timing.reverseSense);
    EXPECT_TRUE(Same(back.loopLength, timing.loopLength));
    EXPECT_TRUE(Same(back.sourcePeriod, timing.sourcePeriod));
    EXPECT_TRUE(Same(back.samplePeriod, timing.samplePeriod));
    TimePoint start{}, end{};
    ASSERT_EQ(SpanBounds(&back.span, &start, &end), 0);
    EXPECT_TRUE(Same(start, Exactly(0)));
    EXPECT_TRUE(Same(end, Exactly(8)));
  }
}

TEST(RotoscopeBlockTest, FrameLinesReplaceTheSpanAndOldSequencesSampleEachFrame) {
  RotoscopeTimingRecord record = ReadLines("Active [second 0, second 8)\nStartFrame 1\nStopFrame 25\nSourcePeriod 1 / 25 seconds\n");
  RotoscopeTiming timing;
  ApplyRotoscopeTiming(record, 6, true, &timing);
  TimePoint start{}, end{}, first{}, after{};
  ASSERT_EQ(SpanBounds(&timing.span, &start, &end), 0);
  TimeFromFrame(Exactly(1), &first);
  // The stop frame is included in the span, which therefore ends where frame 26 begins, not where
  // frame 25 does.
  TimeFromFrame(Exactly(26), &after);
  EXPECT_TRUE(Same(start, first));
  EXPECT_TRUE(Same(end, after));
  TimeDuration frame{};
  DurationFromFrames(Exactly(1), &frame);
  // The record has no sample period. Version 6 fills in one frame for it, while version 7, applied
  // to the same record below, leaves 0.
  EXPECT_TRUE(Same(timing.samplePeriod, frame));
  EXPECT_EQ(timing.mode, kRotoscopeLinear);

  RotoscopeTiming current;
  ApplyRotoscopeTiming(record, 7, true, &current);
  EXPECT_EQ(current.samplePeriod.numerator, 0);

  RotoscopeTimingRecord unread;
  // A known keyword with an unreadable number gives -1, and a keyword that is not about timing
  // gives 0. The number passed is the length of the keyword, 10 for StartFrame.
  EXPECT_EQ(ReadRotoscopeTimingLine("STARTFRAME", "StartFrame first", 10, &unread), -1);
  EXPECT_EQ(ReadRotoscopeTimingLine("STOPFRAME", "StopFrame 1e23", 9, &unread), -1);
  EXPECT_EQ(ReadRotoscopeTimingLine("AVIFILE", "AviFile \"a.avi\"", 7, &unread), 0);
}

TEST(RotoscopeBlockTest, AnEmptySpanMapsNoFrame) {
  RotoscopeTiming timing;
  // A usable source period is set, so the answer 0 rests on the span, which is left as
  // constructed.
  timing.sourcePeriod = Exactly(1, 25);
  Rational position{};
  EXPECT_EQ(RotoscopeMapTime(&timing, Exactly(1), &position), 0);
}

}  // namespace
