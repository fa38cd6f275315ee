// Small value types of the image interface.
#pragma once

#include <cstdint>

// Empty unless right > left and bottom > top.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// An int passed by value as codec flags, load flags and consumer cookies.
struct FlagWord {
  FlagWord(int value = 0) : value(value) {}  // NOLINT: passed as a plain int
  int value;
};

// The colour of the drawing calls: a 32-bit pixel (blue, green, red, alpha
// in memory order) and a second int passed on unchanged.
struct IntPair {
  int32_t pixel = 0;
  int32_t extra = 0;
};
