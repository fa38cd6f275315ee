// Outlines ("PG" with 16-bit points, "pg" with 32-bit points, which may be
// one compressed block) and point lists ("2A", "2a").
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"
#include "render/outline.h"
#include "render/scale.h"

using namespace spfileio;

namespace {

// Reads and writes shape outlines and bare point lists, each led by a 32-bit byte length from
// which the reader derives its point count. The readers check that length against the bytes left
// in the stream before they allocate, and hand out a result only once it is complete. A wide
// outline may instead hold its points as one imploded block; its size is then taken from the
// block's own header, and the stream is in compressed mode only while the block is moved. Outline
// records end with a seek to their stated end, so surplus bytes do not disturb what follows.
constexpr LONG kPGHeader = 10;  // 16-bit value and a 16-bit rectangle
// 2 + 16 + 1 bytes. Three unpacked points thus make a length of 19 + 3 * 8 = 43.
constexpr LONG kpgHeader = 19;  // 16-bit value, a 32-bit rectangle and the compressed flag
// Fewer points than this that fail to unpack are skipped without an error.
constexpr LONG kForgivenPoints = 5;

// Lets a half-built outline be freed on every early return; the readers call release() only when
// they hand it to the caller.
struct OutlineDeleter {
  void operator()(qxShapeOutline* outline) const { gfxFreeOutline(outline); }
};
using OutlinePtr = std::unique_ptr<qxShapeOutline, OutlineDeleter>;

// The record's length after its length field, held to what the file has left.
LONG ReadRecordLength(LONG handle, LONG minimum, LONG* length, LONG* end) {
  if (LONG failed = spReadDword(handle, length)) return failed;
  // The minimum is the fixed header, so the callers can subtract it from the length without going
  // below zero.
  if (*length < minimum) return SP_FAIL(engine_message::kBadData);
  const int64_t left = BytesLeft(handle);
  if (left < 0 || *length > left) return SP_FAIL(engine_message::kReadFailed);
  LONG at = 0;
  if (LONG failed = spGetPos(handle, &at)) return failed;
  *end = at + *length;
  return 0;
}

// A new outline of n points (its count set to n) with its bounds.
LONG MakeOutline(int64_t n, const RECT& bounds, OutlinePtr& outline) {
  // The count field is a WORD. A larger n allocates an outline of no points, and the comparison
  // below then turns it down: 65536 is stored as 0, which differs from n.
  outline.reset(gfxNewOutline(n <= 0xFFFF ? static_cast<LONG>(n) : 0));
  if (!outline) return SP_FAIL(engine_message::kNoMemory);
  outline->count = static_cast<WORD>(n);
  if (outline->count != n) return SP_FAIL(engine_message::kUnspecified);
  outline->bounds = bounds;
  return 0;
}

// Leaves the stream at the record's end when its length held more than was read.
LONG FinishRecord(LONG handle, LONG end) {
  // An odd length is tolerated: a "PG" length of 24 gives (24 - 10) / 4 = 3 points, and the 2
  // bytes over are skipped here.
  LONG at = 0;
  if (LONG failed = spGetPos(handle, &at)) return failed;
  return at == end ? 0 : spSetPos(handle, 0, end);
}

// The packed points of a compressed "pg": one block that fills the rest of
// the record; its plain size gives the point count.
LONG PeekPointBlock(LONG handle, LONG end, int64_t* n) {
  LONG at = 0;
  if (LONG failed = spGetPos(handle, &at)) return failed;
  BYTE header[kBlockHeader];
  // Both sizes in the block header are little-endian, unlike the numbers around them, so the
  // header is fetched raw with bxLread.
  if (end - at < kBlockHeader || bxLread(handle, header, kBlockHeader) != kBlockHeader)
    return SP_FAIL(engine_message::kBadData);
  // Goes back to the block's start, because the unpacking read needs the header again.
  if (bxSetPos(handle, at, 0) != at) return SP_FAIL(engine_message::kSeekFailed);
  const uint32_t packed = Little32(header);
  const uint32_t plain = Little32(header + 4);
  // The block must fill the record exactly, hold whole 8-byte points and claim a believable size:
  // 100 packed bytes may stand for at most 25600 plain ones. This runs before the points are
  // allocated, so a damaged size cannot ask for a huge array.
  if (packed != static_cast<uint32_t>(end - at - kBlockHeader) || plain % 8 != 0 ||
      plain > uint64_t{packed} * kMaxPackRatio)
    return SP_FAIL(engine_message::kBadData);
  *n = plain / 8;
  return 0;
}

// Unpacks n points in memory order into the unscaled array. A failure is
// not recorded here: the caller decides whether it is one.
bool ReadPackedPoints(LONG handle, POINT* points, int64_t n) {
  std::vector<BYTE> bytes(static_cast<size_t>(n) * 8);
  // Compressed mode is still on when this returns, whether or not the read worked; ReadPoints32
  // switches it off.
  bxFileCompressed(handle, BX_COMPRESS_IMPLODE);
  const LONG size = static_cast<LONG>(bytes.size());
  const bool read = bxHread(handle, bytes.data(), size) == size;
  for (int64_t i = 0; read && i < n; ++i) {
    // The block holds x and y as little-endian 32-bit values, so they are put together bytewise
    // and not through spReadPoint32.
    points[i].x = static_cast<LONG>(Little32(&bytes[i * 8]));
    points[i].y = static_cast<LONG>(Little32(&bytes[i * 8 + 4]));
  }
  return read;
}

// Fills the unscaled array, which must already hold n points. Returns 0 when filled, -1 when a
// short packed outline was dropped with the stream moved to the record's end, and otherwise the
// error.
LONG ReadPoints32(LONG handle, qxShapeOutline& outline, int64_t n, BOOL packed, LONG end) {
  spFileState& state = spCurrentFile();
  if (!packed) {
    for (int64_t i = 0; i < n; ++i) {
      POINT point{};
      if (LONG failed = spReadPoint32(handle, &point)) return failed;
      outline.unscaled[i] = {point.x, point.y};
    }
    return 0;
  }
  state.compressedRecord = TRUE;
  LONG result = 0;
  if (!ReadPackedPoints(handle, outline.unscaled, n)) {
    result = n < kForgivenPoints ? spSetPos(handle, 0, end) : SP_FAIL(engine_message::kReadFailed);
    // Unfilled points are no outline: a short one is dropped and the item keeps its frame.
    if (result == 0) result = -1;
  }
  // Reached on success and failure alike, so that the next record is not read as compressed data.
  bxFileCompressed(handle, BX_COMPRESS_NONE);
  state.compressedRecord = FALSE;
  return result;
}

LONG WritePoints(LONG handle, const POINT* points, LONG count, LONG size, bool wide) {
  // An empty list is refused here, although ReadPoints accepts a length of 0 as one.
  if (points == nullptr || count <= 0) return SP_FAIL(engine_message::kDataMissing);
  if (LONG failed = spWriteDword(handle, count * size)) return failed;
  for (LONG i = 0; i < count; ++i) {
    const LONG failed = wide ? spWritePoint32(handle, points[i].x, points[i].y)
                             : spWritePoint16(handle, points[i].y, points[i].x);
    if (failed) return failed;
  }
  return 0;
}

// size is the bytes per point in the file, 4 or 8, and must agree with wide. On success the caller
// owns the array, which comes from bxNewArrayPtrN; on failure or for an empty list it gets null
// and 0.
LONG ReadPoints(LONG handle, POINT** points, LONG* count, LONG size, bool wide) {
  if (points == nullptr || count == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *points = nullptr;
  *count = 0;
  LONG bytes = 0;
  if (LONG failed = spReadDword(handle, &bytes)) return failed;
  const int64_t left = BytesLeft(handle);
  // A length that is no whole number of points is an error here, whereas the outline readers skip
  // the surplus.
  if (bytes < 0 || bytes % size != 0) return SP_FAIL(engine_message::kBadData);
  if (left < 0 || bytes > left) return SP_FAIL(engine_message::kReadFailed);
  if (bytes == 0) return 0;
  const LONG n = bytes / size;
  auto* out = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), n));
  if (out == nullptr) return SP_FAIL(engine_message::kNoMemory);
  for (LONG i = 0; i < n; ++i) {
    const LONG failed = wide ? spReadPoint32(handle, &out[i]) : spReadPoint16(handle, &out[i]);
    if (failed) {
      bxDisposPtr(out);
      return failed;
    }
  }
  *points = out;
  *count = n;
  return 0;
}

}  // namespace

extern "C" LONG spReadOutline16(LONG handle, qxShapeOutline** result) {
  if (result == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *result = nullptr;
  LONG length = 0, end = 0;
  if (LONG failed = ReadRecordLength(handle, kPGHeader, &length, &end)) return failed;
  // Read only to get past it: the point count comes from the 32-bit length, as 16 bits cannot hold
  // the length of a large outline.
  WORD dropped = 0;
  RECT bounds{};
  if (LONG failed = spReadWord(handle, &dropped)) return failed;
  if (LONG failed = spReadRect(handle, &bounds)) return failed;
  OutlinePtr outline;
  if (LONG failed = MakeOutline((length - kPGHeader) / 4, bounds, outline)) return failed;
  for (WORD i = 0; i < outline->count; ++i) {
    POINT point{};
    if (LONG failed = spReadPoint16(handle, &point)) return failed;
    outline->points[i] = {point.x, point.y};
  }
  if (LONG failed = FinishRecord(handle, end)) return failed;
  *result = outline.release();
  return 0;
}

extern "C" LONG spReadOutline32(LONG handle, qxShapeOutline** result) {
  if (result == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *result = nullptr;
  LONG length = 0, end = 0;
  if (LONG failed = ReadRecordLength(handle, kpgHeader, &length, &end)) return failed;
  WORD dropped = 0;
  RECT bounds{};
  BYTE packed = 0;
  if (LONG failed = spReadWord(handle, &dropped)) return failed;
  if (LONG failed = spReadRect32(handle, &bounds)) return failed;
  if (LONG failed = spReadChar(handle, &packed)) return failed;
  // Holds for unpacked points only; for a packed record the length says nothing about the count,
  // so PeekPointBlock replaces it.
  int64_t n = (length - kpgHeader) / 8;
  if (packed != 0) {
    if (LONG failed = PeekPointBlock(handle, end, &n)) return failed;
  }
  OutlinePtr outline;
  if (LONG failed = MakeOutline(n, bounds, outline)) return failed;
  if (n != 0) {
    outline->unscaled = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), static_cast<LONG>(n)));
    outline->shadow = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), static_cast<LONG>(n)));
    if (outline->unscaled == nullptr || outline->shadow == nullptr)
      return SP_FAIL(engine_message::kNoMemory);
    // Marks each shadow point as not yet set.
    for (int64_t i = 0; i < n; ++i) outline->shadow[i].x = kUnsetShadow;
    const LONG read = ReadPoints32(handle, *outline, n, packed, end);
    // A dropped short outline counts as success with a null result, so callers must check the
    // pointer as well as the return value.
    if (read == -1) return 0;
    if (read != 0) return read;
    // The record's rectangle is in the coordinates of the scale it was
    // written at, its points in units: the points' own bounds are the units'
    // rectangle the loaded outline is rescaled from.
    RECT& units = outline->unscaledBounds;
    // Starts from the first point, not from zero, so that outlines away from the origin get tight
    // bounds: (5, 9) and (2, 12) give left 2, top 9, right 5, bottom 12.
    units = {outline->unscaled[0].x, outline->unscaled[0].y, outline->unscaled[0].x, outline->unscaled[0].y};
    for (int64_t i = 1; i < n; ++i) {
      const POINT& p = outline->unscaled[i];
      units = {std::min(units.left, p.x), std::min(units.top, p.y), std::max(units.right, p.x),
               std::max(units.bottom, p.y)};
    }
  }
  if (LONG failed = FinishRecord(handle, end)) return failed;
  *result = outline.release();
  return 0;
}

extern "C" LONG spWriteOutline16(LONG handle, const qxShapeOutline* outline) {
  if (outline == nullptr || outline->points == nullptr) return SP_FAIL(engine_message::kDataMissing);
  const LONG n = outline->count;
  const LONG length = n * 4 + kPGHeader;
  if (LONG failed = spWriteDword(handle, length)) return failed;
  // Only the low 16 bits of the length fit: 16382 points make 65538, which is stored here as 2.
  if (LONG failed = spWriteWord(handle, length)) return failed;
  const RECT& b = outline->bounds;
  if (LONG failed = spWriteRect(handle, b.left, b.top, b.right, b.bottom)) return failed;
  for (LONG i = 0; i < n; ++i) {
    if (LONG failed = spWritePoint16(handle, outline->points[i].y, outline->points[i].x)) return failed;
  }
  return 0;
}

extern "C" LONG spWriteOutline32(LONG handle, const qxShapeOutline* outline) {
  if (outline == nullptr) return SP_FAIL(engine_message::kDataMissing);
  // The unscaled points are preferred, since the reader puts what it loads into that array; the
  // scaled ones serve only when there are none.
  const POINT* points = outline->unscaled != nullptr ? outline->unscaled : outline->points;
  if (points == nullptr) return SP_FAIL(engine_message::kDataMissing);
  spFileState& state = spCurrentFile();
  const LONG n = outline->count;
  const LONG length = n * 8 + kpgHeader;
  // Ten points are still written plainly, eleven are packed if the save allows compression. Eleven
  // points are 88 bytes, well above the size from which a transfer becomes a compressed block.
  const bool packed = state.compressionAllowed && n > 10;
  LONG start = 0;
  // A packed outline's length is what the block really took, patched at the end.
  if (LONG failed = packed ? spBeginLength(handle, &start) : spWriteDword(handle, length)) return failed;
  // Even for a packed outline this is the low half of the unpacked length.
  if (LONG failed = spWriteWord(handle, length)) return failed;
  const RECT& b = outline->bounds;
  if (LONG failed = spWriteRect32(handle, b.left, b.top, b.right, b.bottom)) return failed;
  if (LONG failed = spWriteByte(handle, packed ? 1 : 0)) return failed;
  if (!packed) {
    for (LONG i = 0; i < n; ++i) {
      if (LONG failed = spWritePoint32(handle, points[i].x, points[i].y)) return failed;
    }
    return 0;
  }
  // The points are laid out as ReadPackedPoints takes them apart, and go out in a single write so
  // that they form the one block PeekPointBlock expects.
  std::vector<BYTE> bytes(static_cast<size_t>(n) * 8);
  for (LONG i = 0; i < n; ++i) {
    PutLittle(&bytes[i * 8], static_cast<uint32_t>(points[i].x), 4);
    PutLittle(&bytes[i * 8 + 4], static_cast<uint32_t>(points[i].y), 4);
  }
  state.compressedRecord = TRUE;
  bxFileCompressed(handle, BX_COMPRESS_IMPLODE);
  const LONG written = spWriteBytes(handle, static_cast<LONG>(bytes.size()), bytes.data());
  // The mode is reset before the result is looked at, so a failed write does not leave it on. It
  // must also be off before spEndLength patches the length.
  bxFileCompressed(handle, BX_COMPRESS_NONE);
  state.compressedRecord = FALSE;
  if (written != 0) return written;
  return spEndLength(handle, start);
}

extern "C" LONG spWritePointList16(LONG handle, const POINT* points, LONG count) {
  return WritePoints(handle, points, count, 4, false);
}

extern "C" LONG spWritePointList32(LONG handle, const POINT* points, LONG count) {
  return WritePoints(handle, points, count, 8, true);
}

extern "C" LONG spReadPointList16(LONG handle, POINT** points, LONG* count) {
  return ReadPoints(handle, points, count, 4, false);
}

extern "C" LONG spReadPointList32(LONG handle, POINT** points, LONG* count) {
  return ReadPoints(handle, points, count, 8, true);
}
