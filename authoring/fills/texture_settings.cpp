#include "fills/texture_settings.h"

#include <algorithm>

namespace {

// A range of no width maps everything to its start.
double Fraction(double x, double from, double to) { return to == from ? 0.0 : (x - from) / (to - from); }

}  // namespace

double DisplayedTextureValue(double value, const bxTextureParameterRange& range) {
  const double d = Fraction(value, range.internalMinimum, range.internalMaximum);
  return (1.0 - d) * range.displayedMinimum + d * range.displayedMaximum;
}

double InternalTextureValue(double displayed, const bxTextureParameterRange& range) {
  const double d = Fraction(displayed, range.displayedMinimum, range.displayedMaximum);
  return (1.0 - d) * range.internalMinimum + d * range.internalMaximum;
}

bool InDisplayedRange(double displayed, const bxTextureParameterRange& range) {
  return displayed >= range.displayedMinimum && displayed <= range.displayedMaximum;
}

int ShownTextureSettings(int count) { return std::clamp(count, 0, kTextureSettingSlots); }
