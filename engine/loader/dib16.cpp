// Conversion of a DIB to the engine's 16-bit form.
#include "loader/dib16.h"

#include <platform/gdi.h>

#include <span>

namespace {

// Rewrites the pixels of an uncompressed DIB as 5-5-5 words in a new DIB; 16-bit input is just
// copied. Depths above 8 bits are read as blue, green and red bytes, lower ones as indexes into
// the colour table. Pack555 keeps the top five bits of each part: 255, 128, 0 becomes 31, 16, 0,
// or 0x7E00.
WORD Pack555(BYTE red, BYTE green, BYTE blue) {
  return static_cast<WORD>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
}

}  // namespace

bxPackedDib flbDibTo16Bits(bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(dib, &info) || info.biCompression != BI_RGB) return nullptr;
  const LONG bits = info.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  if (bits == 16) return bxCopyDib(dib);
  const LONG width = info.biWidth;
  const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  // Colour entries are blue, green, red: three bytes after a core header.
  const size_t entry = *static_cast<const DWORD*>(dib) == sizeof(BITMAPCOREHEADER) ? 3 : 4;
  const size_t colors = bits <= 8 ? static_cast<size_t>(bxDibNumColors(dib)) : 0;
  const std::span<const BYTE> table(static_cast<const BYTE*>(bxDibPalettePtr(dib)), colors * entry);
  bxPackedDib out = bxCreateDib(16, width, height);
  if (out == nullptr) return nullptr;
  for (LONG y = 0; y < height; ++y) {
    const BYTE* from = bxDibXY(dib, 0, y);
    BYTE* to = bxDibXY(out, 0, y);
    for (LONG x = 0; x < width; ++x, to += 2) {
      WORD pixel = 0;
      if (bits > 8) {
        const BYTE* p = from + x * (bits / 8);
        pixel = Pack555(p[2], p[1], p[0]);
      } else {
        const LONG perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 5 gives shift 0, the low
        // half of byte 2.
        const LONG shift = 8 - bits * (x % perByte + 1);
        const size_t index = (from[x / perByte] >> shift) & ((1u << bits) - 1);
        // An index past the end of the colour table leaves the pixel 0, which is black.
        if (index < colors) {
          const BYTE* c = &table[index * entry];
          pixel = Pack555(c[2], c[1], c[0]);
        }
      }
      // Stored low byte first, as DIB pixels are.
      to[0] = static_cast<BYTE>(pixel);
      to[1] = static_cast<BYTE>(pixel >> 8);
    }
  }
  return out;
}
