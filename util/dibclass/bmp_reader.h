// Reading BMP files into packed pictures, and the file header written for
// one.
#pragma once

#include <platform/types.h>

#include <array>
#include <functional>
#include <span>

namespace qndul::dibclass {

// Reads exactly the count of bytes asked for; false when they are not there.
using ByteSource = std::function<bool(void* buffer, size_t count)>;

struct Picture {
  HGLOBAL block = 0;  // a fixed global block: header, colour table, pixels
  DWORD size = 0;     // bytes of the picture in the block
};

// Reads one BMP file from the source and no byte beyond its pixels. Info
// headers of 40 bytes and their longer forms (52, 56, 108, 124) come back as
// a 40-byte header (bit-field masks behind it when they are not the plain
// layout), core headers as a 12-byte header; rows come back bottom-up.
// A damaged or unsupported file gives an empty picture.
Picture ReadBmp(const ByteSource& source);

// A source over bytes in memory.
ByteSource MemorySource(std::span<const BYTE> bytes);

// Bytes of header, colour table and masks in front of a picture's pixels.
DWORD PixelOffsetOf(const void* picture);

// The 14-byte file header of a picture of `size` bytes, in file order.
std::array<BYTE, 14> FileHeaderOf(const void* picture, DWORD size);

}  // namespace qndul::dibclass
