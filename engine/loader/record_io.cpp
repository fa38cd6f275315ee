/*
 * Bounds the sizes and counts read from a stream by the bytes still left in it, so callers can
 * allocate and read by them. The outputs stay 0 when a read or check fails.
 */
#include "loader/record_io.h"

#include <qndul50/compress.h>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

namespace flburst {

LONG CheckFits(LONG stream, int64_t n) {
  const int64_t left = spfileio::BytesLeft(stream);
  if (n < 0 || left < 0 || n > left) return FLB_FAIL(engine_message::kBadData);
  return 0;
}

LONG ReadRecordSize(LONG stream, LONG* size) {
  *size = 0;
  LONG value = 0;
  if (LONG failed = spReadDword(stream, &value)) return failed;
  if (LONG failed = CheckFits(stream, value)) return failed;
  *size = value;
  return 0;
}

LONG ReadCheckedCount(LONG stream, int64_t unit, LONG* count) {
  *count = 0;
  LONG value = 0;
  if (LONG failed = spReadDword(stream, &value)) return failed;
  if (value < 0) return FLB_FAIL(engine_message::kBadData);
  // The product is taken in 64 bits: a count of 0x40000000 with 8-byte units would wrap to 0 in 32
  // bits and pass.
  if (LONG failed = CheckFits(stream, int64_t{value} * unit)) return failed;
  *count = value;
  return 0;
}

LONG PeekBlockFits(LONG stream) {
  LONG at = 0;
  if (LONG failed = spGetPos(stream, &at)) return failed;
  LONG count = 0;
  if (LONG failed = spReadDword(stream, &count)) return failed;
  // Taken as unsigned, 0xFFFFFFFF is tested as 4294967295, not -1. The result waits until the
  // position is restored.
  const LONG fits = CheckFits(stream, static_cast<uint32_t>(count));
  if (!spfileio::SeekKeepingMode(stream, at)) return FLB_FAIL(engine_message::kSeekFailed);
  return fits;
}

LONG SeekTo(LONG stream, LONG position) {
  if (!spfileio::SeekKeepingMode(stream, position)) return FLB_FAIL(engine_message::kSeekFailed);
  return 0;
}

}  // namespace flburst
