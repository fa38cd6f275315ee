// Device-independent bitmaps as callers hand them in: a header (core,
// info or a later version), a colour table and pixel rows, read with every
// field checked before any pixel is touched.
#pragma once

#include "gdi/dc.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::gdi {

struct DibHeader {
  int width = 0;
  int height = 0;  // always positive; top_down tells the row order
  bool top_down = false;
  int bpp = 0;
  DWORD compression = BI_RGB;
  DWORD image_bytes = 0;  // pixel bytes: rows x stride, or the RLE stream length
  int stride = 0;
  size_t header_bytes = 0;  // header, masks and colour table: where packed pixels start
  std::vector<RGBQUAD> colors;
  std::vector<int16_t> slots;  // DIB_PAL_COLORS on a palette device: Surface::palette_slots
  DWORD masks[3] = {0, 0, 0};
};

// Reads a BITMAPINFO (or BITMAPCOREINFO); DIB_PAL_COLORS tables are resolved
// through the DC's selected palette (the default palette without a DC).
// nullopt for a header this layer cannot draw.
std::optional<DibHeader> ReadDibHeader(const void* info, UINT usage, DeviceContext* dc);

// A surface in the DIB's own format and row order over the caller's pixels,
// for uncompressed DIBs; the colour table and masks are filled in.
Surface ViewDib(const DibHeader& header, const void* bits);

// Walks an RLE8 or RLE4 stream span by span, each cut to the header's
// picture, y counting rows from the bottom: `run(x, y, count, value)` for
// `count` pixels of one byte (RLE4: its high and low nibble in turn), and
// `literal(x, y, count, bytes)` for absolute pixels (RLE4: two a byte, high
// nibble first). The walk stops at the end of the stream, whatever the
// stream claims, or at its end-of-picture escape.
template <typename Run, typename Literal>
void ForEachRleSpan(const DibHeader& header, std::span<const uint8_t> stream, Run run, Literal literal) {
  const bool four = header.compression == BI_RLE4;
  int64_t x = 0, y = 0;
  // How many of `count` pixels from x lie inside the row.
  auto inside = [&](int64_t count) {
    return x < header.width ? static_cast<int>(std::min<int64_t>(count, header.width - x)) : 0;
  };
  size_t pos = 0;
  const size_t n = stream.size();
  while (pos + 2 <= n && y < header.height) {
    const uint8_t count = stream[pos], value = stream[pos + 1];
    pos += 2;
    if (count) {
      if (const int k = inside(count)) run(static_cast<int>(x), static_cast<int>(y), k, value);
      x += count;
      continue;
    }
    if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // delta
      if (pos + 2 > n) return;
      x += stream[pos];
      y += stream[pos + 1];
      pos += 2;
    } else {  // absolute run, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1u) / 2 : value;
      const size_t left = n - pos;
      const int64_t there = std::min<int64_t>(value, static_cast<int64_t>(four ? 2 * left : left));
      if (const int k = inside(there)) literal(static_cast<int>(x), static_cast<int>(y), k, stream.data() + pos);
      if (there < value) return;  // the stream ends inside the run
      x += value;
      pos += (bytes + 1) & ~size_t{1};
    }
  }
}

// The same walk pixel by pixel: `put(x, y, value)` for each pixel the
// stream sets inside the header's picture.
template <typename Put>
void ForEachRlePixel(const DibHeader& header, std::span<const uint8_t> stream, Put put) {
  const bool four = header.compression == BI_RLE4;
  ForEachRleSpan(
      header, stream,
      [&](int x, int y, int count, uint8_t value) {
        for (int i = 0; i < count; ++i) put(x + i, y, four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      },
      [&](int x, int y, int count, const uint8_t* bytes) {
        for (int i = 0; i < count; ++i) put(x + i, y, four ? ((i & 1) ? bytes[i / 2] & 0x0F : bytes[i / 2] >> 4) : bytes[i]);
      });
}

// Expands an RLE8 or RLE4 stream into a bottom-up surface; pixels the stream
// skips stay 0 and are left clear in `written` when one is given. Decoding
// stops at the end of the stream, whatever the stream claims.
Surface DecodeRle(const DibHeader& header, std::span<const uint8_t> stream, Surface* written);

// A copy of a packed DIB (header, table, pixels in one block) as a surface.
std::optional<Surface> DecodePackedDib(const void* packed, UINT usage, DeviceContext* dc);

// The description GetObject gives of a bitmap.
DIBSECTION DescribeBitmap(const Bitmap& bitmap);

// The colour table GetDIBits gives a DIB of the depth when the bitmap has
// no table of that size: black and white, the 16 VGA colours, or the
// halftone palette.
std::vector<RGBQUAD> DefaultColorTable(int bits_per_pixel);

}  // namespace platform::gdi
