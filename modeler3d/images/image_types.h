// Small value types of the image interface.
#pragma once

#include <cstdint>

// Empty unless right > left and bottom > top.
// Empty unless right - left > 0 and bottom - top > 0.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool IsEmpty() const { return right - left <= 0 || bottom - top <= 0; }
  void Union(const Rect& other) {
    left = left < other.left ? left : other.left;
    top = top < other.top ? top : other.top;
    right = right > other.right ? right : other.right;
    bottom = bottom > other.bottom ? bottom : other.bottom;
  }
  Rect* UnionInto(Rect* out, const Rect& other) const {
    *out = *this;
    out->Union(other);
    return out;
  }
  void IntersectWith(const Rect& other) {
    left = left > other.left ? left : other.left;
    top = top > other.top ? top : other.top;
    right = right < other.right ? right : other.right;
    bottom = bottom < other.bottom ? bottom : other.bottom;
  }
  // 1 when the result is not empty, else 0.
  int Intersect(const Rect& a, const Rect& b) {
    *this = a;
    IntersectWith(b);
    return IsEmpty() ? 0 : 1;
  }
  int SetUnion(const Rect& a, const Rect& b) {
    *this = a;
    Union(b);
    return IsEmpty() ? 0 : 1;
  }
  void Normalize() {
    if (right < left) {
      const int32_t t = left;
      left = right;
      right = t;
    }
    if (bottom < top) {
      const int32_t t = top;
      top = bottom;
      bottom = t;
    }
  }
};

// An int passed by value as codec flags, load flags and consumer cookies.
struct FlagWord {
  FlagWord(int value = 0) : value(value) {}  // NOLINT: passed as a plain int
  int value;
};

// One colour entry of palettes and colour tables: blue, green, red and a
// spare byte in memory order, read and written as one 32-bit value with red
// in bits 16-23, green in 8-15 and blue in 0-7. Plain storage: an array of
// entries is not initialised.
struct PaletteColor {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t alpha;  // the spare byte

  uint32_t Value() const {
    return static_cast<uint32_t>(blue) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(alpha) << 24;
  }
  void SetValue(uint32_t value) {
    blue = static_cast<uint8_t>(value);
    green = static_cast<uint8_t>(value >> 8);
    red = static_cast<uint8_t>(value >> 16);
    alpha = static_cast<uint8_t>(value >> 24);
  }
};
static_assert(sizeof(PaletteColor) == 4);

// The colour of the drawing calls: a 32-bit pixel (blue, green, red, alpha
// in memory order) and a second int passed on unchanged.
struct IntPair {
  int32_t pixel = 0;
  int32_t extra = 0;
};
