#include "animation/rotoscope_block.h"

#include <cstring>
#include <string>

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Is(const char* keyword, const char* name) {
  for (; *keyword != '\0' && *name != '\0'; ++keyword, ++name)
    if (Upper(*keyword) != *name) return false;
  return *keyword == *name;
}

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

int ReadRotoscopeTimingLine(const char* keyword, const char* line, int rest, RotoscopeTimingRecord* record) {
  if (keyword == nullptr || line == nullptr || record == nullptr) return 0;
  if (rest < 0 || rest > static_cast<int>(std::strlen(line))) rest = static_cast<int>(std::strlen(line));
  const std::string text = Rest(line, rest);
  if (Is(keyword, "STARTFRAME") || Is(keyword, "FIRSTFRAME")) {
    record->startGiven = true;
    return FrameTime(line, rest, 0, &record->start);
  }
  if (Is(keyword, "STOPFRAME") || Is(keyword, "LASTFRAME")) {
    record->stopGiven = true;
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
  if (version < 7 && !record.sampleGiven && pictureSequence) {
    Rational one{};
    RationalFromInt(1, &one);
    DurationFromFrames(one, &sample);
  }
  TimeSpan span = record.span;
  if (record.startGiven && record.stopGiven) SpanMake(record.start, record.end, &span);
  if (record.mode >= 0 && record.mode <= 2) timing->mode = record.mode + 1;
  timing->span = span;
  timing->reverseSense = record.sense;
  timing->loopLength = record.loopLength;
  timing->sourcePeriod = record.sourcePeriod;
  timing->samplePeriod = sample;
}

namespace {

// The text after the keyword from behind its first double quote up to its
// last one (or the line end).
std::string MovieName(const char* line, int rest) {
  std::string text = Rest(line, rest);
  std::size_t open = text.find('"');
  if (open == std::string::npos) {
    std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
  }
  std::size_t close = text.rfind('"');
  return close > open ? text.substr(open + 1, close - open - 1) : text.substr(open + 1);
}

void ReadSourceKeyword(const char* keyword, const char* line, int rest, RotoscopeBlock* block) {
  if (block->kind == kRotoscopeSequence) {
    if (Is(keyword, "FILESTEP")) {
      float step = 0.0f;
      if (ReadScriptNumbers(line, rest, &step, 1) == 1 && step > -2147483520.0f && step < 2147483520.0f)
        block->fileStep = static_cast<std::int32_t>(step);
    } else if (Is(keyword, "FILENAME") || Is(keyword, "FILELOCATION")) {
      char value[kTopLineSize];
      int position = rest;
      if (ReadQuotedValue(line, &position, value, sizeof value) != 0) block->file = value;
    }
  } else if (block->kind == kRotoscopeAviFile && Is(keyword, "AVIFILE")) {
    block->file = MovieName(line, rest);
  }
}

}  // namespace

int ReadRotoscopeBlockText(ScriptLineSource& source, RotoscopeBlock* block) {
  if (block == nullptr) return 0;
  *block = RotoscopeBlock{};
  char line[kShortLineSize];
  char keyword[kShortLineSize];
  while (source.Next(line, sizeof line)) {
    if (line[0] == '\n' || line[0] == '#') continue;
    int rest = 0;
    if (ReadScriptWord(line, &rest, keyword, sizeof keyword) == 0) continue;
    if (Is(keyword, "ENDIMAGE") || Is(keyword, "ENDBUFF")) break;
    int timing = ReadRotoscopeTimingLine(keyword, line, rest, &block->timing);
    if (timing < 0) return 0;
    if (timing > 0) continue;
    if (block->kind == 0) {
      if (Is(keyword, "FILESTEP") || Is(keyword, "FILENAME") || Is(keyword, "FILELOCATION")) {
        block->kind = kRotoscopeSequence;
      } else if (Is(keyword, "DVISION") || Is(keyword, "REMOTE")) {
        block->kind = kRotoscopeRemote;
      } else if (Is(keyword, "AVIFILE")) {
        block->kind = kRotoscopeAviFile;
      } else {
        continue;
      }
    }
    ReadSourceKeyword(keyword, line, rest, block);
  }
  return block->kind != 0 ? 1 : 0;
}

void WriteRotoscopeImage(ScriptTextWriter& writer, int pictureIndex, const RotoscopeTiming& timing,
                         const RotoscopeBlock& source) {
  writer.Line();
  writer.Format("\tIMAGE  %d", pictureIndex);
  if (timing.active != 0) {
    WriteRotoscopeTiming(writer, timing);
    if (source.kind == kRotoscopeSequence) {
      writer.Format("\t\tFilename \"%s\"", source.file.c_str());
      writer.Format("\t\tFileStep %ld", static_cast<long>(source.fileStep));
    } else if (source.kind == kRotoscopeAviFile) {
      writer.Format("\t\tAviFile \"%s\"", source.file.c_str());
    } else if (source.kind == kRotoscopeRemote) {
      writer.Line("\t\tRemote");
    }
  }
  writer.Line("\tENDIMAGE");
}
