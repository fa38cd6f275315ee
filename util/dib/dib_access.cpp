// The validity gate of packed DIBs and the values derived from the header.
#include "dib/dib_block.h"

#include <algorithm>
#include <cstring>

using namespace qnd::dib;

namespace {

// The old core header allows only the depths it was defined for, so 16 and 32 bits need the longer
// one.
bool DepthAllowed(int bpp, bool core) {
  switch (bpp) {
    case 1: case 4: case 8: case 24: return true;
    case 16: case 32: return !core;
    default: return false;
  }
}

bool CompressionFits(const Layout& l) {
  switch (l.compression) {
    case BI_RGB: return true;
    case BI_RLE8: return l.bpp == 8;
    case BI_RLE4: return l.bpp == 4;
    case BI_BITFIELDS: return l.bpp == 16 || l.bpp == 32;
    default: return false;
  }
}

// Whether header + table + pixels lie inside a block of `known` bytes.
bool FitsBlock(const Layout& l, size_t known, size_t pixel_bytes) {
  if (!known || l.ref()) return true;
  const size_t need = static_cast<size_t>(l.header_size) + l.table_bytes + pixel_bytes;
  return need <= known;
}

}  // namespace

// Checks from the outside in: the block must hold the smallest header before the size field is
// read, and the whole header before the layout is taken. headerOnly skips just the test against
// the block's size.
extern "C" bxPackedDib bxDIBAccessPTR(bxPackedDib dib, BOOL headerOnly) {
  if (!dib) return nullptr;
  const size_t known = KnownBlockSize(dib);
  if (known && known < kCoreHeader) return nullptr;
  const DWORD size = Read<DWORD>(dib, field::kSize);
  if (size != kCoreHeader && size != kInfoHeader && size != BX_DIBREF_SIZE) return nullptr;
  if (known && known < size) return nullptr;
  const std::optional<Layout> l = LayoutOf(dib);
  if (!l) return nullptr;
  // Sizes are positive: pictures here are always bottom-up.
  if (l->width <= 0 || l->height <= 0 || l->width > kMaxSide || l->height > kMaxSide) return nullptr;
  if (!DepthAllowed(l->bpp, l->core())) return nullptr;
  // A core header has no compression or image size field, so its checks end here.
  if (l->core()) {
    if (l->planes != 1) return nullptr;
    if (!headerOnly && !FitsBlock(*l, known, l->pixel_bytes())) return nullptr;
    return dib;
  }
  if (!CompressionFits(*l) || l->colors > 256) return nullptr;
  if (l->ref() && !l->bits) return nullptr;
  size_t pixel_bytes = l->pixel_bytes();
  if (l->rle()) {
    // The length of run-length data does not follow from width and height, so the header has to
    // state it.
    if (l->image_size == 0) return nullptr;
    pixel_bytes = l->image_size;
  } else {
    if (l->image_size != 0 && l->image_size < pixel_bytes) return nullptr;
    // The check also repairs: a missing or oversized image size is replaced by the computed one,
    // so the header must be writable.
    if (l->image_size != pixel_bytes) Write<DWORD>(dib, field::kSizeImage, static_cast<DWORD>(pixel_bytes));
  }
  if (!headerOnly && !FitsBlock(*l, known, pixel_bytes)) return nullptr;
  return dib;
}

// Clears info first, so a failed call leaves zeros in it. A core header is translated to the long
// form, with the cleared fields standing for uncompressed data.
extern "C" BOOL bxDibInfo(bxPackedDib dib, BITMAPINFOHEADER* info) {
  const bool valid = bxDIBAccessPTR(dib, TRUE) != nullptr;
  const std::optional<Layout> l = valid ? LayoutOf(dib) : std::nullopt;
  if (info) *info = BITMAPINFOHEADER{};
  if (!l) return FALSE;
  if (!info) return TRUE;
  if (l->core()) {
    info->biSize = kInfoHeader;
    info->biWidth = l->width;
    info->biHeight = l->height;
    info->biPlanes = l->planes;
    info->biBitCount = l->bpp;
    info->biSizeImage = static_cast<DWORD>(l->pixel_bytes());
  } else {
    std::memcpy(info, dib, kInfoHeader);
  }
  // A count of 0 in the header stands for the full table of that depth, so the real number is
  // filled in.
  if (info->biClrUsed == 0) info->biClrUsed = l->colors;
  return TRUE;
}

extern "C" LONG bxDibNumColors(bxPackedDib dib) {
  const std::optional<Layout> l = LayoutOf(dib);
  return l ? static_cast<LONG>(l->colors) : 0;
}

extern "C" LONG bxPaletteSize(bxPackedDib dib) {
  const std::optional<Layout> l = LayoutOf(dib);
  return l ? static_cast<LONG>(l->table_bytes) : 0;
}

extern "C" void* bxDibPalettePtr(bxPackedDib dib) {
  const std::optional<Layout> l = LayoutOf(dib);
  return l && l->colors ? l->table : nullptr;
}

// Row 0 is the bottom row. The result is the byte that holds the pixel: at 4 bits x = 5 gives
// offset 2, and the caller picks the half. Coordinates must already be in range.
extern "C" BYTE* bxDibXY(bxPackedDib dib, LONG x, LONG y) {
  const std::optional<Layout> l = LayoutOf(dib);
  if (!l) return nullptr;
  return l->bits + static_cast<ptrdiff_t>(y) * l->stride + (static_cast<ptrdiff_t>(x) * l->bpp) / 8;
}
