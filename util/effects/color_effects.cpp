// Effects that map each pixel's channels on their own: colourise, invert,
// solarise and the tone curve.
#include "effects/effect_kinds.h"

#include <platform/core.h>

#include <array>
#include <cmath>
#include <limits>

namespace qnd::effects {

namespace {

// Channels of a colour value (red in the low byte) in pixel order.
std::array<int, 3> PixelOrder(COLORREF c) { return {GetBValue(c), GetGValue(c), GetRValue(c)}; }

template <class Map>
void ForEachChannel(const Source& source, const Target& target, const Area& area, Map map) {
  for (LONG y = area.top; y <= area.bottom; ++y) {
    const BYTE* in = source.at(area.left, y);
    BYTE* out = target.at(area.left, y);
    for (LONG i = 0; i < 3 * area.width(); ++i) out[i] = map(in[i]);
  }
}

using ToneTable = std::array<BYTE, 256>;

double Shape(LONG shape, double t, double gammaExponent) {
  switch (shape) {
    case 0: return std::pow(t, gammaExponent);
    case 1: return t;
    case 2: return t * t;
    case 3: return t * t * t;
    case 4: return std::log2(t + 1);
    case 5: return std::sqrt(t);
    case 6: return std::cbrt(t);
    default: return 0;
  }
}

// Sums and differences of the caller's values wrap like 32-bit integers.
int Wrap(int64_t v) { return static_cast<int>(static_cast<uint32_t>(v)); }

ToneTable BuildToneTable(LONG contrast, LONG brightness, LONG gammaHundredths, LONG shape) {
  const int w = MulDiv(Wrap(int64_t{100} - contrast), 255, 50);
  const int centre = MulDiv(Wrap(int64_t{100} - brightness), 255, 100);
  int64_t start = int64_t{centre} - w / 2;
  int64_t end = int64_t{centre} + w / 2;
  const int64_t low = start < 0 ? MulDiv(Wrap(-start), 255, w) : 0;
  int64_t high = 255;
  if (end >= 256) {
    high = MulDiv(Wrap(255 - start), 255, w);
    end = 255;
  }
  if (start < 0) start = 0;
  const double exponent =
      gammaHundredths > 0 ? 100.0 / gammaHundredths : std::numeric_limits<double>::infinity();
  const double range = static_cast<double>(high - low);
  ToneTable table{};
  for (int i = 0; i < 256; ++i) {
    if (i < start) {
      table[static_cast<size_t>(i)] = 0;
    } else if (i > end) {
      table[static_cast<size_t>(i)] = 255;
    } else if (shape < 0 || shape > 6) {
      table[static_cast<size_t>(i)] = 0;
    } else {
      const double t = end == start ? 0.0 : static_cast<double>(i - start) / static_cast<double>(end - start);
      table[static_cast<size_t>(i)] = ClampByte(low + static_cast<int64_t>(range * Shape(shape, t, exponent) + 0.5));
    }
  }
  return table;
}

}  // namespace

void Colorize(const Source& source, const Target& target, const Area& area, COLORREF first, COLORREF second) {
  const std::array<int, 3> one = PixelOrder(first), two = PixelOrder(second);
  const bool secondBlack = (second & 0x00FFFFFF) == 0;
  const bool firstWhite = (first & 0x00FFFFFF) == 0x00FFFFFF;
  for (LONG y = area.top; y <= area.bottom; ++y) {
    for (LONG x = area.left; x <= area.right; ++x) {
      const int v = source.at(x, y)[0];
      BYTE* out = target.at(x, y);
      for (size_t ch = 0; ch < 3; ++ch) {
        if (!secondBlack) {
          out[ch] = ClampByte(MulDiv(one[ch], v, 255) + MulDiv(two[ch], 255 - v, 255));
        } else if (!firstWhite) {
          out[ch] = ClampByte(MulDiv(one[ch], v, 255));
        } else {
          out[ch] = static_cast<BYTE>(v);
        }
      }
    }
  }
}

void Invert(const Source& source, const Target& target, const Area& area) {
  ForEachChannel(source, target, area, [](BYTE c) { return static_cast<BYTE>(255 - c); });
}

void Solarize(const Source& source, const Target& target, const Area& area) {
  ForEachChannel(source, target, area, [](BYTE c) { return c >= 128 ? static_cast<BYTE>(255 - c) : c; });
}

void ToneCurve(const Source& source, const Target& target, const Area& area, const Params& params) {
  const ToneTable table = BuildToneTable(params.kind, static_cast<LONG>(params.a), params.c, params.b);
  ForEachChannel(source, target, area, [&table](BYTE c) { return table[c]; });
}

}  // namespace qnd::effects
