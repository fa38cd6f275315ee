// A gradient as the strip shows it: colour stops from 0 to 32767, turned
// from and into the engine's gradient record, and the position percents
// the strip's owners show and take.
#pragma once

#include <platform/types.h>
#include <qnden50/properties.h>

#include <vector>

constexpr LONG kGradientStripEnd = 32767;
// The red, green and blue bytes of a colour.
constexpr DWORD kColorBits = 0xFFFFFF;

// One stop: its position on the strip and its colour (red + 256 × green +
// 65536 × blue).
struct bxGradientStop {
  LONG position = 0;
  DWORD color = 0;
  bool operator==(const bxGradientStop&) const = default;
};

// Black at 0 and white at the end.
std::vector<bxGradientStop> DefaultGradientStops();

// The percent the engine tints a kind-0 gradient's base colour by.
LONG ShadingPercent(LONG shading);
// The second colour of a kind-0 gradient, as the engine draws it.
DWORD ShadedColor(DWORD base, LONG shading);

// The stops the strip loads from the record: a kind-0 gradient's base and
// shaded colours, a kind-1 gradient's own lists, the default otherwise.
// Empty when the lists disagree in length (the strip is then left off).
std::vector<bxGradientStop> StopsFromGradient(const qxGradientProps& gradient);

// Kind 1 with the stops, lowest position first; the other fields keep
// their values and states.
void StoreStopsInGradient(const std::vector<bxGradientStop>& stops, qxGradientProps& gradient);

// `to` becomes `from`, its lists copied.
void CopyGradient(const qxGradientProps& from, qxGradientProps& to);

// The percent shown for a thumb's value on a range: value × 99 / width.
double ShownStripPosition(LONG value, LONG minimum, LONG maximum);
// The value of a typed percent: truncation of width × typed / 99.
LONG TypedStripPosition(double typed, LONG minimum, LONG maximum);
