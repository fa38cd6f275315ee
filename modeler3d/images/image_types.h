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

// The colour of the drawing calls: a 32-bit pixel (blue, green, red, alpha
// in memory order) and a second int passed on unchanged.
struct IntPair {
  int32_t pixel = 0;
  int32_t extra = 0;
};
