/*
 * Converts between RGB and the 0 to 240 HLS scale in integer arithmetic, adding half the divisor
 * before dividing so that results round to the nearest. Because of that rounding, a trip there and
 * back need not return the same numbers.
 */
#include "color_hls.h"

#include <platform/gdi/records.h>

#include <algorithm>

namespace platform::user::commdlg {
namespace {

constexpr int kRgbMax = 255;
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// One channel from the two magic levels of HLS, with integer rounding.
int HueToChannel(int low, int high, int hue) {
  // The callers shift the hue by a third of the circle, 80, for red and blue, so it may leave the
  // scale by less than one turn and a single correction is enough.
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return high;
  if (hue < kHlsMax * 2 / 3) return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return low;
}

int ToByte(int level) { return std::clamp((level * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax); }

}  // namespace

Hls RgbToHls(COLORREF rgb) {
  const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  const int high = std::max({r, g, b});
  const int low = std::min({r, g, b});
  Hls out;
  out.lum = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // Greys leave here with saturation 0, before the divisions by `span`, which would be zero.
  if (high == low) {
    out.hue = kUndefinedHue;
    return out;
  }
  const int span = high - low;
  if (out.lum <= kHlsMax / 2)
    out.sat = (span * kHlsMax + (high + low) / 2) / (high + low);
  else
    out.sat = (span * kHlsMax + (2 * kRgbMax - high - low) / 2) / (2 * kRgbMax - high - low);
  // How far a channel lies below the highest, in units where the whole span is 40, a sixth of the
  // circle.
  const auto delta = [&](int channel) { return ((high - channel) * (kHlsMax / 6) + span / 2) / span; };
  if (r == high)
    out.hue = delta(b) - delta(g);
  else if (g == high)
    out.hue = kHlsMax / 3 + delta(r) - delta(b);
  else
    out.hue = kHlsMax * 2 / 3 + delta(g) - delta(r);
  // Magenta, RGB(255, 0, 255), gives 0 - 40 = -40, which wraps to 200.
  if (out.hue < 0) out.hue += kHlsMax;
  if (out.hue > kHlsMax) out.hue -= kHlsMax;
  return out;
}

COLORREF HlsToRgb(const Hls& hls) {
  const int lum = std::clamp(hls.lum, 0, kHlsMax);
  const int sat = std::clamp(hls.sat, 0, kHlsMax);
  if (sat == 0) {
    const int grey = ToByte(lum);
    return RGB(grey, grey, grey);
  }
  // Pure red, hue 0, luminance 120 and saturation 240, gives high 240 and low 0. Red looks up hue
  // 80 and gets 240, scaled to 255; green at 0 and blue at 160 get 0.
  const int high = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                      : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
  const int low = 2 * lum - high;
  return RGB(ToByte(HueToChannel(low, high, hls.hue + kHlsMax / 3)), ToByte(HueToChannel(low, high, hls.hue)),
             ToByte(HueToChannel(low, high, hls.hue - kHlsMax / 3)));
}

}  // namespace platform::user::commdlg
