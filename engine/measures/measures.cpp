// Measures: lengths with a unit, added, compared, converted and scaled.
#include <platform/core.h>

#include "model/engine_state.h"

namespace {

constexpr LONG kInches = 1;
constexpr LONG kTwips = 2;
// Values of this unit pack a signed numerator in the low 16 bits and an unsigned base in the high
// 16; a base of 1000 makes the numerator plain pixels.
constexpr LONG kScreen = 3;
constexpr LONG kOneInch = 0x10000;
constexpr LONG kTwipsPerInch = 1440;

SHORT Numerator(LONG value) { return static_cast<SHORT>(value & 0xFFFF); }
WORD Base(LONG value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
// The mask keeps the sign bits of a negative numerator out of the base: -1 over 1000 packs as
// 0x03E8FFFF.
LONG MakeScreen(LONG numerator, WORD base) {
  return static_cast<LONG>((static_cast<DWORD>(base) << 16) | (static_cast<DWORD>(numerator) & 0xFFFF));
}

// The value of `m` in `unit` (for unit 3, as a numerator over `base`).
bool Convert(const qxMeasure& m, LONG unit, WORD base, LONG* out) {
  const LONG resolution = engState().screenDpiX;
  switch (m.unit) {
    case kInches:
    case kTwips: {
      // One inch at 96 dpi over base 1000 gives MulDiv(65536, 1000, 1000) = 65536, then 65536 * 96
      // / 65536 = 96.
      const LONG perInch = m.unit == kInches ? kOneInch : kTwipsPerInch;
      if (unit == m.unit) *out = m.value;
      else if (unit == kInches) *out = MulDiv(m.value, kOneInch, kTwipsPerInch);
      else if (unit == kTwips) *out = MulDiv(m.value, kTwipsPerInch, kOneInch);
      else if (unit == kScreen) *out = MulDiv(MulDiv(m.value, base, 1000), resolution, perInch);
      else return false;
      return true;
    }
    case kScreen: {
      const LONG numerator = Numerator(m.value);
      const WORD from = Base(m.value);
      if (from == 0) return false;
      // The way back: 192 over base 2000 at 96 dpi gives 131072, then 131072 * 1000 / 2000 =
      // 65536, one inch.
      if (unit == kInches) *out = MulDiv(MulDiv(numerator, kOneInch, resolution), 1000, from);
      else if (unit == kTwips) *out = MulDiv(MulDiv(numerator, kTwipsPerInch, resolution), 1000, from);
      else if (unit == kScreen) *out = from == base ? numerator : MulDiv(numerator, base, from);
      else return false;
      return true;
    }
    default: return false;
  }
}

LONG ResultOf(const qxMeasure& m) { return m.unit == kScreen ? Base(m.value) : m.unit; }

}  // namespace

extern "C" LONG qxAddMeasure(const qxMeasure* first, const qxMeasure* second, qxMeasure* out) {
  if (first == nullptr || second == nullptr || out == nullptr) return 0;
  // Copied before `out` is written, so `out` may be the same object as `first`.
  const qxMeasure a = *first;
  const WORD base = a.unit == kScreen ? Base(a.value) : 0;
  LONG converted = 0;
  out->unit = a.unit;
  // When the conversion fails, out->value keeps what it held and only the unit has been set.
  if (!Convert(*second, a.unit, base, &converted)) return ResultOf(*out);
  out->value = a.unit == kScreen ? MakeScreen(Numerator(a.value) + converted, base) : a.value + converted;
  return ResultOf(*out);
}

// The result is the difference in the unit of `first`, so its sign gives the order. Null input and
// a failed conversion also give 0.
extern "C" LONG qxCompareMeasure(const qxMeasure* first, const qxMeasure* second) {
  if (first == nullptr || second == nullptr) return 0;
  const WORD base = first->unit == kScreen ? Base(first->value) : 0;
  LONG converted = 0;
  if (!Convert(*second, first->unit, base, &converted)) return 0;
  return (first->unit == kScreen ? Numerator(first->value) : first->value) - converted;
}

extern "C" LONG qxConvertMeasure(const qxMeasure* measure, LONG unit, LONG base, qxMeasure* out) {
  if (measure == nullptr || out == nullptr) return 0;
  // A sum takes its unit and base from its first operand, so adding to a zero measure converts.
  const qxMeasure zero = {unit, unit == kScreen ? MakeScreen(0, static_cast<WORD>(base)) : 0};
  return qxAddMeasure(&zero, measure, out);
}

// Both factors are converted to the unit of `measure`, so only their ratio counts: 1440 twips by 3
// inches over 2 inches gives 1440 * 4320 / 2880 = 2160 twips.
extern "C" LONG qxScaleMeasure(const qxMeasure* measure, const qxMeasure* numerator, const qxMeasure* denominator,
                               qxMeasure* out) {
  if (measure == nullptr || numerator == nullptr || denominator == nullptr || out == nullptr) return 0;
  const qxMeasure m = *measure;
  const WORD base = m.unit == kScreen ? Base(m.value) : 0;
  LONG num = 0;
  LONG den = 0;
  out->unit = m.unit;
  if (!Convert(*numerator, m.unit, base, &num) || !Convert(*denominator, m.unit, base, &den) || den == 0) {
    return ResultOf(*out);
  }
  out->value = m.unit == kScreen ? MakeScreen(MulDiv(Numerator(m.value), num, den), base) : MulDiv(m.value, num, den);
  return ResultOf(*out);
}

void objNegateMeasure(const qxMeasure* measure, qxMeasure* out) {
  out->unit = measure->unit;
  // The numerator is negated apart, because negating the packed value would change the base too.
  out->value = measure->unit == kScreen ? MakeScreen(-Numerator(measure->value), Base(measure->value)) : -measure->value;
}
