// The timing lines of an animated-picture source in the "#ROTOSCOPING" block
// of a script: written from a source's timing, read into a record that the
// source takes once its block has ended; and the source kinds.
#pragma once

#include <cstdint>

#include "animation/rotoscope_timing.h"
#include "animation/script_text.h"

// Filled while one IMAGE block is read; every field zero at the start.
struct RotoscopeTimingRecord {
  std::int32_t mode = 0;  // 0 Linear, 1 Looped, 2 BackAndForth
  TimeSpan span{};
  std::int32_t sense = 0;
  TimeDuration loopLength{};
  TimeDuration sourcePeriod{};
  TimeDuration samplePeriod{};
  bool sampleGiven = false;
  bool startGiven = false;
  bool stopGiven = false;
  TimePoint start{};
  TimePoint end{};
};

// The Active, sense, mode and period lines, each after two tabs.
void WriteRotoscopeTiming(ScriptTextWriter& writer, const RotoscopeTiming& timing);

// 1 when the keyword is a timing keyword and was taken, 0 when it is none,
// -1 when a frame line's number cannot be read (the block then has no source).
int ReadRotoscopeTimingLine(const char* keyword, const char* line, int rest, RotoscopeTimingRecord* record);

// What the source takes once its block has ended: older files' sequences
// without a sample period sample each frame, start and stop frames replace
// the Active span, and the record's mode 0..2 becomes mode 1..3.
void ApplyRotoscopeTiming(const RotoscopeTimingRecord& record, int version, bool pictureSequence, RotoscopeTiming* timing);

inline constexpr std::int32_t kRotoscopeSequence = 1;
inline constexpr std::int32_t kRotoscopeAviFile = 3;
inline constexpr std::int32_t kRotoscopeRemote = 5;
