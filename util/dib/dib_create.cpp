// New pictures, compatible pictures and copies.
#include "dib/dib_block.h"

#include <algorithm>

using namespace qnd::dib;

namespace {

DWORD DepthColors(int bits) { return bits <= 8 ? (1u << bits) : 0u; }

}  // namespace

// A depth of 0 or less means 8. With both sides capped at 8192, the largest image is 32768 * 8192
// bytes, about 268 million, so the size arithmetic stays within 32 bits.
extern "C" bxPackedDib bxCreateDib(LONG bits, LONG width, LONG height) {
  if (bits <= 0) bits = 8;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  const DWORD colors = DepthColors(bits);
  const size_t image = static_cast<size_t>(StrideOf(width, bits)) * height;
  // The memory is not cleared, so the pixels are undefined until the caller writes them.
  BYTE* block = AllocBlock(kInfoHeader + colors * 4 + image, false);
  if (!block) return nullptr;
  Write<DWORD>(block, field::kSize, kInfoHeader);
  Write<LONG>(block, field::kWidth, width);
  Write<LONG>(block, field::kHeight, height);
  Write<WORD>(block, field::kPlanes, 1);
  Write<WORD>(block, field::kBitCount, static_cast<WORD>(bits));
  Write<DWORD>(block, field::kCompression, BI_RGB);
  Write<DWORD>(block, field::kSizeImage, static_cast<DWORD>(image));
  // These two are the horizontal and vertical resolution; 0 leaves them unspecified.
  Write<LONG>(block, 24, 0);
  Write<LONG>(block, 28, 0);
  Write<DWORD>(block, field::kClrUsed, colors);
  Write<DWORD>(block, field::kClrImportant, 0);
  BYTE* table = block + kInfoHeader;
  if (bits == 1) {
    Write<DWORD>(table, 0, 0);
    Write<DWORD>(table, 4, 0x00FFFFFF);
  } else {
    // Until its colours are set a fresh picture draws with palette indices.
    std::fill_n(table, colors * 4, BYTE{0});
    // Indices are 2 bytes wide although the table has room for 4 per entry, so at 8 bits they fill
    // the first 512 of 1024 bytes and the rest stays zero.
    for (DWORD i = 0; i < colors; ++i) Write<WORD>(table, 2 * i, static_cast<WORD>(i));
  }
  return block;
}

// The new picture takes over the header, colour table and any masks, with pixels cleared to zero.
// Reference pictures are refused because their table and pixels lie outside the block.
extern "C" bxPackedDib bxCreateCompatibleDIB(bxPackedDib dib, LONG width, LONG height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (!bxDIBAccessPTR(dib, TRUE)) return nullptr;
  const std::optional<Layout> l = LayoutOf(dib);
  if (!l || l->ref()) return nullptr;
  const size_t head = l->header_size + l->table_bytes;
  const size_t image = static_cast<size_t>(StrideOf(width, l->bpp)) * height;
  BYTE* block = AllocBlock(head + image, true);
  if (!block) return nullptr;
  std::memcpy(block, dib, head);
  // A core header keeps its sides in 16 bits, which 8192 fits. It must return here: the
  // info-header offsets written below would land on its other fields and its colour table.
  if (l->core()) {
    Write<WORD>(block, 4, static_cast<WORD>(width));
    Write<WORD>(block, 6, static_cast<WORD>(height));
    return block;
  }
  Write<LONG>(block, field::kWidth, width);
  Write<LONG>(block, field::kHeight, height);
  // The new pixels are laid out as plain rows, so the run-length mark must not be carried over;
  // bit-field pictures keep theirs together with the masks.
  if (l->rle()) Write<DWORD>(block, field::kCompression, BI_RGB);
  Write<DWORD>(block, field::kSizeImage, static_cast<DWORD>(image));
  return block;
}

extern "C" bxPackedDib bxCopyDib(bxPackedDib dib) {
  if (!bxDIBAccessPTR(dib, FALSE)) return nullptr;
  const std::optional<Layout> l = LayoutOf(dib);
  size_t bytes = KnownBlockSize(dib);
  // Run-length data has no fixed row size, so its length has to come from the header. For a
  // reference picture just the header is copied, and the copy shares colours and pixels that must
  // outlive it.
  if (!bytes) bytes = l->ref() ? l->header_size : l->header_size + l->table_bytes + (l->rle() ? l->image_size : l->pixel_bytes());
  BYTE* block = AllocBlock(bytes, false);
  if (block) std::memcpy(block, dib, bytes);
  return block;
}
