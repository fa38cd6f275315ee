// Exact rational numbers (32-bit numerator over a 32-bit denominator, with
// plus and minus infinity) and intervals of them: the time base of clips and
// animated pictures. Every operation answers a status code and writes its
// result through an out-parameter; nothing allocates or keeps state.
#pragma once

#include <cstdint>

struct Rational {
  std::int32_t numerator;    // +1 or -1 for an infinity
  std::int32_t denominator;  // > 0 when finite, 0 for an infinity
};
static_assert(sizeof(Rational) == 8);

struct RationalInterval {
  Rational lower;
  Rational upper;
  std::int32_t closure;  // bit 0: lower bound included; bit 1: upper bound included
};
static_assert(sizeof(RationalInterval) == 20);

// Status codes.
inline constexpr int kRationalOk = 0;
inline constexpr int kRationalOverflow = 1;   // result outside 32 bits; also "no bound" of an empty interval
inline constexpr int kRationalUndefined = 2;  // zero denominator, 0 x infinity, infinity - infinity, ...
inline constexpr int kRationalBadWord = -1;   // parse: "positive"/"negative" without "infinity"

// The longest text RationalFormat writes, without its terminating zero.
inline constexpr int kRationalTextMax = 24;

extern "C" {

int RationalMake(std::int32_t numerator, std::int32_t denominator, Rational* result);
int RationalFromInt(std::int32_t n, Rational* result);
int RationalSetPlusInfinity(Rational* result);
int RationalSetMinusInfinity(Rational* result);

int RationalAdd(Rational x, Rational y, Rational* result);
int RationalSubtract(Rational x, Rational y, Rational* result);
int RationalSubtractInPlace(Rational* x, Rational y);
int RationalMultiply(Rational x, Rational y, Rational* result);
int RationalMultiplyInPlace(Rational* x, Rational y);
int RationalDivide(Rational x, Rational y, Rational* result);
int RationalDivideInPlace(Rational* x, Rational y);

int RationalLess(Rational x, Rational y, int* answer);
int RationalGreater(Rational x, Rational y, int* answer);
int RationalEqual(Rational x, Rational y, int* answer);
int RationalIsZero(Rational x, int* answer);

int RationalCeil(Rational x, std::int32_t* answer);
int RationalFloor(Rational x, std::int32_t* answer);
int RationalCeilInPlace(Rational* x);
int RationalFloorInPlace(Rational* x);
int RationalGetParts(Rational x, std::int32_t* numerator, std::int32_t* denominator);

// Reads a value from text; end (optional) receives the position after it.
// The value and end are unchanged on failure.
int RationalParse(const char* text, Rational* value, const char** end);
// Writes the text form at the start of buffer (kRationalTextMax + 1 bytes);
// end (optional) receives the position of its terminating zero.
int RationalFormat(Rational x, char* buffer, char** end);

// Greatest common divisor of the magnitudes; gcd(-2147483648, 0) is
// 2147483648, hence the unsigned result.
std::uint32_t RationalGcd(std::int32_t a, std::int32_t b);
// 1 when the product of the numerators or of the denominators leaves the
// signed 32-bit range (either limit), else 0.
int RationalProductOverflows(Rational x, Rational y);
int RationalCoarsen(Rational* x);
int RationalCoarsenIfOverflow(Rational* x, Rational y);

int IntervalMake(Rational lower, int lowerIncluded, Rational upper, int upperIncluded, RationalInterval* result);
int IntervalLower(const RationalInterval* interval, Rational* bound);
int IntervalUpper(const RationalInterval* interval, Rational* bound);
int IntervalLength(const RationalInterval* interval, Rational* length);
int IntervalClosure(const RationalInterval* interval);
int IntervalScale(const RationalInterval* interval, Rational factor, RationalInterval* result);
int IntervalScaleInPlace(RationalInterval* interval, Rational factor);
int IntervalIsEmpty(const RationalInterval* interval);
int IntervalIsClosedPoint(const RationalInterval* interval);

}  // extern "C"
