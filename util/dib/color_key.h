// 15-bit colour keys and the channel layouts of deep pixels as the colour
// reduction reads them.
#pragma once

#include <platform/types.h>

namespace qnd::dib {

inline int KeyOf(int r, int g, int b) { return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3); }

struct Rgb {
  int r, g, b;
};

// 16 bits: 5-5-5 levels widened; 24 bits: blue, green, red; 32 bits: the
// first byte ignored, then red, green, blue.
inline Rgb DeepPixel(const BYTE* p, int bpp) {
  switch (bpp) {
    case 16: {
      const int v = p[0] | (p[1] << 8);
      return Rgb{((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3};
    }
    case 24: return Rgb{p[2], p[1], p[0]};
    default: return Rgb{p[1], p[2], p[3]};
  }
}

}  // namespace qnd::dib
