// bxHread / bxHwrite by compression mode, and the implode blocks of mode 1.
#include <platform/mmio.h>

#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include "compress/block_codec.h"
#include "compress/deflate_stream.h"
#include "compress/implode.h"
#include "streams/stream_record.h"

#include <new>
#include <stdexcept>
#include <vector>

namespace qndul {
namespace {

constexpr LONG kHeaderSize = 8;

void putWord(BYTE* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

// The top byte is widened to unsigned before the shift, as a value of 128 or more would not fit a
// signed int.
uint32_t getWord(const BYTE* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// Writes the 8-byte header over the placeholder at `start` and returns to
// `end`, leaving the mode alone.
bool patchHeader(HMMIO mmio, LONG start, LONG end, uint32_t packed, uint32_t plain) {
  // Goes to mmio directly, so the stream's compression mode plays no part in how the header is
  // written.
  BYTE header[kHeaderSize];
  putWord(header, packed);
  putWord(header + 4, plain);
  return mmioSeek(mmio, start, SEEK_SET) == start &&
         mmioWrite(mmio, reinterpret_cast<const char*>(header), kHeaderSize) == kHeaderSize &&
         mmioSeek(mmio, end, SEEK_SET) == end;
}

// Writes a zero header, the packed data, then the true sizes over the zeros, since the packed size
// is known only after packing. The answer is the number of plain bytes taken, not the bytes
// stored.
LONG writeImplodeBlock(LONG handle, bxFileHandle& s, std::span<const BYTE> data) {
  DWORD mode = s.compression;
  LONG start = mmioSeek(s.mmio, 0, SEEK_CUR);
  // With the mode at 0 the header and the packed bytes go out as they are; the caller's mode
  // returns once the header is in place.
  s.compression = 0;
  const BYTE zeros[kHeaderSize] = {};
  if (start < 0 || bxLwrite(handle, zeros, kHeaderSize) != kHeaderSize) return 0;
  std::vector<uint8_t> packed = qnd::implode::Implode(data, qnd::implode::kDictionaryBits2K);
  if (packed.size() > 0x7FFFFFFF) return 0;
  LONG n = static_cast<LONG>(packed.size());
  if (bxLwrite(handle, packed.data(), n) != n) return 0;
  LONG end = mmioSeek(s.mmio, 0, SEEK_CUR);
  // Also covers a failed seek, which gives -1.
  if (end <= start || !patchHeader(s.mmio, start, end, static_cast<uint32_t>(n), static_cast<uint32_t>(data.size())))
    return 0;
  s.compression = mode;
  return static_cast<LONG>(data.size());
}

LONG readImplodeBlock(LONG handle, bxFileHandle& s, std::span<BYTE> out) {
  BYTE header[kHeaderSize];
  if (bxLread(handle, header, kHeaderSize) != kHeaderSize) return 0;
  uint32_t packedSize = getWord(header);
  uint32_t plainSize = getWord(header + 4);
  // A block is read whole or not at all: a buffer smaller than its plain size gets 0 rather than a
  // first part.
  if (!BlockHeaderPlausible(packedSize, plainSize) || plainSize > out.size()) return 0;
  // The packed bytes must be there before anything is allocated for them.
  LONG at = mmioSeek(s.mmio, 0, SEEK_CUR);
  LONG end = mmioSeek(s.mmio, 0, SEEK_END);
  // The header's size is held against the bytes left in the file: one that claims 500 with 300
  // left is refused. The seek back must succeed, or the read below would start at the end.
  if (at < 0 || end < 0 || mmioSeek(s.mmio, at, SEEK_SET) != at || packedSize > static_cast<uint32_t>(end - at))
    return 0;
  std::vector<uint8_t> packed(packedSize);
  if (bxLread(handle, packed.data(), static_cast<LONG>(packedSize)) != static_cast<LONG>(packedSize)) return 0;
  // Limits the output to the size in the header, even when the caller's buffer is larger.
  return ExplodeInto(packed, out.first(plainSize));
}

}  // namespace

bool BlockHeaderPlausible(uint32_t packedSize, uint32_t plainSize) {
  // The product is taken in 64 bits, as ten times a large plain size would overflow 32. A plain
  // size of 100 allows up to 1000 packed bytes.
  return packedSize != 0 && plainSize != 0 && plainSize <= 0x7FFFFFFF && uint64_t{packedSize} <= uint64_t{plainSize} * 10;
}

LONG ExplodeInto(std::span<const uint8_t> packed, std::span<BYTE> out) {
  std::vector<uint8_t> plain;
  plain.reserve(out.size());
  // Unpacks into a separate vector, so damaged data leave the caller's buffer untouched.
  if (qnd::implode::Explode(packed, plain, out.size()) != qnd::implode::ExplodeResult::Ok) return 0;
  std::copy(plain.begin(), plain.end(), out.begin());
  return static_cast<LONG>(plain.size());
}

}  // namespace qndul

using namespace qndul;

// Sets the mode, or reports it for the query value. A result of 0 can mean no compression, an
// unknown handle or a mode out of range.
extern "C" LONG bxFileCompressed(LONG handle, LONG mode) {
  bxFileHandle* s = FindStream(handle);
  if (!s) return 0;
  if (mode == BX_COMPRESS_QUERY) return static_cast<LONG>(s->compression);
  if (mode < BX_COMPRESS_NONE || mode > BX_COMPRESS_DEFLATE) return 0;
  s->compression = static_cast<DWORD>(mode);
  return mode;
}

// Answers -1 only for an unusable stream; empty requests, damaged blocks and failed reads give 0.
// In implode mode the length is the buffer's room, and one call consumes one block.
extern "C" LONG bxHread(LONG handle, void* buffer, LONG length) {
  bxFileHandle* s = UsableStream(handle);
  if (!s) return -1;
  if (length <= 0 || !buffer) return 0;
  std::span<BYTE> out(static_cast<BYTE*>(buffer), static_cast<size_t>(length));
  try {
    switch (s->compression) {
      case BX_COMPRESS_IMPLODE: return readImplodeBlock(handle, *s, out);
      case BX_COMPRESS_DEFLATE: return InflateFromStream(handle, out);
      // Turns a negative result of the plain read into 0, to match the compressed modes.
      default: return std::max<LONG>(bxLread(handle, buffer, length), 0);
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

extern "C" LONG bxHwrite(LONG handle, const void* data, LONG length) {
  bxFileHandle* s = UsableStream(handle);
  if (!s) return -1;
  if (length <= 0 || !data) return 0;
  std::span<const BYTE> in(static_cast<const BYTE*>(data), static_cast<size_t>(length));
  try {
    switch (s->compression) {
      case BX_COMPRESS_IMPLODE: return writeImplodeBlock(handle, *s, in);
      case BX_COMPRESS_DEFLATE: {
        LONG start = mmioSeek(s->mmio, 0, SEEK_CUR);
        const BYTE zeros[kHeaderSize] = {};
        s->compression = 0;
        if (start < 0 || bxLwrite(handle, zeros, kHeaderSize) != kHeaderSize) return 0;
        if (DeflateToStream(handle, in) < 0) return 0;
        LONG end = mmioSeek(s->mmio, 0, SEEK_CUR);
        // The packed size stays 0 in a deflate header and only the plain size is filled in. Read
        // in implode mode, such a block fails BlockHeaderPlausible.
        if (!patchHeader(s->mmio, start, end, 0, static_cast<uint32_t>(length))) return 0;
        s->compression = BX_COMPRESS_DEFLATE;
        return length;
      }
      default: return std::max<LONG>(bxLwrite(handle, data, length), 0);
    }
  } catch (const std::exception&) {
    return 0;
  }
}
