// The background's colour as the swatches show it: each 16-bit component's
// high byte; and back, each byte times 256.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>

constexpr COLORREF SwatchColourOf(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  return RGB(red >> 8, green >> 8, blue >> 8);
}
constexpr std::array<std::uint16_t, 3> ComponentsOf(COLORREF colour) {
  return {static_cast<std::uint16_t>(GetRValue(colour) * 256), static_cast<std::uint16_t>(GetGValue(colour) * 256),
          static_cast<std::uint16_t>(GetBValue(colour) * 256)};
}

// What the main toolbar's Set Background swatch shows for a background mode:
// the colour for 0, black with the picture mark for 1, plain black for 2.
struct BackgroundSwatch {
  COLORREF colour;
  bool picture;
};
constexpr BackgroundSwatch BackgroundSwatchFor(int mode, std::uint16_t red, std::uint16_t green,
                                               std::uint16_t blue) {
  if (mode == 0) return {SwatchColourOf(red, green, blue), false};
  return {RGB(0, 0, 0), mode == 1};
}
