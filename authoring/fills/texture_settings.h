// A texture parameter as the Settings page shows it: the engine keeps it
// on its internal range, the user sees and types it on its displayed one.
#pragma once

#include <platform/afx/string.h>

struct bxTextureParameterRange {
  double internalMinimum = 0.0;
  double internalMaximum = 1.0;
  double displayedMinimum = 0.0;
  double displayedMaximum = 1.0;
};

double DisplayedTextureValue(double value, const bxTextureParameterRange& range);
double InternalTextureValue(double displayed, const bxTextureParameterRange& range);
bool InDisplayedRange(double displayed, const bxTextureParameterRange& range);

constexpr int kTextureSettingSlots = 10;
// How many of the ten setting edits a texture of `count` parameters shows.
int ShownTextureSettings(int count);
