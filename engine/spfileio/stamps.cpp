// Identity stamps: the time in seconds and a process-wide sequence number,
// stored as raw bytes in memory order after a 32-bit length of 6.
#include <platform/clock.h>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

constexpr LONG kStampBytes = 6;
constexpr uint64_t kFileTimeOfUnixEpoch = 116444736000000000u;

// Incremented before each new stamp; the engine runs on the host's main thread.
WORD g_sequence = 0;

// The C run-time's time in seconds, from the layer's clock.
DWORD SecondsNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const uint64_t ticks = uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
  return ticks < kFileTimeOfUnixEpoch ? 0 : static_cast<DWORD>((ticks - kFileTimeOfUnixEpoch) / 10'000'000u);
}

bool IsEmpty(const spIdStamp& stamp) { return stamp.time == 0 && stamp.sequence == 0; }

}  // namespace

void spResetStampSequence() { g_sequence = 0; }

extern "C" void spStampId(spIdStamp* stamp, LONG flags) {
  if (stamp == nullptr) return;
  if (flags & 1) {
    *stamp = spIdStamp{};
    return;
  }
  if ((flags & 2) || IsEmpty(*stamp)) *stamp = spIdStamp{SecondsNow(), ++g_sequence};
}

extern "C" BOOL spSameId(const spIdStamp* a, const spIdStamp* b) {
  if (a == nullptr || b == nullptr || IsEmpty(*a)) return FALSE;
  return a->time == b->time && a->sequence == b->sequence;
}

extern "C" LONG spReadId(LONG handle, spIdStamp* stamp) {
  if (stamp == nullptr) return SP_FAIL(engine_message::kDataMissing);
  LONG length = 0;
  if (LONG failed = spReadDword(handle, &length)) return failed;
  if (length != kStampBytes) return SP_FAIL(engine_message::kReadFailed);
  BYTE bytes[kStampBytes];
  if (LONG failed = spReadBytes(handle, kStampBytes, bytes)) return failed;
  stamp->time = Little32(bytes);
  stamp->sequence = static_cast<WORD>(bytes[4] | bytes[5] << 8);
  return 0;
}

extern "C" LONG spWriteId(LONG handle, const spIdStamp* stamp) {
  if (stamp == nullptr) return SP_FAIL(engine_message::kDataMissing);
  if (LONG failed = spWriteDword(handle, kStampBytes)) return failed;
  BYTE bytes[kStampBytes];
  PutLittle(bytes, stamp->time, 4);
  PutLittle(bytes + 4, stamp->sequence, 2);
  return spWriteBytes(handle, kStampBytes, bytes);
}
