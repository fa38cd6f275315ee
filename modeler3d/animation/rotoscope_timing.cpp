/*
 * Maps scene times to source positions in exact fractions and stretches a timing when the scene's
 * length changes. RotoscopeMapTime holds the time inside the span, measures it from the start or
 * the end, snaps it to the sampling step, folds it by the mode and divides by the source period.
 * RotoscopeRescaleTiming scales span and periods alike, so the same frames fall on the matching
 * times.
 */
#include "animation/rotoscope_timing.h"

namespace {

bool IsZero(Rational x) {
  int zero = 0;
  RationalIsZero(x, &zero);
  return zero != 0;
}

bool Less(Rational x, Rational y) {
  int less = 0;
  RationalLess(x, y, &less);
  return less != 0;
}

// x - floor(x / period) x period; an undefined step leaves x as it was.
Rational Remainder(Rational x, Rational period) {
  Rational quotient{};
  if (RationalDivide(x, period, &quotient) != kRationalOk) return x;
  RationalFloorInPlace(&quotient);
  RationalMultiplyInPlace(&quotient, period);
  Rational rest = x;
  RationalSubtractInPlace(&rest, quotient);
  return rest;
}

}  // namespace

int RotoscopeMapTime(const RotoscopeTiming* timing, TimePoint t, Rational* position) {
  if (timing == nullptr || position == nullptr || timing->active == 0) return 0;
  // A span without bounds maps no frame.
  if (IntervalIsEmpty(&timing->span) != 0) return 0;
  TimePoint start{}, end{};
  SpanBounds(&timing->span, &start, &end);
  const TimeDuration p = timing->samplePeriod;
  TimePoint r = t;
  if (Less(t, start)) {
    r = start;
  } else if (!Less(t, end)) {
    if (timing->reverseSense != 0 || IsZero(p)) {
      // The end itself lies outside the span, so one source period before it is held: 3.9 for an
      // end of 4 and a period of 1/10.
      RationalSubtract(end, timing->sourcePeriod, &r);
    } else {
      // The last sampling instant before the end.
      Rational steps{};
      RationalSubtract(end, start, &steps);
      RationalDivideInPlace(&steps, p);
      // Ceiling minus one, not floor, since an exact multiple would land on the end: span 0 to 4
      // with step 1/2 gives 8 - 1 = 7 steps, time 3.5.
      RationalCeilInPlace(&steps);
      Rational one{};
      RationalFromInt(1, &one);
      RationalSubtractInPlace(&steps, one);
      RationalMultiplyInPlace(&steps, p);
      RationalAdd(start, steps, &r);
    }
  }
  Rational d{};
  if (timing->reverseSense != 0) {
    RationalSubtract(end, r, &d);
  } else {
    RationalSubtract(r, start, &d);
  }
  if (!IsZero(p)) {
    RationalDivideInPlace(&d, p);
    RationalFloorInPlace(&d);
    RationalMultiplyInPlace(&d, p);
  }
  if (timing->mode == kRotoscopeLooped) {
    d = Remainder(d, timing->loopLength);
  } else if (timing->mode == kRotoscopeBackAndForth) {
    Rational two{};
    RationalFromInt(2, &two);
    Rational cycle{};
    RationalMultiply(timing->loopLength, two, &cycle);
    d = Remainder(d, cycle);
    // The second half of the cycle runs back: with a loop length of 2, d = 3 becomes 4 - 3 = 1.
    if (!Less(d, timing->loopLength)) RationalSubtract(cycle, d, &d);
  }
  RationalDivide(d, timing->sourcePeriod, position);
  return 1;
}

void RotoscopeRescaleTiming(RotoscopeTiming* timing, std::int32_t newSteps, std::int32_t oldSteps,
                            std::int32_t* rescalePending) {
  if (timing == nullptr || timing->active == 0) return;
  Rational factor{};
  if (RationalMake(newSteps, oldSteps, &factor) != kRationalOk) return;
  if (rescalePending != nullptr && *rescalePending != 0) {
    Rational two{};
    RationalFromInt(2, &two);
    RationalMultiplyInPlace(&factor, two);
    *rescalePending = 0;
  }
  TimePoint start{}, end{};
  const bool bounded = SpanBounds(&timing->span, &start, &end) == 0;
  Rational* const periods[3] = {&timing->loopLength, &timing->sourcePeriod, &timing->samplePeriod};
  // All products are tested before any value changes; if one would overflow, all are coarsened
  // together and then scaled.
  bool overflows = bounded && (RationalProductOverflows(start, factor) != 0 || RationalProductOverflows(end, factor) != 0);
  for (Rational* value : periods) overflows = overflows || RationalProductOverflows(*value, factor) != 0;
  if (overflows) {
    if (bounded) {
      RationalCoarsen(&start);
      RationalCoarsen(&end);
      SpanMake(start, end, &timing->span);
    }
    for (Rational* value : periods) RationalCoarsen(value);
  }
  SpanScale(&timing->span, factor);
  for (Rational* value : periods) RationalMultiplyInPlace(value, factor);
}
