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
  TimeFromFrame(Exactly(26), &after);
  EXPECT_TRUE(Same(start, first));
  EXPECT_TRUE(Same(end, after));
  TimeDuration frame{};
  DurationFromFrames(Exactly(1), &frame);
  EXPECT_TRUE(Same(timing.samplePeriod, frame));
  EXPECT_EQ(timing.mode, kRotoscopeLinear);

  RotoscopeTiming current;
  ApplyRotoscopeTiming(record, 7, true, &current);
  EXPECT_EQ(current.samplePeriod.numerator, 0);

  RotoscopeTimingRecord unread;
  EXPECT_EQ(ReadRotoscopeTimingLine("STARTFRAME", "StartFrame first", 10, &unread), -1);
  EXPECT_EQ(ReadRotoscopeTimingLine("STOPFRAME", "StopFrame 1e23", 9, &unread), -1);
  EXPECT_EQ(ReadRotoscopeTimingLine("AVIFILE", "AviFile \"a.avi\"", 7, &unread), 0);
}

TEST(RotoscopeBlockTest, AnEmptySpanMapsNoFrame) {
  RotoscopeTiming timing;
  timing.sourcePeriod = Exactly(1, 25);
  Rational position{};
  EXPECT_EQ(RotoscopeMapTime(&timing, Exactly(1), &position), 0);
}

int ReadBlock(const std::string& text, RotoscopeBlock* block) {
  MemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
  ScriptLineSource source(stream);
  return ReadRotoscopeBlockText(source, block);
}

TEST(RotoscopeBlockTest, ImageBlocksAreWrittenAndReadBack) {
  struct Case {
    std::int32_t kind;
    const char* file;
    std::int32_t step;
    const char* fileLines;
  };
  const Case cases[] = {
      {kRotoscopeSequence, "C:\\PICTURES\\clip007.tga", 2, "\t\tFilename \"C:\\PICTURES\\clip007.tga\"\r\n\t\tFileStep 2\r\n"},
      {kRotoscopeAviFile, "C:\\MOVIES\\walk.avi", 1, "\t\tAviFile \"C:\\MOVIES\\walk.avi\"\r\n"},
      {kRotoscopeRemote, "", 1, "\t\tRemote\r\n"},
  };
  for (const Case& c : cases) {
    RotoscopeTiming timing;
    SpanMake(Exactly(0), Exactly(8), &timing.span);
    timing.sourcePeriod = Exactly(1, 25);
    timing.samplePeriod = Exactly(1, 25);
    RotoscopeBlock source;
    source.kind = c.kind;
    source.file = c.file;
    source.fileStep = c.step;
    ScriptTextWriter writer;
    WriteRotoscopeImage(writer, 3, timing, source);
    const std::string expected = std::string("\r\n\tIMAGE  3\r\n\t\tActive [second 0, second 8)\r\n\t\tNormalSense\r\n") +
                                 "\t\tLinear\r\n\t\tSourcePeriod 1 / 25 seconds\r\n\t\tSamplePeriod 1 / 25 seconds\r\n" +
                                 c.fileLines + "\tENDIMAGE\r\n";
    EXPECT_EQ(writer.Text(), expected);
    std::string body = writer.Text().substr(writer.Text().find("IMAGE  3\r\n") + 10);
    RotoscopeBlock back;
    ASSERT_EQ(ReadBlock(body, &back), 1) << c.file;
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.file, c.file);
    EXPECT_EQ(back.fileStep, c.step);
    EXPECT_EQ(back.timing.mode, 0);
  }
}

TEST(RotoscopeBlockTest, BlocksWithoutASourceFail) {
  struct Case {
    const char* text;
    int result;
    std::int32_t kind;
    const char* file;
  };
  const Case cases[] = {
      {"\tENDIMAGE\r\n", 0, 0, ""},
      {"TimeCode 1\nImageLocation 2\nENDBUFF\n", 0, 0, ""},
      {"AviFile \"a.avi\"\nStartFrame x\nENDIMAGE\n", 0, kRotoscopeAviFile, "a.avi"},
      {"UseFields\nAVIFILE \"with \"quotes\" inside.avi\"\r\n", 1, kRotoscopeAviFile, "with \"quotes\" inside.avi"},
      {"FileStep 3\nFilename \"open.tga\nENDIMAGE\n", 1, kRotoscopeSequence, "open.tga"},
      {"DVision\nFilename \"x.tga\"\n", 1, kRotoscopeRemote, ""},
  };
  for (const Case& c : cases) {
    RotoscopeBlock block;
    EXPECT_EQ(ReadBlock(c.text, &block), c.result) << c.text;
    EXPECT_EQ(block.kind, c.kind) << c.text;
    EXPECT_EQ(block.file, c.file) << c.text;
  }
}

}  // namespace
