// bxFileCopyData: raw copies, and raw implode data (no block header) packed
// or unpacked on the way.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include "compress/block_codec.h"
#include "compress/implode.h"
#include "streams/stream_record.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

namespace qndul {
namespace {

constexpr LONG kRawPiece = 1024;
// Implode cannot pack more than a few hundred bytes into one byte, so this
// bounds what a damaged stream can make the unpacker produce.
constexpr size_t kMaxExpansion = 512;
// A second ceiling beside the ratio: 100 packed bytes may unpack to 51200, but 3 MiB stop at 1 GiB
// instead of 1.5.
constexpr size_t kMaxUnpacked = size_t{1} << 30;

// A short read counts as failure, because part of an implode stream cannot be unpacked.
bool readExactly(LONG handle, std::vector<uint8_t>& bytes, LONG count) {
  bytes.resize(static_cast<size_t>(count));
  return bxLread(handle, bytes.data(), count) == count;
}

LONG writeAll(LONG handle, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0;
  if (bytes.size() > 0x7FFFFFFF) return 0;
  LONG n = bxLwrite(handle, bytes.data(), static_cast<LONG>(bytes.size()));
  return std::max<LONG>(n, 0);
}

// Nothing reaches the destination until the whole input has unpacked, though the source has moved
// on by then.
LONG explodeCopy(LONG source, LONG destination, LONG count) {
  std::vector<uint8_t> packed;
  if (!readExactly(source, packed, count)) return 0;
  std::vector<uint8_t> plain;
  size_t limit = std::min(packed.size() * kMaxExpansion, kMaxUnpacked);
  if (qnd::implode::Explode(packed, plain, limit) != qnd::implode::ExplodeResult::Ok) return 0;
  return writeAll(destination, plain);
}

LONG implodeCopy(LONG source, LONG destination, LONG count) {
  std::vector<uint8_t> plain;
  if (!readExactly(source, plain, count)) return 0;
  return writeAll(destination, qnd::implode::Implode(plain, qnd::implode::kDictionaryBits2K));
}

// Copies in pieces of at most 1024 bytes, so 2500 go as 1024, 1024 and 452. The total counts bytes
// written and is kept when a read or write falls short.
LONG rawCopy(LONG source, LONG destination, LONG count, LONG* counter) {
  BYTE piece[kRawPiece];
  LONG total = 0;
  while (total < count) {
    LONG want = std::min(kRawPiece, count - total);
    LONG got = bxLread(source, piece, want);
    if (got <= 0) break;
    LONG put = bxLwrite(destination, piece, got);
    if (put > 0) total += put;
    if (counter) {
      *counter = total;
      if (*counter < 0) return -1;
    }
    if (got < want || put != got) break;
  }
  return total;
}

LONG copyOnce(LONG source, const bxFileHandle& s, LONG destination, const bxFileHandle& d, LONG count,
              LONG* counter) {
  // The caller has already refused two compressed streams, so at most one of these tests holds.
  // Only the raw copy reports progress through the counter.
  if (s.compression) return explodeCopy(source, destination, count);
  if (d.compression) return implodeCopy(source, destination, count);
  return rawCopy(source, destination, count, counter);
}

}  // namespace
}  // namespace qndul

using namespace qndul;

extern "C" LONG bxFileCopyData(LONG source, LONG destination, LONG count, LONG pieceSize, LONG* counter) {
  if (counter) *counter = 0;
  bxFileHandle* s = UsableStream(source);
  bxFileHandle* d = UsableStream(destination);
  if (!s || !d || (s->compression && d->compression)) return -1;
  if (count == 0) {
    // The mode is kept across the size and position calls and put back, so measuring the source
    // cannot change how it is copied.
    DWORD mode = s->compression;
    LONG size = bxGetSize(source);
    LONG at = bxGetPos(source);
    s->compression = mode;
    if (size < 0 || at < 0) return -1;
    // A count of 0 means everything from the current position on. At the end of the source this is
    // 0 again, and the answer is -1.
    count = size - at;
  }
  if (count <= 0) return -1;
  try {
    LONG result;
    if (pieceSize > 0) {
      result = 0;
      // Pieces are measured in source bytes: 2500 with a piece size of 1000 makes 1000, 1000 and
      // 500. Each one is packed or unpacked by itself, so when unpacking, each must be a whole
      // implode stream.
      for (LONG done = 0; done < count;) {
        LONG n = std::min(pieceSize, count - done);
        LONG r = copyOnce(source, *s, destination, *d, n, nullptr);
        if (r <= 0) break;
        // The result adds up bytes written, which differ from the bytes read when either side is
        // compressed.
        result += r;
        done += n;
        // A short raw piece means the source ran out or the write stopped. With compression a
        // smaller result is normal and must not end the loop.
        if (!s->compression && !d->compression && r < n) break;
      }
    } else {
      result = copyOnce(source, *s, destination, *d, count, counter);
      if (result < 0) return -1;
    }
    if (counter) *counter = result;
    return result;
  } catch (const std::exception&) {
    return -1;
  }
}
