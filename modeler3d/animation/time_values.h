// Scene time: durations and time points in exact seconds, and spans of them,
// with conversions to frame and field numbers at the project frame rate and
// their texts in the script file. Every operation answers 0, or 1 when a
// rational operation it calls fails.
#pragma once

#include <cstdint>

#include "animation/rational.h"

typedef Rational TimeDuration;  // seconds
typedef Rational TimePoint;     // seconds after the instant scene frame 1 is shown
typedef RationalInterval TimeSpan;  // start included, end excluded

// Buffer sizes, terminating zero included.
inline constexpr int kDurationTextSize = kRationalTextMax + 9;
inline constexpr int kTimeTextSize = kRationalTextMax + 8;
inline constexpr int kSpanTextSize = 2 * kTimeTextSize + 2;

extern "C" {

int FieldsPerFrame();

int DurationFromFrames(Rational frames, TimeDuration* d);
int DurationToFrames(TimeDuration d, Rational* frames);
int DurationFromFields(Rational fields, TimeDuration* d);
int DurationToFields(TimeDuration d, Rational* fields);
int DurationScale(TimeDuration* d, Rational factor);
int DurationFormat(TimeDuration d, char* buffer, char** end);
int DurationParse(const char* text, TimeDuration* d, const char** end);

int TimeDifference(TimePoint earlier, TimePoint later, TimeDuration* d);
int TimeAdvance(TimePoint t, TimeDuration d, TimePoint* result);
int TimeFromDuration(TimeDuration d, TimePoint* t);
int TimeToDuration(TimePoint t, TimeDuration* d);
int TimeFromFrame(Rational frame, TimePoint* t);
int TimeToFrame(TimePoint t, Rational* frame);
int TimeFromField(Rational field, TimePoint* t);
int TimeToField(TimePoint t, Rational* field);
int TimeFormat(TimePoint t, char* buffer, char** end);
int TimeParse(const char* text, TimePoint* t, const char** end);
int TimeCopy(TimePoint source, TimePoint* copy);

int SpanMake(TimePoint start, TimePoint end, TimeSpan* span);
int SpanFromStartAndDuration(TimePoint start, TimeDuration d, TimeSpan* span);
int SpanBounds(const TimeSpan* span, TimePoint* start, TimePoint* end);
int SpanStartAndDuration(const TimeSpan* span, TimePoint* start, TimeDuration* d);
int SpanScale(TimeSpan* span, Rational factor);
int SpanFormat(const TimeSpan* span, char* buffer, char** end);
int SpanParse(const char* text, TimeSpan* span, const char** end);

}  // extern "C"
