/*
 * Converts between the engine's gradient record and a list of stops, and between thumb values and
 * the percents shown for them. A record's field is used only when its state marks it as given;
 * otherwise the default black to white stands in. Storing sorts the stops and turns the record
 * into the kind with its own lists.
 */
#include "fills/gradient_stops.h"

#include <qndul50/dcutil.h>

#include <algorithm>

namespace {

constexpr LONG kMaxShading = 65535;

// Only the low byte of the state counts; the high byte is ignored.
bool Given(WORD state) { return (state & 0xFF) == 1; }

}  // namespace

std::vector<bxGradientStop> DefaultGradientStops() { return {{0, 0}, {kGradientStripEnd, kColorBits}}; }

// The engine truncates; the dialog follows it so that it shows what is drawn.
LONG ShadingPercent(LONG shading) { return std::clamp<LONG>(shading, 0, kMaxShading) * 100 / kMaxShading; }

// The percent is truncated, so shading 32767 tints by 49 and 32768 by 50.
DWORD ShadedColor(DWORD base, LONG shading) {
  const COLORREF tinted =
      uiSetColor({0, base & kColorBits, static_cast<WORD>(UISC_TINT | ShadingPercent(shading))});
  return tinted & kColorBits;
}

std::vector<bxGradientStop> StopsFromGradient(const qxGradientProps& gradient) {
  if (!Given(gradient.multiColorState)) return DefaultGradientStops();
  if (gradient.multiColor == 0) {
    if (!Given(gradient.baseColorState) || !Given(gradient.intensityState)) return DefaultGradientStops();
    const DWORD base = gradient.baseColor & kColorBits;
    return {{0, base}, {kGradientStripEnd, ShadedColor(base, gradient.intensity)}};
  }
  if (!Given(gradient.stopsState)) return DefaultGradientStops();
  const INT_PTR count = gradient.stopColors.GetSize();
  // Lists that are both empty also give no stops, which LoadStops takes as nothing to load.
  if (count == 0 || count != gradient.stopPositions.GetSize()) return {};
  std::vector<bxGradientStop> stops;
  for (INT_PTR i = 0; i < count; ++i) {
    // The first and last stops are pinned to the strip's ends whatever the record holds, matching
    // the fixed end thumbs; the positions between are clamped.
    const LONG position = i == 0 ? 0 : i == count - 1 ? kGradientStripEnd : gradient.stopPositions[i];
    stops.push_back({std::clamp<LONG>(position, 0, kGradientStripEnd), gradient.stopColors[i] & kColorBits});
  }
  return stops;
}

void StoreStopsInGradient(const std::vector<bxGradientStop>& stops, qxGradientProps& gradient) {
  std::vector<bxGradientStop> sorted = stops;
  // Stable, so stops at the same position keep their order and a hard colour edge does not flip.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const bxGradientStop& a, const bxGradientStop& b) { return a.position < b.position; });
  gradient.multiColorState = 1;
  gradient.multiColor = 1;
  gradient.stopsState = 1;
  gradient.stopColors.RemoveAll();
  gradient.stopPositions.RemoveAll();
  for (const bxGradientStop& stop : sorted) {
    gradient.stopColors.Add(stop.color);
    // Positions up to 32767 fit in a WORD.
    gradient.stopPositions.Add(static_cast<WORD>(stop.position));
  }
}

void CopyGradient(const qxGradientProps& from, qxGradientProps& to) {
  // Assigns only the plain fields of the base part; the lists are emptied and refilled below, so
  // `from` and `to` must be different records.
  static_cast<qxGradientFields&>(to) = from;
  to.stopColors.RemoveAll();
  to.stopPositions.RemoveAll();
  for (INT_PTR i = 0; i < from.stopColors.GetSize(); ++i) to.stopColors.Add(from.stopColors[i]);
  for (INT_PTR i = 0; i < from.stopPositions.GetSize(); ++i) to.stopPositions.Add(from.stopPositions[i]);
}

// The top of the range shows as 99, not 100. A range without width shows 0.
double ShownStripPosition(LONG value, LONG minimum, LONG maximum) {
  if (maximum <= minimum) return 0.0;
  return static_cast<double>(value - minimum) * 99.0 / static_cast<double>(maximum - minimum);
}

// On 0 to 32767 a typed 50 gives 16548, which shows again as about 49.997, so a round trip may
// lose a fraction. The typed number is not clamped here.
LONG TypedStripPosition(double typed, LONG minimum, LONG maximum) {
  return minimum + static_cast<LONG>(static_cast<double>(maximum - minimum) * typed / 99.0);
}
