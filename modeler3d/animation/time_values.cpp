/*
 * Converts between exact rational seconds and frame or field numbers, and reads and writes the
 * text forms of durations, time points and spans. Durations are scaled by the rate alone, while
 * time points go through TimeFromCount and TimeToCount, which also shift by one so that frame 1
 * falls at zero seconds. The rate is fetched anew for each conversion, so a stored value keeps its
 * seconds and changes its frame number when the project rate changes. The parsers work on locals
 * and write their outputs only on success.
 */
#include "animation/time_values.h"

#include <cstring>

#include "animation/frame_rate.h"

namespace {

constexpr Rational kOrigin{0, 1};
constexpr Rational kOne{1, 1};

// Puts zero in the output before answering 1, so a failed conversion leaves a defined value there.
int Fail(Rational* out) {
  *out = kOrigin;
  return 1;
}

// The frame rate, or twice it for fields, as a rational.
int Rate(int fieldsPerFrame, Rational* rate) {
  // The product over 1 is the rational: 24 frames per second gives 24/1 for frames and 48/1 for
  // fields.
  return RationalMake(GetFramesPerSecond() * fieldsPerFrame, 1, rate) != kRationalOk ? 1 : 0;
}

// A count turned into seconds without the shift by one: 36 frames at 24 per second give 3/2
// seconds.
int DivideByRate(Rational n, int fieldsPerFrame, Rational* out) {
  Rational rate;
  if (Rate(fieldsPerFrame, &rate) != 0 || RationalDivide(n, rate, out) != kRationalOk) return Fail(out);
  return 0;
}

int MultiplyByRate(Rational d, int fieldsPerFrame, Rational* out) {
  Rational rate;
  if (Rate(fieldsPerFrame, &rate) != 0 || RationalMultiply(d, rate, out) != kRationalOk) return Fail(out);
  return 0;
}

// t = 0 + (n - 1) / rate
int TimeFromCount(Rational n, int fieldsPerFrame, TimePoint* t) {
  Rational steps;
  Rational d;
  // One is taken off before the division. At 24 frames per second frame 25 is 24 steps, so 1
  // second; field 3 is 2 steps of 1/48, the same 1/24 second as frame 2.
  if (RationalSubtract(n, kOne, &steps) != kRationalOk || DivideByRate(steps, fieldsPerFrame, &d) != 0 ||
      RationalAdd(kOrigin, d, t) != kRationalOk) {
    return Fail(t);
  }
  return 0;
}

// n = (t - 0) x rate + 1
int TimeToCount(TimePoint t, int fieldsPerFrame, Rational* n) {
  Rational d;
  Rational steps;
  // Undoes TimeFromCount in reverse order, so the one is added after the scaling: 1/2 second at 24
  // frames per second is 12 steps, frame 13. Nothing is rounded, so 1/48 second gives frame 3/2.
  if (RationalSubtract(t, kOrigin, &d) != kRationalOk || MultiplyByRate(d, fieldsPerFrame, &steps) != 0 ||
      RationalAdd(steps, kOne, n) != kRationalOk) {
    return Fail(n);
  }
  return 0;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

bool MatchKeyword(const char* p, const char* keyword) {
  // The keyword must be given in capitals, since only the text is folded. A text that ends early
  // differs at its terminating zero, so nothing past it is read. This tests a prefix: whatever
  // follows the keyword is left to the caller.
  for (; *keyword != '\0'; ++p, ++keyword) {
    char c = *p;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != *keyword) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int FieldsPerFrame() { return 2; }

int DurationFromFrames(Rational frames, TimeDuration* d) { return DivideByRate(frames, 1, d); }
int DurationToFrames(TimeDuration d, Rational* frames) { return MultiplyByRate(d, 1, frames); }
int DurationFromFields(Rational fields, TimeDuration* d) { return DivideByRate(fields, FieldsPerFrame(), d); }
int DurationToFields(TimeDuration d, Rational* fields) { return MultiplyByRate(d, FieldsPerFrame(), fields); }

int DurationScale(TimeDuration* d, Rational factor) {
  return RationalMultiplyInPlace(d, factor) != kRationalOk ? 1 : 0;
}

int DurationFormat(TimeDuration d, char* buffer, char** end) {
  char* p;
  RationalFormat(d, buffer, &p);
  // Nine bytes are eight characters and the terminating zero. The end pointer is set on that zero,
  // so a caller can append over it.
  std::memcpy(p, " seconds", 9);
  if (end != nullptr) *end = p + 8;
  return 0;
}

int DurationParse(const char* text, TimeDuration* d, const char** end) {
  Rational v;
  const char* p;
  if (RationalParse(text, &v, &p) != kRationalOk) return 1;
  p = SkipSpace(p);
  // DivideByRate zeroes its output when it fails; giving it this local keeps the caller's duration
  // unchanged.
  Rational result;
  // The unit is required and in the plural. At 24 frames per second "36 frames" gives 3/2 and "36
  // fields" gives 3/4, while "1 frame" matches none of the three and is refused.
  if (MatchKeyword(p, "SECONDS")) {
    result = v;
    p += 7;
  } else if (MatchKeyword(p, "FRAMES")) {
    if (DivideByRate(v, 1, &result) != 0) return 1;
    p += 6;
  } else if (MatchKeyword(p, "FIELDS")) {
    if (DivideByRate(v, FieldsPerFrame(), &result) != 0) return 1;
    p += 6;
  } else {
    return 1;
  }
  *d = result;
  if (end != nullptr) *end = p;
  return 0;
}

int TimeDifference(TimePoint earlier, TimePoint later, TimeDuration* d) {
  return RationalSubtract(later, earlier, d) != kRationalOk ? 1 : 0;
}

int TimeAdvance(TimePoint t, TimeDuration d, TimePoint* result) {
  return RationalAdd(t, d, result) != kRationalOk ? 1 : 0;
}

int TimeFromDuration(TimeDuration d, TimePoint* t) { return RationalAdd(kOrigin, d, t) != kRationalOk ? 1 : 0; }
int TimeToDuration(TimePoint t, TimeDuration* d) { return RationalSubtract(t, kOrigin, d) != kRationalOk ? 1 : 0; }
int TimeFromFrame(Rational frame, TimePoint* t) { return TimeFromCount(frame, 1, t); }
int TimeToFrame(TimePoint t, Rational* frame) { return TimeToCount(t, 1, frame); }
int TimeFromField(Rational field, TimePoint* t) { return TimeFromCount(field, FieldsPerFrame(), t); }
int TimeToField(TimePoint t, Rational* field) { return TimeToCount(t, FieldsPerFrame(), field); }

int TimeFormat(TimePoint t, char* buffer, char** end) {
  Rational seconds;
  if (RationalSubtract(t, kOrigin, &seconds) != kRationalOk) return 1;
  // These seven bytes carry no terminating zero; the number is written directly behind them.
  std::memcpy(buffer, "second ", 7);
  RationalFormat(seconds, buffer + 7, end);
  return 0;
}

int TimeParse(const char* text, TimePoint* t, const char** end) {
  // The unit stands before the number here, the reverse of a duration, and is singular: "frame 25"
  // is 1 second at 24 frames per second.
  const char* p = SkipSpace(text);
  int unit;  // 0 seconds, 1 frames, 2 fields
  if (MatchKeyword(p, "SECOND")) {
    unit = 0;
    p += 6;
  } else if (MatchKeyword(p, "FRAME")) {
    unit = 1;
    p += 5;
  } else if (MatchKeyword(p, "FIELD")) {
    unit = 2;
    p += 5;
  } else {
    return 1;
  }
  Rational r;
  const char* after;
  if (RationalParse(p, &r, &after) != kRationalOk) return 1;
  TimePoint result;
  if (unit == 0) {
    if (RationalAdd(kOrigin, r, &result) != kRationalOk) return 1;
  } else if (TimeFromCount(r, unit == 1 ? 1 : FieldsPerFrame(), &result) != 0) {
    return 1;
  }
  *t = result;
  if (end != nullptr) *end = after;
  return 0;
}

int TimeCopy(TimePoint source, TimePoint* copy) {
  *copy = source;
  return 0;
}

int SpanMake(TimePoint start, TimePoint end, TimeSpan* span) {
  // The 1 and the 0 mark the start as included and the end as excluded, so two spans that meet at
  // one time do not share it.
  return IntervalMake(start, 1, end, 0, span) != kRationalOk ? 1 : 0;
}

int SpanFromStartAndDuration(TimePoint start, TimeDuration d, TimeSpan* span) {
  TimePoint end;
  if (RationalAdd(start, d, &end) != kRationalOk) {
    *span = {kOrigin, kOrigin, 0};
    return 1;
  }
  return SpanMake(start, end, span);
}

int SpanBounds(const TimeSpan* span, TimePoint* start, TimePoint* end) {
  // The start is written before the upper bound is asked for, so it may have changed even when
  // this answers 1.
  if (IntervalLower(span, start) != kRationalOk || IntervalUpper(span, end) != kRationalOk) return 1;
  return 0;
}

int SpanStartAndDuration(const TimeSpan* span, TimePoint* start, TimeDuration* d) {
  TimePoint end;
  if (SpanBounds(span, start, &end) != 0) return 1;
  return TimeDifference(*start, end, d);
}

int SpanScale(TimeSpan* span, Rational factor) { return IntervalScaleInPlace(span, factor) != kRationalOk ? 1 : 0; }

int SpanFormat(const TimeSpan* span, char* buffer, char** end) {
  TimePoint start;
  TimePoint finish;
  if (SpanBounds(span, &start, &finish) != 0) return 1;
  char work[kSpanTextSize];
  char* p = work;
  *p++ = '[';
  if (TimeFormat(start, p, &p) != 0) return 1;
  *p++ = ',';
  *p++ = ' ';
  if (TimeFormat(finish, p, &p) != 0) return 1;
  *p++ = ')';
  *p = '\0';
  // Copied out, with its zero, once both ends are formatted, so a failed call leaves the caller's
  // buffer as it was.
  std::memcpy(buffer, work, static_cast<std::size_t>(p - work) + 1);
  if (end != nullptr) *end = buffer + (p - work);
  return 0;
}

// Each end goes through TimeParse on its own, so the units may differ, as in "[frame 1, second
// 2)".
int SpanParse(const char* text, TimeSpan* span, const char** end) {
  const char* p = SkipSpace(text);
  if (*p != '[') return 1;
  TimePoint start;
  TimePoint finish;
  if (TimeParse(p + 1, &start, &p) != 0) return 1;
  p = SkipSpace(p);
  if (*p != ',') return 1;
  if (TimeParse(p + 1, &finish, &p) != 0) return 1;
  p = SkipSpace(p);
  if (*p != ')') return 1;
  TimeSpan result;
  if (SpanMake(start, finish, &result) != 0) return 1;
  *span = result;
  // p is still on the closing parenthesis, so the caller resumes one character later.
  if (end != nullptr) *end = p + 1;
  return 0;
}

}  // extern "C"
