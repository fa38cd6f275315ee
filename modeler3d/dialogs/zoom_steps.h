// The Zoom dialog's arithmetic: the up-down control's range, the preset
// button of a zoom, and what the percentage field's text asks for.
#pragma once

#include <platform/types.h>

#include <optional>
#include <string_view>

inline constexpr int kZoomSpinMinimum = 10;
inline constexpr int kZoomSpinMaximum = 1000;
inline constexpr UINT kFitToWindowButton = 5405;

// The percentage held to 10 ... 1000.
int ClampToSpinRange(int percent);
// The preset button of a whole percentage (5406 for 1000 ... 5412 for 10);
// 0 for any other.
UINT ZoomPresetButton(int percent);
// The preset's zoom text ("250%"); the fit button's is the caller's string.
std::string_view ZoomPresetText(UINT button);
// The clamped percentage of a field's text made of decimal digits only (an
// empty text reads 0, and so 10); none when any other character is there.
std::optional<int> ReadZoomField(std::string_view text);
