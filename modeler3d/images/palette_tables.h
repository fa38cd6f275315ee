// Sizes and the box record of the palette builder's tables.
#pragma once

#include <cstdint>

#include "images/palette.h"

inline constexpr int kInverseCells = 32 * 32 * 32;
inline constexpr uint8_t kUnknownCell = 255;
inline constexpr int kHistogramCells = 32 * 32 * 32;
inline constexpr int kMaskWords = 32 * 32;
inline constexpr int kBoxCount = 512;
inline constexpr int kTreeNodes = 512;
inline constexpr int kTreeBytes = kTreeNodes * 2;

// A box of the colour cube in 5-bit cell units, bounds inclusive; channel
// index 0 red, 1 green, 2 blue. axis 0 is a leaf, else channel + 1.
struct Palette::Box {
  int16_t first = -1;
  int16_t second = -1;
  int16_t parent = -1;
  uint8_t lower[3] = {};
  uint8_t upper[3] = {};
  uint8_t axis = 0;
  uint8_t split = 0;
  uint32_t priority = 0;
};
