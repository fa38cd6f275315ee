// Counted strings: a 1-byte count for real "ST" tags, a 32-bit count for
// every other family.
#include <algorithm>
#include <cstring>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

constexpr LONG kShortMax = 255;

}  // namespace

extern "C" LONG spReadString(LONG handle, LPSTR* dest, LONG max) {
  if (dest == nullptr || (*dest != nullptr && max < 1)) return SP_FAIL(engine_message::kDataMissing);
  int64_t count = 0;
  if (spFamilyOf(spCurrentFile().lastTag) == spFamily("ST")) {
    BYTE byte = 0;
    if (LONG failed = spReadChar(handle, &byte)) return failed;
    count = byte;
  } else {
    LONG value = 0;
    if (LONG failed = spReadDword(handle, &value)) return failed;
    count = static_cast<uint32_t>(value);
  }
  // A count the rest of the file cannot hold is a damaged file, found before anything is allocated.
  const int64_t available = PlainBytesAvailable(handle);
  if (available < 0 || count > available) return SP_FAIL(engine_message::kReadFailed);
  const LONG kept = static_cast<LONG>(max >= 1 ? std::min<int64_t>(max - 1, count) : count);
  if (*dest == nullptr) {
    *dest = static_cast<LPSTR>(bxNewPtrN(kept + 1));
    if (*dest == nullptr) return SP_FAIL(engine_message::kNoMemory);
  }
  if (LONG failed = spReadBytes(handle, kept, *dest)) return failed;
  (*dest)[kept] = '\0';
  if (count > kept) return spSetPos(handle, 1, static_cast<LONG>(count - kept));
  return 0;
}

extern "C" LONG spReadNewString(LONG handle, LPSTR* dest) {
  if (dest == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *dest = nullptr;
  return spReadString(handle, dest, 0);
}

extern "C" LONG spReadStringMax(LONG handle, LPSTR buffer, LONG size) {
  return spReadString(handle, &buffer, size);
}

extern "C" LONG spWriteString(LONG handle, LPCSTR text, WORD family) {
  if (text == nullptr) text = "";
  const size_t length = std::strlen(text);
  if (length > 0x7FFFFFFF) return SP_FAIL(engine_message::kBadData);
  LONG n = static_cast<LONG>(length);
  // "SR" is read with a 32-bit count, like "NS".
  const bool wideCount = family == spFamily("NS") || family == spFamily("SR");
  if (n <= kShortMax && !wideCount) {
    if (LONG failed = spWriteByte(handle, n)) return failed;
  } else if (family == spFamily("ST")) {
    if (LONG failed = spWriteByte(handle, 0xFF)) return failed;
    n = kShortMax;
  } else if (LONG failed = spWriteDword(handle, n)) {
    return failed;
  }
  return spWriteBytes(handle, n, text);
}
