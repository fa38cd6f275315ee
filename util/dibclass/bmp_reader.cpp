/*
 * Reads a BMP from a byte source into one global memory block holding a packed picture, and builds
 * the file header that goes in front of such a block. ReadBmp can only move forward, so it takes
 * headers, masks, colour table, gap and pixels in file order and tracks its position in consumed.
 * Dimensions, table and pixel size are checked before the block is allocated, and a refusal
 * returns an empty Picture. The result has bottom-up rows and a 12- or 40-byte header, whichever
 * longer header the file had.
 */
#include "dibclass/bmp_reader.h"

#include <platform/gdi/records.h>
#include <platform/memory.h>
#include <qndul50/dib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace qndul::dibclass {

namespace {

constexpr DWORD kFileHeader = 14;
constexpr DWORD kCore = 12, kInfo = 40;
constexpr LONG kMaxSide = 8192;

DWORD le32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD le16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

void put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
void put16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

// Checked before the header buffer grows, so a size read from the file can ask for no more than
// 124 bytes.
bool knownHeaderSize(DWORD size) {
  return size == kCore || size == kInfo || size == 52 || size == 56 || size == 108 || size == 124;
}

// What the file's header says, widened to one form.
struct Header {
  DWORD size = 0;
  LONG width = 0;
  LONG height = 0;  // negative: top-down rows
  WORD planes = 0;
  WORD bits = 0;
  DWORD compression = BI_RGB;
  DWORD imageSize = 0;
  LONG xPels = 0, yPels = 0;
  DWORD colorsUsed = 0, colorsImportant = 0;
  std::array<DWORD, 3> masks{};
  bool hasMasks = false;  // the masks are part of the header (52 bytes and longer)
};

// The buffer must hold as many bytes as its first field says. A core header has only unsigned
// 16-bit sides, so its height is never negative, and the fields it lacks keep their defaults.
Header parseHeader(const std::vector<BYTE>& h) {
  Header r;
  r.size = le32(h.data());
  if (r.size == kCore) {
    r.width = le16(&h[4]);
    r.height = le16(&h[6]);
    r.planes = le16(&h[8]);
    r.bits = le16(&h[10]);
    return r;
  }
  r.width = static_cast<LONG>(le32(&h[4]));
  r.height = static_cast<LONG>(le32(&h[8]));
  r.planes = le16(&h[12]);
  r.bits = le16(&h[14]);
  r.compression = le32(&h[16]);
  r.imageSize = le32(&h[20]);
  r.xPels = static_cast<LONG>(le32(&h[24]));
  r.yPels = static_cast<LONG>(le32(&h[28]));
  r.colorsUsed = le32(&h[32]);
  r.colorsImportant = le32(&h[36]);
  // The masks lie right behind the first 40 bytes.
  if (r.size >= 52) {
    r.hasMasks = true;
    for (int i = 0; i < 3; ++i) r.masks[static_cast<size_t>(i)] = le32(&h[40 + 4 * static_cast<size_t>(i)]);
  }
  return r;
}

// The limits on height also make it possible to negate it later without overflow.
bool plausible(const Header& h) {
  if (h.planes != 1 || h.width <= 0 || h.width > kMaxSide || h.height == 0 || h.height < -kMaxSide ||
      h.height > kMaxSide)
    return false;
  if (h.size == kCore) return h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 24;
  switch (h.compression) {
    case BI_RGB: return h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    // Run-length rows have no fixed length and could not be swapped in place, so top-down ones are
    // refused.
    case BI_RLE8: return h.bits == 8 && h.height > 0;
    case BI_RLE4: return h.bits == 4 && h.height > 0;
    case BI_BITFIELDS: return h.bits == 16 || h.bits == 32;
    default: return false;
  }
}

// The bit-field masks that say no more than the plain layout of the depth.
bool plainMasks(const Header& h) {
  // At 16 bits the plain layout is 5-5-5; a 5-6-5 picture therefore keeps its masks.
  if (h.bits == 32) return h.masks == std::array<DWORD, 3>{0xFF0000, 0xFF00, 0xFF};
  return h.masks == std::array<DWORD, 3>{0x7C00, 0x3E0, 0x1F};
}

// The source cannot seek, so the bytes are read and dropped: 5000 bytes go as 4096 and 904.
bool skip(const ByteSource& source, DWORD count) {
  std::array<BYTE, 4096> scratch;
  while (count > 0) {
    DWORD piece = std::min<DWORD>(count, scratch.size());
    if (!source(scratch.data(), piece)) return false;
    count -= piece;
  }
  return true;
}

// Frees the block on every early return of ReadBmp until release hands it over.
struct GlobalBlock {
  HGLOBAL handle = 0;
  ~GlobalBlock() {
    if (handle) GlobalFree(handle);
  }
  HGLOBAL release() { return std::exchange(handle, HGLOBAL(0)); }
};

}  // namespace

// The caller gets ownership of the returned handle.
Picture ReadBmp(const ByteSource& source) {
  BYTE file[kFileHeader];
  if (!source(file, sizeof file) || file[0] != 'B' || file[1] != 'M') return {};
  const DWORD fileSize = le32(&file[2]);
  const DWORD pixelOffset = le32(&file[10]);

  std::vector<BYTE> raw(4);
  if (!source(raw.data(), 4) || !knownHeaderSize(le32(raw.data()))) return {};
  raw.resize(le32(raw.data()));
  if (!source(raw.data() + 4, raw.size() - 4)) return {};
  Header h = parseHeader(raw);
  if (!plausible(h)) return {};
  DWORD consumed = kFileHeader + h.size;

  const bool core = h.size == kCore;
  const bool bitFields = h.compression == BI_BITFIELDS;
  // With a 40-byte header the masks follow as 12 separate bytes; longer headers already contained
  // them.
  if (bitFields && !h.hasMasks) {
    BYTE masks[12];
    if (!source(masks, sizeof masks)) return {};
    for (size_t i = 0; i < 3; ++i) h.masks[i] = le32(&masks[4 * i]);
    consumed += 12;
  }
  // Masks that describe the plain layout are dropped and the picture is stored as BI_RGB.
  const bool keepMasks = bitFields && !plainMasks(h);

  // Palette pictures hold at most one entry per pixel value; deeper ones may
  // carry a table for palette displays.
  const DWORD fullTable = h.bits <= 8 ? 1u << h.bits : 0;
  DWORD colors = h.colorsUsed ? h.colorsUsed : fullTable;
  // A 4-bit picture may have up to 16 colours, a 24-bit one up to 256.
  if ((fullTable && colors > fullTable) || colors > 256) return {};
  const DWORD entrySize = core ? 3 : 4;
  const DWORD tableBytes = colors * entrySize;

  const LONG rows = h.height < 0 ? -h.height : h.height;
  // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, giving 16 bytes.
  const DWORD stride = static_cast<DWORD>(((int64_t{h.width} * h.bits + 31) / 32) * 4);
  const uint64_t plainBytes = uint64_t{stride} * static_cast<uint64_t>(rows);
  uint64_t pixelBytes = plainBytes;
  if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
    pixelBytes = h.imageSize;
    // A file that leaves the image size at 0 is taken to have pixels up to its end.
    if (pixelBytes == 0 && fileSize > pixelOffset) pixelBytes = fileSize - pixelOffset;
    // No run-length picture needs more than two bytes per pixel and a code
    // per row.
    const uint64_t most = 2 * plainBytes + 4 * static_cast<uint64_t>(rows) + 4;
    // This length comes from the file, so the limit keeps it from driving the allocation: 10 x 10
    // at 8 bits has 120 plain bytes and may take 2 * 120 + 40 + 4 = 284.
    if (pixelBytes == 0 || pixelBytes > most) return {};
  }

  const DWORD outHeader = core ? kCore : kInfo;
  const DWORD outMasks = keepMasks ? 12 : 0;
  const uint64_t total = uint64_t{outHeader} + outMasks + tableBytes + pixelBytes;
  // One spare byte behind the picture, as pictures read from files keep.
  GlobalBlock block{GlobalAlloc(GPTR, static_cast<SIZE_T>(total + 1))};
  if (!block.handle) return {};
  auto* out = static_cast<BYTE*>(GlobalLock(block.handle));

  if (core) {
    put32(out, kCore);
    put16(out + 4, static_cast<WORD>(h.width));
    put16(out + 6, static_cast<WORD>(rows));
    put16(out + 8, 1);
    put16(out + 10, h.bits);
  } else {
    put32(out, kInfo);
    put32(out + 4, static_cast<DWORD>(h.width));
    put32(out + 8, static_cast<DWORD>(rows));
    put16(out + 12, 1);
    put16(out + 14, h.bits);
    put32(out + 16, keepMasks ? BI_BITFIELDS : (bitFields ? BI_RGB : h.compression));
    put32(out + 20, static_cast<DWORD>(pixelBytes));
    put32(out + 24, static_cast<DWORD>(h.xPels));
    put32(out + 28, static_cast<DWORD>(h.yPels));
    put32(out + 32, h.colorsUsed);
    // The count of important colours may not exceed the table actually stored.
    put32(out + 36, std::min(h.colorsImportant, colors));
    if (keepMasks)
      for (size_t i = 0; i < 3; ++i) put32(out + kInfo + 4 * i, h.masks[i]);
  }
  BYTE* table = out + outHeader + outMasks;
  if (!source(table, tableBytes)) return {};
  consumed += tableBytes;

  // The pixels start where the file header says; 0 there means right behind
  // the colour table. An offset inside the headers or the table is damage.
  if (pixelOffset != 0) {
    // With a 40-byte header and 256 colours, consumed is 14 + 40 + 1024 = 1078; an offset of 1100
    // skips 22 bytes.
    if (pixelOffset < consumed || !skip(source, pixelOffset - consumed)) return {};
  }
  BYTE* bits = table + tableBytes;
  if (!source(bits, static_cast<size_t>(pixelBytes))) return {};
  if (h.height < 0) {
    std::vector<BYTE> swap(stride);
    // The outer rows are swapped moving inwards; with an odd count the middle row stays in place.
    for (LONG top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
      BYTE* a = bits + size_t{stride} * static_cast<size_t>(top);
      BYTE* b = bits + size_t{stride} * static_cast<size_t>(bottom);
      std::memcpy(swap.data(), a, stride);
      std::memcpy(a, b, stride);
      std::memcpy(b, swap.data(), stride);
    }
  }
  // The library's own check runs last, because it looks at the finished block.
  if (!core && !bxDIBAccessPTR(out, FALSE)) return {};
  // The size leaves out the spare byte.
  return {block.release(), static_cast<DWORD>(total)};
}

// The source keeps its own position but not the bytes, which must outlive it. A request beyond the
// end fails without moving.
ByteSource MemorySource(std::span<const BYTE> bytes) {
  return [bytes, at = size_t{0}](void* buffer, size_t count) mutable {
    // The position never passes the end, so the subtraction cannot wrap, whereas at + count could.
    if (count > bytes.size() - at) return false;
    std::memcpy(buffer, bytes.data() + at, count);
    at += count;
    return true;
  };
}

// Core tables have 3 bytes per colour, so their size is worked out here from the count.
DWORD PixelOffsetOf(const void* picture) {
  const auto* p = static_cast<const BYTE*>(picture);
  const DWORD size = le32(p);
  if (size == kCore) return kCore + 3 * static_cast<DWORD>(bxDibNumColors(const_cast<void*>(picture)));
  return size + static_cast<DWORD>(bxPaletteSize(const_cast<void*>(picture)));
}

std::array<BYTE, 14> FileHeaderOf(const void* picture, DWORD size) {
  std::array<BYTE, 14> header{};
  // Stored low byte first, this gives the letters B and M; the reserved bytes 6 to 9 stay 0.
  put16(header.data(), 0x4D42);
  put32(header.data() + 2, size + kFileHeader);
  put32(header.data() + 10, kFileHeader + PixelOffsetOf(picture));
  return header;
}

}  // namespace qndul::dibclass
