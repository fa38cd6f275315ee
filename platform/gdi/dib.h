// Device-independent bitmaps as callers hand them in: a header (core,
// info or a later version), a colour table and pixel rows, read with every
// field checked before any pixel is touched.
#pragma once

#include "gdi/dc.h"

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
