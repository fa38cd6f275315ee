// The layout of a packed DIB block: header fields read in place, where the
// colour table and the pixels lie, and allocation of new blocks.
#pragma once

#include <qndul50/dib.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace qnd::dib {

constexpr DWORD kCoreHeader = 12;
constexpr DWORD kInfoHeader = 40;
constexpr LONG kMaxSide = 8192;

template <class T>
T Read(const void* base, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const BYTE*>(base) + offset, sizeof(T));
  return value;
}

template <class T>
void Write(void* base, size_t offset, T value) {
  std::memcpy(static_cast<BYTE*>(base) + offset, &value, sizeof(T));
}

// Offsets of the 40-byte info header's fields.
namespace field {
constexpr size_t kSize = 0, kWidth = 4, kHeight = 8, kPlanes = 12, kBitCount = 14, kCompression = 16, kSizeImage = 20,
                 kClrUsed = 32, kClrImportant = 36;
}  // namespace field

inline LONG StrideOf(LONG width, int bits) {
  return static_cast<LONG>(((static_cast<int64_t>(width) * bits + 31) / 32) * 4);
}

struct Layout {
  BYTE* block = nullptr;
  DWORD header_size = 0;
  LONG width = 0;
  LONG height = 0;
  WORD planes = 0;
  WORD bpp = 0;
  DWORD compression = BI_RGB;
  DWORD image_size = 0;  // as the header says (0 allowed for BI_RGB)
  DWORD colors = 0;       // the colour count
  size_t entry_size = 4;  // 3 for the core header's triples
  BYTE* table = nullptr;  // colour table, null without entries or masks
  size_t table_bytes = 0; // colour table plus the bit-field masks
  BYTE* bits = nullptr;
  LONG stride = 0;

  bool core() const { return header_size == kCoreHeader; }
  bool ref() const { return header_size == BX_DIBREF_SIZE; }
  bool rle() const { return compression == BI_RLE8 || compression == BI_RLE4; }
  // Bytes of pixels of an uncompressed picture.
  size_t pixel_bytes() const { return static_cast<size_t>(stride) * static_cast<size_t>(height); }
  BYTE* row(LONG y_from_bottom) const { return bits + static_cast<size_t>(y_from_bottom) * stride; }
};

// The layout as the header describes it, unchecked beyond the header kind
// (12, 40 or the reference form): callers pass blocks that the validity
// gate accepted.
std::optional<Layout> LayoutOf(const void* dib);

// Bytes of the global block that starts at the address, 0 when the address
// is not the start of one (the caller's own memory).
size_t KnownBlockSize(const void* dib);

// A new fixed global block, zero-filled when asked; null on failure.
BYTE* AllocBlock(size_t bytes, bool zero = true);

// The colour table as colours (core triples widened), at most 256 entries.
std::vector<RGBQUAD> ColorsOf(const Layout& layout);

// Header, table and pixels of a 40-byte-header picture laid out for the
// platform's DIB calls; reference pictures get their table copied behind a
// plain header.
struct DrawableInfo {
  std::vector<BYTE> storage;  // used when the block's own header cannot be passed
  const BITMAPINFO* info = nullptr;
  const void* bits = nullptr;
};
DrawableInfo DrawableOf(const Layout& layout);

}  // namespace qnd::dib

namespace qnd::dib {

// A palette (version 0x300) of the entries; 0 when there are none.
HPALETTE NewPalette(const std::vector<PALETTEENTRY>& entries);
// Every entry of a palette; empty for a bad handle.
std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette);

}  // namespace qnd::dib
