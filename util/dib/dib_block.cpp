/*
 * Reads a DIB header of one of three kinds into a Layout, whose pointers lead straight into the
 * caller's memory, so a Layout is valid only while that block lives. In packed blocks the table
 * and pixels follow the header; a reference header instead carries pointers to both. ColorsOf and
 * DrawableOf work from a finished Layout, while AllocBlock and KnownBlockSize deal with the global
 * memory underneath.
 */
#include "dib/dib_block.h"

#include <platform/core.h>

#include <algorithm>

namespace qnd::dib {

namespace {

DWORD DefaultColors(int bpp) {
  switch (bpp) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

}  // namespace

std::optional<Layout> LayoutOf(const void* dib) {
  if (!dib) return std::nullopt;
  Layout l;
  l.block = static_cast<BYTE*>(const_cast<void*>(dib));
  l.header_size = Read<DWORD>(dib, field::kSize);
  if (l.core()) {
    l.width = Read<WORD>(dib, 4);
    l.height = Read<WORD>(dib, 6);
    l.planes = Read<WORD>(dib, 8);
    l.bpp = Read<WORD>(dib, 10);
    l.colors = DefaultColors(l.bpp);
    l.entry_size = 3;
  } else if (l.header_size == kInfoHeader || l.ref()) {
    l.width = Read<LONG>(dib, field::kWidth);
    l.height = Read<LONG>(dib, field::kHeight);
    l.planes = Read<WORD>(dib, field::kPlanes);
    l.bpp = Read<WORD>(dib, field::kBitCount);
    l.compression = Read<DWORD>(dib, field::kCompression);
    l.image_size = Read<DWORD>(dib, field::kSizeImage);
    if (l.ref()) {
      const auto* ref = static_cast<const bxDibRefHeader*>(dib);
      // A reference header has no count of its own to offer here: the depth decides it, and a null
      // colour pointer means no table.
      l.colors = ref->colors ? DefaultColors(l.bpp) : 0;
    } else {
      const DWORD used = Read<DWORD>(dib, field::kClrUsed);
      l.colors = used ? used : DefaultColors(l.bpp);
    }
  } else {
    return std::nullopt;
  }
  l.stride = StrideOf(l.width, l.bpp);
  // Pixels start behind this area. An 8-bit picture with a used count of 0 has 256 * 4 = 1024
  // bytes, putting them at offset 1064; a 16-bit one with bit fields and no colours has 12 mask
  // bytes, putting them at 52.
  l.table_bytes = static_cast<size_t>(l.colors) * l.entry_size + (l.compression == BI_BITFIELDS ? 12 : 0);
  if (l.ref()) {
    const auto* ref = static_cast<const bxDibRefHeader*>(dib);
    l.table = static_cast<BYTE*>(const_cast<void*>(ref->colors));
    l.bits = static_cast<BYTE*>(const_cast<void*>(ref->bits));
  } else {
    l.table = l.table_bytes ? l.block + l.header_size : nullptr;
    l.bits = l.block + l.header_size + l.table_bytes;
  }
  return l;
}

size_t KnownBlockSize(const void* dib) {
  // The probe may fail on memory that is not a global block, so the caller's last error is put
  // back afterwards.
  const DWORD saved = GetLastError();
  const HGLOBAL handle = GlobalHandle(dib);
  const size_t size = handle ? GlobalSize(handle) : 0;
  SetLastError(saved);
  return size;
}

BYTE* AllocBlock(size_t bytes, bool zero) {
  if (bytes == 0 || bytes > 0x7FFFFFFF) return nullptr;
  const HGLOBAL handle = GlobalAlloc(zero ? GPTR : GMEM_FIXED, bytes);
  if (!handle) return nullptr;
  // For fixed memory the locked address is the start of the block, which lets KnownBlockSize find
  // it again later.
  return static_cast<BYTE*>(GlobalLock(handle));
}

std::vector<RGBQUAD> ColorsOf(const Layout& layout) {
  std::vector<RGBQUAD> colors;
  if (!layout.table) return colors;
  const size_t n = std::min<size_t>(layout.colors, 256);
  colors.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const BYTE* e = layout.table + i * layout.entry_size;
    colors.push_back(RGBQUAD{e[0], e[1], e[2], 0});
  }
  return colors;
}

DrawableInfo DrawableOf(const Layout& layout) {
  DrawableInfo d;
  d.bits = layout.bits;
  if (!layout.ref()) {
    // No copy is made in this case, so the picture must outlive the result.
    d.info = reinterpret_cast<const BITMAPINFO*>(layout.block);
    return d;
  }
  d.storage.resize(kInfoHeader + layout.table_bytes);
  std::memcpy(d.storage.data(), layout.block, kInfoHeader);
  Write<DWORD>(d.storage.data(), field::kSize, kInfoHeader);
  Write<DWORD>(d.storage.data(), field::kClrUsed, layout.colors);
  if (layout.table && layout.table_bytes) std::memcpy(d.storage.data() + kInfoHeader, layout.table, layout.table_bytes);
  // Points into the result's own storage. Moving the result keeps this valid, but a copy would
  // still point at the storage of the one it was copied from.
  d.info = reinterpret_cast<const BITMAPINFO*>(d.storage.data());
  return d;
}

}  // namespace qnd::dib
