/*
 * Carries a rotoscope's timing to and from script lines. Reading takes two stages:
 * ReadRotoscopeTimingLine gathers one keyword line at a time into a record, and
 * ApplyRotoscopeTiming settles the result once the lines are in, since frame limits and the
 * version can override single values.
 */
#include "animation/rotoscope_block.h"

#include <cstring>
#include <string>

namespace {

bool Is(const char* keyword, const char* name) { return ScriptKeywordIs(keyword, name) != 0; }

std::string DurationText(TimeDuration d) {
  char text[kDurationTextSize] = {};
  char* end = text;
  DurationFormat(d, text, &end);
  return std::string(text, end);
}

// The rest of the line without its line end, for the time parsers.
std::string Rest(const char* line, int rest) {
  std::string text = line + rest;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

int FrameTime(const char* line, int rest, int add, TimePoint* t) {
  float v = 0.0f;
  // A frame number beyond 32 bits cannot be read either.
  if (ReadScriptNumbers(line, rest, &v, 1) != 1 || !(v > -2147483520.0f && v < 2147483520.0f)) return -1;
  Rational frame{};
  RationalFromInt(static_cast<std::int32_t>(v) + add, &frame);
  TimeFromFrame(frame, t);
  return 1;
}

}  // namespace

void WriteRotoscopeTiming(ScriptTextWriter& writer, const RotoscopeTiming& timing) {
  char span[kSpanTextSize] = {};
  char* end = span;
  SpanFormat(&timing.span, span, &end);
  writer.Line("\t\tActive " + std::string(span, end));
  writer.Line(timing.reverseSense != 0 ? "\t\tReverseSense" : "\t\tNormalSense");
  if (timing.mode == kRotoscopeLinear) writer.Line("\t\tLinear");
  if (timing.mode == kRotoscopeLooped) writer.Line("\t\tLooped " + DurationText(timing.loopLength));
  if (timing.mode == kRotoscopeBackAndForth) writer.Line("\t\tBackAndForth " + DurationText(timing.loopLength));
  writer.Line("\t\tSourcePeriod " + DurationText(timing.sourcePeriod));
  writer.Line("\t\tSamplePeriod " + DurationText(timing.samplePeriod));
}

// Returns 1 for a keyword handled here, 0 for one that is not, and -1 for an unreadable frame
// number.
int ReadRotoscopeTimingLine(const char* keyword, const char* line, int rest, RotoscopeTimingRecord* record) {
  if (keyword == nullptr || line == nullptr || record == nullptr) return 0;
  // An offset outside the line becomes its end, so the text is empty and nothing is read past the
  // terminator.
  if (rest < 0 || rest > static_cast<int>(std::strlen(line))) rest = static_cast<int>(std::strlen(line));
  const std::string text = Rest(line, rest);
  if (Is(keyword, "STARTFRAME") || Is(keyword, "FIRSTFRAME")) {
    record->startGiven = true;
    return FrameTime(line, rest, 0, &record->start);
  }
  if (Is(keyword, "STOPFRAME") || Is(keyword, "LASTFRAME")) {
    record->stopGiven = true;
    // The last frame is included: with STARTFRAME 1 and STOPFRAME 10 the span ends at frame 11.
    return FrameTime(line, rest, 1, &record->end);
  }
  if (Is(keyword, "ACTIVE")) {
    SpanParse(text.c_str(), &record->span, nullptr);
  } else if (Is(keyword, "NORMALSENSE")) {
    record->sense = 0;
  } else if (Is(keyword, "REVERSESENSE")) {
    record->sense = 1;
  } else if (Is(keyword, "LINEAR")) {
    record->mode = 0;
    // LINEAR has no length of its own, so 1 replaces what an earlier LOOPED line may have left.
    RationalFromInt(1, &record->loopLength);
  } else if (Is(keyword, "LOOPED") || Is(keyword, "BACKANDFORTH")) {
    record->mode = Is(keyword, "LOOPED") ? 1 : 2;
    DurationParse(text.c_str(), &record->loopLength, nullptr);
  } else if (Is(keyword, "SOURCEPERIOD")) {
    DurationParse(text.c_str(), &record->sourcePeriod, nullptr);
  } else if (Is(keyword, "SAMPLEPERIOD")) {
    DurationParse(text.c_str(), &record->samplePeriod, nullptr);
    record->sampleGiven = true;
  } else {
    return 0;
  }
  return 1;
}

void ApplyRotoscopeTiming(const RotoscopeTimingRecord& record, int version, bool pictureSequence, RotoscopeTiming* timing) {
  if (timing == nullptr) return;
  TimeDuration sample = record.samplePeriod;
  // Picture sequences from scripts before version 7 that give no sample period get one frame.
  if (version < 7 && !record.sampleGiven && pictureSequence) {
    Rational one{};
    RationalFromInt(1, &one);
    DurationFromFrames(one, &sample);
  }
  TimeSpan span = record.span;
  // A full pair of frame limits beats ACTIVE, whatever the order of the lines; one limit alone
  // changes nothing.
  if (record.startGiven && record.stopGiven) SpanMake(record.start, record.end, &span);
  // The record counts modes from 0 and the timing from 1, so a looped 1 becomes 2. Outside 0 to 2
  // the timing keeps its mode.
  if (record.mode >= 0 && record.mode <= 2) timing->mode = record.mode + 1;
  timing->span = span;
  timing->reverseSense = record.sense;
  timing->loopLength = record.loopLength;
  timing->sourcePeriod = record.sourcePeriod;
  timing->samplePeriod = sample;
}
