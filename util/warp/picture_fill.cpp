/*
 * Fills a picture by building one row of bytes in the picture's own pixel format and copying it
 * over every row. FillPicture chooses the encoding by depth: indexed pictures go through a search
 * of the colour table, 16-bit ones through their bit masks or 5-5-5, deeper ones take the channels
 * directly. The work on colours is thus done once, whatever the height.
 */
#include "warp/picture_fill.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace qnd::warp {

namespace {

// A COLORREF keeps red in the lowest byte, then green, then blue.
BYTE Red(COLORREF c) { return static_cast<BYTE>(c); }
BYTE Green(COLORREF c) { return static_cast<BYTE>(c >> 8); }
BYTE Blue(COLORREF c) { return static_cast<BYTE>(c >> 16); }

// The entry with the smallest sum of channel differences; the first exact
// match ends the search.
BYTE NearestEntry(const dib::Layout& picture, COLORREF color) {
  const std::vector<RGBQUAD> table = dib::ColorsOf(picture);
  int best = 0;
  // Larger than the greatest possible sum, 3 * 255 = 765, so the first entry always replaces it;
  // an empty table yields index 0.
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < table.size(); ++i) {
    const int distance = std::abs(table[i].rgbRed - Red(color)) + std::abs(table[i].rgbGreen - Green(color)) +
                         std::abs(table[i].rgbBlue - Blue(color));
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return static_cast<BYTE>(best);
}

// A channel scaled into the bits that a bit-field mask selects.
DWORD IntoMask(BYTE channel, DWORD mask) {
  // A zero mask has no lowest set bit, and the shift below would be 32, which is undefined for a
  // DWORD.
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  // For mask 0xF800 the shift is 11 and the width 5, so channel 200 becomes 200 >> 3 = 25 and
  // lands as 0xC800.
  const DWORD value = width >= 8 ? static_cast<DWORD>(channel) << (width - 8) : static_cast<DWORD>(channel) >> (8 - width);
  return (value << shift) & mask;
}

WORD Value16(const dib::Layout& picture, COLORREF color) {
  if (picture.compression == BI_BITFIELDS && picture.table) {
    const DWORD r = dib::Read<DWORD>(picture.table, 0), g = dib::Read<DWORD>(picture.table, 4),
                b = dib::Read<DWORD>(picture.table, 8);
    return static_cast<WORD>(IntoMask(Red(color), r) | IntoMask(Green(color), g) | IntoMask(Blue(color), b));
  }
  // Without masks the layout is 5-5-5: red 255, green 128, blue 0 give 0x7C00 | 0x0200 = 0x7E00.
  return static_cast<WORD>(((Red(color) >> 3) << 10) | ((Green(color) >> 3) << 5) | (Blue(color) >> 3));
}

}  // namespace

void FillPicture(const dib::Layout& picture, COLORREF color) {
  // Starts as zeros, so the padding after the last pixel stays zero at 16 bits and deeper.
  std::vector<BYTE> row(static_cast<size_t>(picture.stride));
  switch (picture.bpp) {
    case 1:
      std::fill(row.begin(), row.end(), color ? BYTE{0xFF} : BYTE{0});
      break;
    case 4: {
      const BYTE index = NearestEntry(picture, color);
      // Two pixels share a byte, so index 5 becomes 0x55.
      std::fill(row.begin(), row.end(), static_cast<BYTE>(index << 4 | index));
      break;
    }
    case 8:
      std::fill(row.begin(), row.end(), NearestEntry(picture, color));
      break;
    case 16: {
      const WORD value = Value16(picture, color);
      for (LONG x = 0; x < picture.width; ++x) dib::Write<WORD>(row.data(), 2 * static_cast<size_t>(x), value);
      break;
    }
    default: {
      const size_t bytes = picture.bpp / 8u;
      for (LONG x = 0; x < picture.width; ++x) {
        BYTE* p = row.data() + static_cast<size_t>(x) * bytes;
        // Pixels are stored blue first, the reverse of COLORREF.
        p[0] = Blue(color), p[1] = Green(color), p[2] = Red(color);
        if (bytes == 4) p[3] = 0;
      }
      break;
    }
  }
  for (LONG y = 0; y < picture.height; ++y) std::copy(row.begin(), row.end(), picture.row(y));
}

}  // namespace qnd::warp
