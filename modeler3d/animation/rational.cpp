/*
 * Implements fraction arithmetic, comparison, rounding, text conversion and intervals of fractions
 * as C functions that answer a status code. Finite results of the arithmetic have a positive
 * denominator and lowest terms, which is what lets equality compare the two fields directly.
 * Infinities carry denominator 0 and are handled before any division by a denominator. The
 * arithmetic stores 0/1 first, so a failed call leaves zero in the result, while the in-place
 * forms work through a local and leave their operand as it was. The interval functions build on
 * the same operations and pass their status codes on.
 */
#include "animation/rational.h"

#include <bit>
#include <concepts>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

// Every intermediate is formed in 64 bits from 32-bit operands, so no
// product, sum or negation can overflow; a result is accepted only when it
// fits back into 32 bits.

namespace {

// The single form of zero, so that two zeros also agree field by field.
constexpr Rational kZero{0, 1};
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

bool Fits(std::int64_t v) { return v >= kMin32 && v <= kMax32; }
bool IsInfinite(Rational x) { return x.denominator == 0; }

// The negation is done in unsigned arithmetic, where wrap-around is defined. For -2147483648 it
// gives 2147483648, which a signed 32-bit integer could not hold.
std::uint64_t Magnitude(std::int64_t v) {
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Binary (Stein) greatest common divisor; gcd(a, 0) = a.
template <std::unsigned_integral U>
U Gcd(U a, U b) {
  // Zeros must leave before the shifts: countr_zero(0) is the full width of U, and shifting by
  // that much is undefined.
  if (a == 0) return b;
  if (b == 0) return a;
  // The twos shared by both are set aside and put back at the end. For 12 and 18 the shift is 1, a
  // becomes 3, b runs through 9, 6, 3 and 0, and 3 << 1 gives 6.
  const int shift = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  do {
    b >>= std::countr_zero(b);
    if (a > b) std::swap(a, b);
    // Both numbers are odd here, so their difference is even and the next pass strips at least one
    // bit from it; that guarantees progress.
    b -= a;
  } while (b != 0);
  return a << shift;
}

// Stores n/d, already in lowest terms with d > 0, when both fit.
int Store(std::int64_t n, std::int64_t d, Rational* result) {
  // On overflow the result is not touched; the callers have already put zero there.
  if (!Fits(n) || !Fits(d)) return kRationalOverflow;
  *result = {static_cast<std::int32_t>(n), static_cast<std::int32_t>(d)};
  return kRationalOk;
}

// Reduces n/d (d != 0) to normalised form and stores it when it fits.
int Normalise(std::int64_t n, std::int64_t d, Rational* result) {
  if (n == 0) {
    *result = kZero;
    return kRationalOk;
  }
  // The sign moves to the numerator: 6/-4 becomes -6/4 and then -3/2. For -2147483648/-1 the
  // quotient is 2147483648, which Store turns down as an overflow.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const std::int64_t g = static_cast<std::int64_t>(Gcd(Magnitude(n), Magnitude(d)));
  return Store(n / g, d / g, result);
}

// The sign is +1 for a sum and -1 for a difference, and multiplies only the second operand.
int AddOrSubtract(Rational x, Rational y, int sign, Rational* result) {
  *result = kZero;
  if (IsInfinite(x)) {
    // Infinities that cancel have no value: opposite signs in a sum, equal signs in a difference.
    // Otherwise the first infinity wins, whatever y is.
    if (IsInfinite(y) && (sign > 0 ? x.numerator != y.numerator : x.numerator == y.numerator)) {
      return kRationalUndefined;
    }
    *result = x;
    return kRationalOk;
  }
  if (IsInfinite(y)) {
    *result = {sign > 0 ? y.numerator : -y.numerator, 0};
    return kRationalOk;
  }
  const std::int64_t xd = x.denominator;
  const std::int64_t yd = y.denominator;
  const std::int64_t g = Gcd(static_cast<std::uint32_t>(xd), static_cast<std::uint32_t>(yd));
  // With coprime denominators the plain cross product is already in lowest terms, so no further
  // gcd is needed.
  if (g == 1) {
    return Store(x.numerator * yd + sign * (y.numerator * xd), xd * yd, result);
  }
  // Only factors of g can still cancel, so the second gcd is taken against g and not against the
  // whole denominator. For 1/6 + 1/10, g is 2, t is 5 + 3 = 8, g2 is 2, and the result is 4 / (3 *
  // 5) = 4/15.
  const std::int64_t t = x.numerator * (yd / g) + sign * (y.numerator * (xd / g));
  const std::int64_t g2 = static_cast<std::int64_t>(Gcd(Magnitude(t), static_cast<std::uint64_t>(g)));
  return Store(t / g2, (xd / g) * (yd / g2), result);
}

int CompareLess(Rational x, Rational y) {
  // Equal values leave first, so the infinity tests below need not consider two infinities of the
  // same sign. Finite values are compared by cross multiplication, which keeps the order because
  // denominators are positive.
  if (x.numerator == y.numerator && x.denominator == y.denominator) return 0;
  if (IsInfinite(y)) return y.numerator > 0;
  if (IsInfinite(x)) return x.numerator < 0;
  return std::int64_t{x.numerator} * y.denominator < std::int64_t{y.numerator} * x.denominator;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

// Tests a prefix without regard to ASCII case; word must be in lower case. A text that ends early
// stops the loop, since its terminating zero differs from any letter.
bool StartsWithWord(const char* p, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

// A decimal integer after optional white space and sign, clamped to 32 bits;
// no digits reads 0 and consumes nothing.
std::int32_t ReadInteger(const char* p, const char** end) {
  const char* q = SkipSpace(p);
  bool negative = false;
  if (*q == '+' || *q == '-') {
    negative = *q == '-';
    ++q;
  }
  if (*q < '0' || *q > '9') {
    *end = p;
    return 0;
  }
  std::int64_t v = 0;
  for (; *q >= '0' && *q <= '9'; ++q) {
    // Once v passes 2147483648 further digits are consumed but no longer added, so a long number
    // cannot overflow 64 bits. "99999999999" stops growing at 9999999999 and is clamped to
    // 2147483647.
    if (v <= kMax32 + 1) v = v * 10 + (*q - '0');
  }
  *end = q;
  if (negative) v = -v;
  if (v < kMin32) return static_cast<std::int32_t>(kMin32);
  if (v > kMax32) return static_cast<std::int32_t>(kMax32);
  return static_cast<std::int32_t>(v);
}

// round(v) as the callers of coarsening define it: add 0.5, truncate.
int RoundChecked(double v, std::int32_t* out) {
  const double r = v + 0.5;
  // Written as a negated range test so that a NaN is refused too. The open limits admit exactly
  // the values whose truncation fits 32 bits.
  if (!(r > -2147483649.0 && r < 2147483648.0)) return kRationalOverflow;
  *out = static_cast<std::int32_t>(r);
  return kRationalOk;
}

}  // namespace

extern "C" {

int RationalMake(std::int32_t numerator, std::int32_t denominator, Rational* result) {
  *result = kZero;
  if (denominator == 0) return kRationalUndefined;
  return Normalise(numerator, denominator, result);
}

int RationalFromInt(std::int32_t n, Rational* result) {
  *result = {n, 1};
  return kRationalOk;
}

int RationalSetPlusInfinity(Rational* result) {
  *result = {1, 0};
  return kRationalOk;
}

int RationalSetMinusInfinity(Rational* result) {
  *result = {-1, 0};
  return kRationalOk;
}

int RationalAdd(Rational x, Rational y, Rational* result) { return AddOrSubtract(x, y, 1, result); }

int RationalSubtract(Rational x, Rational y, Rational* result) { return AddOrSubtract(x, y, -1, result); }

// A separate result is needed because the subtraction writes zero before it can fail; x changes
// only on success.
int RationalSubtractInPlace(Rational* x, Rational y) {
  Rational r;
  const int status = RationalSubtract(*x, y, &r);
  if (status == kRationalOk) *x = r;
  return status;
}

int RationalMultiply(Rational x, Rational y, Rational* result) {
  *result = kZero;
  if (IsInfinite(x) || IsInfinite(y)) {
    // An infinity has numerator 1 or -1, so a zero numerator here means 0 times infinity.
    if (x.numerator == 0 || y.numerator == 0) return kRationalUndefined;
    *result = {(x.numerator < 0) == (y.numerator < 0) ? 1 : -1, 0};
    return kRationalOk;
  }
  // Cancelling crosswise before multiplying keeps the products small and leaves them in lowest
  // terms. For 2/3 * 3/4, g1 is 2 and g2 is 3, which gives 1/2 directly.
  const std::int64_t g1 = Gcd(static_cast<std::uint32_t>(Magnitude(x.numerator)), static_cast<std::uint32_t>(y.denominator));
  const std::int64_t g2 = Gcd(static_cast<std::uint32_t>(x.denominator), static_cast<std::uint32_t>(Magnitude(y.numerator)));
  const std::int64_t n = (x.numerator / g1) * (y.numerator / g2);
  const std::int64_t d = (x.denominator / g2) * (y.denominator / g1);
  if (n == 0) {
    *result = kZero;
    return kRationalOk;
  }
  return Store(n, d, result);
}

int RationalMultiplyInPlace(Rational* x, Rational y) {
  Rational r;
  const int status = RationalMultiply(*x, y, &r);
  if (status == kRationalOk) *x = r;
  return status;
}

int RationalDivide(Rational x, Rational y, Rational* result) {
  *result = kZero;
  // Division by zero is undefined even for an infinite x. A finite x over an infinity is the zero
  // already stored.
  if (y.numerator == 0) return kRationalUndefined;
  if (IsInfinite(y)) return IsInfinite(x) ? kRationalUndefined : kRationalOk;
  if (IsInfinite(x)) {
    *result = {(x.numerator < 0) == (y.numerator < 0) ? 1 : -1, 0};
    return kRationalOk;
  }
  std::int64_t yn = y.numerator;
  std::int64_t yd = y.denominator;
  // The divisor's numerator ends up in the denominator, so its sign is moved away first. For 1/2
  // over -3/4, yn is 3 and yd is -4, g2 is 2, and the result is -2/3.
  if (yn < 0) {
    yn = -yn;
    yd = -yd;
  }
  const std::int64_t g1 = static_cast<std::int64_t>(Gcd(Magnitude(x.numerator), static_cast<std::uint64_t>(yn)));
  const std::int64_t g2 = static_cast<std::int64_t>(Gcd(static_cast<std::uint64_t>(x.denominator), Magnitude(yd)));
  const std::int64_t n = (x.numerator / g1) * (yd / g2);
  const std::int64_t d = (yn / g1) * (x.denominator / g2);
  if (n == 0) return kRationalOk;
  return Store(n, d, result);
}

int RationalDivideInPlace(Rational* x, Rational y) {
  Rational r;
  const int status = RationalDivide(*x, y, &r);
  if (status == kRationalOk) *x = r;
  return status;
}

int RationalLess(Rational x, Rational y, int* answer) {
  *answer = CompareLess(x, y);
  return kRationalOk;
}

int RationalGreater(Rational x, Rational y, int* answer) {
  *answer = CompareLess(y, x);
  return kRationalOk;
}

int RationalEqual(Rational x, Rational y, int* answer) {
  *answer = x.numerator == y.numerator && x.denominator == y.denominator;
  return kRationalOk;
}

int RationalIsZero(Rational x, int* answer) {
  *answer = x.numerator == 0;
  return kRationalOk;
}

int RationalCeil(Rational x, std::int32_t* answer) {
  if (IsInfinite(x)) return kRationalUndefined;
  // Integer division truncates toward zero, so only a positive fraction needs the step up: 7/2
  // gives 3 and then 4, -7/2 stays at -3. The step cannot overflow, because a fraction has a
  // denominator of at least 2.
  const std::int32_t q = x.numerator / x.denominator;
  *answer = std::int64_t{q} * x.denominator < x.numerator ? q + 1 : q;
  return kRationalOk;
}

int RationalFloor(Rational x, std::int32_t* answer) {
  if (IsInfinite(x)) return kRationalUndefined;
  // The mirror case of RationalCeil: -7/2 truncates to -3 and steps down to -4, while 7/2 stays at
  // 3.
  const std::int32_t q = x.numerator / x.denominator;
  *answer = std::int64_t{q} * x.denominator > x.numerator ? q - 1 : q;
  return kRationalOk;
}

int RationalCeilInPlace(Rational* x) {
  std::int32_t v;
  const int status = RationalCeil(*x, &v);
  if (status == kRationalOk) *x = {v, 1};
  return status;
}

int RationalFloorInPlace(Rational* x) {
  std::int32_t v;
  const int status = RationalFloor(*x, &v);
  if (status == kRationalOk) *x = {v, 1};
  return status;
}

int RationalGetParts(Rational x, std::int32_t* numerator, std::int32_t* denominator) {
  if (IsInfinite(x)) return kRationalUndefined;
  *numerator = x.numerator;
  *denominator = x.denominator;
  return kRationalOk;
}

int RationalParse(const char* text, Rational* value, const char** end) {
  const char* p = SkipSpace(text);
  const bool positive = StartsWithWord(p, "positive");
  if (positive || StartsWithWord(p, "negative")) {
    // Both sign words have eight letters, as has "infinity", hence the fixed steps of 8.
    p = SkipSpace(p + 8);
    if (!StartsWithWord(p, "infinity")) return kRationalBadWord;
    *value = {positive ? 1 : -1, 0};
    if (end != nullptr) *end = p + 8;
    return kRationalOk;
  }
  const char* after = nullptr;
  const std::int32_t n = ReadInteger(p, &after);
  // Without a number, not even the leading white space counts as read. Text such as "abc"
  // therefore yields 0 with end at its start and still succeeds.
  if (after == p) after = text;
  std::int32_t d = 1;
  const char* q = SkipSpace(after);
  // "6 / 4" reads as 3/2. A slash with no digits after it gives denominator 0, which RationalMake
  // reports as undefined before value or end is written.
  if (*q == '/') d = ReadInteger(q + 1, &after);
  Rational r;
  const int status = RationalMake(n, d, &r);
  if (status != kRationalOk) return status;
  *value = r;
  if (end != nullptr) *end = after;
  return kRationalOk;
}

int RationalFormat(Rational x, char* buffer, char** end) {
  int length;
  if (IsInfinite(x)) {
    length = std::snprintf(buffer, kRationalTextMax + 1, "%s infinity", x.numerator < 0 ? "negative" : "positive");
  } else if (x.denominator == 1) {
    length = std::snprintf(buffer, kRationalTextMax + 1, "%d", x.numerator);
  } else {
    // The longest case, "-2147483648 / 2147483647", has exactly 24 characters.
    length = std::snprintf(buffer, kRationalTextMax + 1, "%d / %d", x.numerator, x.denominator);
  }
  if (end != nullptr) *end = buffer + length;
  return kRationalOk;
}

std::uint32_t RationalGcd(std::int32_t a, std::int32_t b) {
  return Gcd(static_cast<std::uint32_t>(Magnitude(a)), static_cast<std::uint32_t>(Magnitude(b)));
}

int RationalProductOverflows(Rational x, Rational y) {
  // The products are tested as they stand, without cancelling. 100000/3 times 30000/1 counts as
  // overflowing at 3000000000, although RationalMultiply would cancel the 3 and succeed.
  return !Fits(std::int64_t{x.numerator} * y.numerator) || !Fits(std::int64_t{x.denominator} * y.denominator);
}

int RationalCoarsen(Rational* x) {
  // Negative values are coarsened by magnitude and keep their sign.
  const bool negative = x->numerator < 0;
  const double n = negative ? -static_cast<double>(x->numerator) : x->numerator;
  const double d = x->denominator;
  Rational r;
  // The smaller side becomes 100 and the larger is scaled to match: 22/7 becomes 314/100 and 2/3
  // becomes 100/150. The pair is not reduced afterwards, so 3/2 is stored as 150/100.
  if (d < n) {
    if (x->denominator == 0) return kRationalUndefined;
    // A ratio too large for hundredths returns before x is written.
    if (const int status = RoundChecked(n / d * 100.0, &r.numerator)) return status;
    r.denominator = 100;
  } else if (x->numerator == 0) {
    r = kZero;
  } else {
    r.numerator = 100;
    if (const int status = RoundChecked(d / n * 100.0, &r.denominator)) return status;
  }
  if (negative) r.numerator = -r.numerator;
  *x = r;
  return kRationalOk;
}

// The product with y is only the test; x alone may be changed.
int RationalCoarsenIfOverflow(Rational* x, Rational y) {
  if (IsInfinite(*x) || IsInfinite(y)) return kRationalUndefined;
  if (!RationalProductOverflows(*x, y)) return kRationalOk;
  return RationalCoarsen(x);
}

int IntervalMake(Rational lower, int lowerIncluded, Rational upper, int upperIncluded, RationalInterval* result) {
  *result = {kZero, kZero, 0};
  // Reversed bounds, or equal bounds with either end left out, contain nothing and give the empty
  // form with an OK status. Equal bounds with both ends included are a single point with closure
  // 3.
  if (CompareLess(upper, lower)) return kRationalOk;
  const bool same = lower.numerator == upper.numerator && lower.denominator == upper.denominator;
  if ((lowerIncluded == 0 || upperIncluded == 0) && same) return kRationalOk;
  result->lower = lower;
  result->upper = upper;
  result->closure = (lowerIncluded != 0 ? 1 : 0) | (upperIncluded != 0 ? 2 : 0);
  return kRationalOk;
}

int IntervalLower(const RationalInterval* interval, Rational* bound) {
  if (IntervalIsEmpty(interval)) return kRationalOverflow;
  *bound = interval->lower;
  return kRationalOk;
}

int IntervalUpper(const RationalInterval* interval, Rational* bound) {
  if (IntervalIsEmpty(interval)) return kRationalOverflow;
  *bound = interval->upper;
  return kRationalOk;
}

int IntervalLength(const RationalInterval* interval, Rational* length) {
  // An empty interval has length 0, as both stored bounds are zero. One infinite bound gives plus
  // infinity.
  return RationalSubtract(interval->upper, interval->lower, length);
}

int IntervalClosure(const RationalInterval* interval) { return interval->closure; }

int IntervalScale(const RationalInterval* interval, Rational factor, RationalInterval* result) {
  *result = {kZero, kZero, 0};
  // Both bounds are computed before the result is filled, so a failing product leaves it empty.
  // The result is cleared first and must therefore not be the source interval;
  // IntervalScaleInPlace uses a local for that reason.
  Rational lower;
  Rational upper;
  if (const int status = RationalMultiply(interval->lower, factor, &lower)) return status;
  if (const int status = RationalMultiply(interval->upper, factor, &upper)) return status;
  *result = {lower, upper, interval->closure};
  return kRationalOk;
}

int IntervalScaleInPlace(RationalInterval* interval, Rational factor) {
  RationalInterval scaled;
  const int status = IntervalScale(interval, factor, &scaled);
  if (status == kRationalOk) *interval = scaled;
  return status;
}

int IntervalIsEmpty(const RationalInterval* interval) {
  // A closed point at zero also has zero numerators; its closure of 3 tells it apart.
  return interval->lower.numerator == 0 && interval->upper.numerator == 0 && interval->closure == 0;
}

int IntervalIsClosedPoint(const RationalInterval* interval) {
  return interval->lower.numerator == interval->upper.numerator &&
         interval->lower.denominator == interval->upper.denominator && interval->closure == 3;
}

}  // extern "C"
