// Byte order, Macintosh pixel rows into DIBs, gradient records and the
// fills' line walker.
#include "transdib/transdib.h"

#include <platform/memory.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// One source row converted into a DIB row of at most `out` bytes.
void ConvertRow(BYTE* target, LONG out, const BYTE* source, LONG in, LONG pixelSize) {
  switch (pixelSize) {
    case 2:
      // Two-bit pixels widen into nibbles: each byte gives two bytes.
      for (LONG i = 0, o = 0; i < in && o < out; ++i) {
        const BYTE b = source[i];
        // The leftmost pixel sits in the top bits, so 0xE4 (pixels 3, 2, 1, 0) becomes 0x32 and
        // then 0x10.
        target[o++] = static_cast<BYTE>(((b >> 6) & 3) << 4 | ((b >> 4) & 3));
        if (o < out) target[o++] = static_cast<BYTE>(((b >> 2) & 3) << 4 | (b & 3));
      }
      break;
    case 16:
      for (LONG i = 0, o = 0; i + 1 < in && o + 2 < out; i += 2, o += 3) {
        // The source word is big-endian with five bits per colour, red highest. Each part is
        // multiplied by 8, so full intensity 31 becomes 248, and is stored in the DIB's order of
        // blue, green, red.
        const WORD pixel = static_cast<WORD>(source[i] << 8 | source[i + 1]);
        target[o] = static_cast<BYTE>((pixel & 0x1F) * 8);
        target[o + 1] = static_cast<BYTE>(((pixel >> 5) & 0x1F) * 8);
        target[o + 2] = static_cast<BYTE>(((pixel >> 10) & 0x1F) * 8);
      }
      break;
    case 32:
      for (LONG i = 0, o = 0; i + 3 < in && o + 2 < out; i += 4, o += 3) {
        // Source bytes run unused, red, green, blue; the first is dropped and the rest are turned
        // round.
        target[o] = source[i + 3];
        target[o + 1] = source[i + 2];
        target[o + 2] = source[i + 1];
      }
      break;
    default: std::memcpy(target, source, static_cast<size_t>(std::min(in, out))); break;
  }
}

}  // namespace

extern "C" {

DWORD clrInvertRGB(DWORD color) {
  return (255 - (color & 0xFF)) | (255 - ((color >> 8) & 0xFF)) << 8 | (255 - ((color >> 16) & 0xFF)) << 16;
}

DWORD spSwap32(DWORD value) {
  // 0x11223344 becomes 0x44332211.
  return value >> 24 | (value >> 8 & 0xFF00) | (value << 8 & 0xFF0000) | value << 24;
}

WORD spSwap16(WORD value) { return static_cast<WORD>(value >> 8 | value << 8); }

LONG spSwapDouble(const void* source, void* destination) {
  if (source == nullptr || destination == nullptr) return 0;
  // The local buffer lets source and destination be the same address, and neither needs to be
  // aligned.
  BYTE bytes[8];
  std::memcpy(bytes, source, 8);
  std::reverse(bytes, bytes + 8);
  std::memcpy(destination, bytes, 8);
  return 1;
}

void spCopyRowsToDib(bxPackedDib dib, const BYTE* data, LONG sourceRowBytes, LONG dataLength, LONG pixelSize) {
  BITMAPINFOHEADER info{};
  if (dib == nullptr || data == nullptr || sourceRowBytes <= 0 || dataLength <= 0 || !bxDibInfo(dib, &info)) return;
  const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  // DIB rows are padded to four bytes: 5 pixels of 24 bits are 120 bits and take 16 bytes.
  const LONG dibRowBytes = ((info.biWidth * info.biBitCount + 31) / 32) * 4;
  LONG offset = 0;
  for (LONG row = 0; row < height && offset < dataLength; ++row, offset += sourceRowBytes) {
    // A negative biHeight means the rows are stored top first; otherwise the first source row
    // belongs in the last one, height - 1.
    BYTE* target = bxDibXY(dib, 0, info.biHeight < 0 ? row : height - 1 - row);
    if (target == nullptr) return;
    // The last row may be cut short by the data, so only the bytes that remain are offered.
    ConvertRow(target, dibRowBytes, data + offset, std::min(sourceRowBytes, dataLength - offset), pixelSize);
    if (sourceRowBytes > dataLength - offset) break;
  }
}

bxPackedDib spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette) {
  // The destructor runs on every return below, so the caller must not use or free `bits` after the
  // call.
  struct Freed {
    HGLOBAL block;
    ~Freed() {
      if (block != 0) GlobalFree(block);
    }
  } freed{bits};
  if (header == nullptr || bits == 0) return nullptr;
  // The top bit of rowBytes tells a pixel map from a plain one-bit bitmap, whose pixelSize is not
  // looked at.
  const bool pixelMap = (header->rowBytes & 0x8000) != 0;
  LONG depth = 0;
  if (!pixelMap) {
    depth = 1;
  } else {
    switch (header->pixelSize) {
      case 1: depth = 1; break;
      // DIBs have no common two-bit form, so these pixels go into a four-bit one; ConvertRow
      // widens them.
      case 2:
      case 4: depth = 4; break;
      case 8: depth = 8; break;
      case 16:
      case 24:
      case 32: depth = 24; break;
      default: return nullptr;
    }
  }
  const LONG width = header->bounds.right - header->bounds.left;
  const LONG height = header->bounds.bottom - header->bounds.top;
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  bxPackedDib dib = bxCreateDib(depth, width, height);
  if (dib == nullptr) return nullptr;
  if (palette != 0) bxSetDibColors(dib, palette, 0);
  const auto* data = static_cast<const BYTE*>(GlobalLock(bits));
  if (data != nullptr) {
    // The stated length is capped by the block's real size, so the copy cannot read past its end.
    const LONG available = std::min<LONG>(length, static_cast<LONG>(GlobalSize(bits)));
    // The mask strips the flag bits and leaves the byte count of a row.
    spCopyRowsToDib(dib, data, header->rowBytes & 0x1FFF, available, pixelMap ? header->pixelSize : 1);
    GlobalUnlock(bits);
  }
  return dib;
}

qxDataPair* spFinishDataPair(qxDataPair* pair) {
  if (pair == nullptr) return nullptr;
  const bool reversed = pair->reference == 0 || (pair->reference == 16 && (pair->value == 5 || pair->value == 10));
  if (reversed && pair->values != nullptr && pair->kind > 1) {
    // `kind` serves as the number of values here and is limited to what the allocation holds.
    const LONG held = bxSizePtr(pair->values) / static_cast<LONG>(sizeof(LONG));
    std::reverse(pair->values, pair->values + std::min(pair->kind, held));
  }
  // Mirroring within 1000 undoes itself: 300 becomes 700, and a second call gives 300 again.
  pair->rect.right = 1000 - pair->rect.right;
  pair->rect.bottom = 1000 - pair->rect.bottom;
  return pair;
}

void gfxLineDdaCollect(int x, int y, LPARAM data) {
  auto* points = reinterpret_cast<gfxLineDdaPoints*>(data);
  if (points == nullptr) return;
  if (points->count >= 0 && points->count < 16) points->points[points->count++] = POINT{x, y};
}

}  // extern "C"
