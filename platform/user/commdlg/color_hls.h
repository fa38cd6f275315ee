// Hue, luminance and saturation as the colour dialog shows them: each on a
// scale of 0 to 240, with hue 160 for the greys (which have no hue).
#pragma once

#include <platform/types.h>

namespace platform::user::commdlg {

inline constexpr int kHlsMax = 240;
inline constexpr int kHueMax = kHlsMax - 1;  // the largest hue the dialog accepts

struct Hls {
  int hue = 0;
  int lum = 0;
  int sat = 0;
  bool operator==(const Hls&) const = default;
};

Hls RgbToHls(COLORREF rgb);
COLORREF HlsToRgb(const Hls& hls);

}  // namespace platform::user::commdlg
