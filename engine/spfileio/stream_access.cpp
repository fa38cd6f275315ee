// Opening and closing the presentation file, raw reads and writes, positions,
// length placeholders, copies between files and the stream callbacks.
#include <platform/mmio.h>
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

constexpr DWORD kOpenRead = 0;
constexpr DWORD kOpenReadWriteCreate = 0x1002;
constexpr DWORD kTestExists = 0x4000;
constexpr DWORD kTestWritable = 0x4001;
constexpr LONG kCopyBuffer = 1536;
constexpr LONG kCopyPiece = 512;

// bxOpenEx takes the name in a buffer of 260 bytes that it may rewrite.
std::array<char, 260> NameBuffer(LPCSTR path) {
  std::array<char, 260> name{};
  if (path != nullptr) std::strncpy(name.data(), path, name.size() - 1);
  return name;
}

}  // namespace

namespace spfileio {

int64_t BytesLeft(LONG handle) {
  const LONG position = bxGetPos(handle);
  // Asking a stream its size moves it, drops its buffer and ends its
  // compression mode, so a load asks once and the mode is put back.
  spFileState& state = spCurrentFile();
  const bool cached = state.loading && state.file == handle;
  LONG size = cached ? state.loadSize : -1;
  if (size < 0) {
    const LONG mode = bxFileCompressed(handle, BX_COMPRESS_QUERY);
    size = bxGetSize(handle);
    if (mode != BX_COMPRESS_NONE) bxFileCompressed(handle, mode);
    if (cached) state.loadSize = size;
  }
  if (position < 0 || size < 0) return -1;
  return std::max<int64_t>(0, int64_t{size} - position);
}

int64_t PlainBytesAvailable(LONG handle) {
  const int64_t left = BytesLeft(handle);
  if (left < 0) return -1;
  return bxFileCompressed(handle, BX_COMPRESS_QUERY) == BX_COMPRESS_NONE ? left : left * kMaxPackRatio;
}

bool SeekKeepingMode(LONG handle, LONG position) {
  const LONG mode = bxFileCompressed(handle, BX_COMPRESS_QUERY);
  const bool moved = bxSetPos(handle, position, 0) == position;
  if (mode != BX_COMPRESS_NONE) bxFileCompressed(handle, mode);
  return moved;
}

}  // namespace spfileio

extern "C" LONG spOpenForWrite(LPCSTR path, LONG* handle) {
  if (handle == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *handle = -1;
  auto name = NameBuffer(path);
  if (bxOpenEx(name.data(), kTestExists) != -1) {
    name = NameBuffer(path);
    if (bxOpenEx(name.data(), kTestWritable) == -1) return SP_FAIL(engine_message::kCannotReplace);
  }
  name = NameBuffer(path);
  *handle = bxOpenEx(name.data(), kOpenReadWriteCreate);
  if (*handle == -1) return SP_FAIL(engine_message::kDirectoryReadOnly);
  return 0;
}

extern "C" LONG spOpenForRead(LPCSTR path, LONG* handle) {
  if (handle == nullptr) return SP_FAIL(engine_message::kDataMissing);
  auto name = NameBuffer(path);
  *handle = bxOpenEx(name.data(), kOpenRead);
  if (*handle == -1) return SP_FAIL(engine_message::kFileNotFound);
  return 0;
}

extern "C" LONG spCloseFile(LONG handle, LONG earlier) {
  if (bxClose(handle, nullptr) != 0 && earlier == 0) return SP_FAIL(engine_message::kCannotClose);
  return earlier;
}

extern "C" LONG spReadBytes(LONG handle, LONG n, void* buffer) {
  if (n == 0) return 0;
  if (n < 0 || buffer == nullptr) return SP_FAIL(engine_message::kDataMissing);
  const LONG got = n < kBlockThreshold ? bxLread(handle, buffer, n) : bxHread(handle, buffer, n);
  if (got != n) return SP_FAIL(engine_message::kReadFailed);
  return 0;
}

extern "C" LONG spWriteBytes(LONG handle, LONG n, const void* data) {
  if (n == 0) return 0;
  if (n < 0 || data == nullptr) return SP_FAIL(engine_message::kDataMissing);
  const LONG put = n < kBlockThreshold ? bxLwrite(handle, data, n) : bxHwrite(handle, data, n);
  if (put != n) return SP_FAIL(engine_message::kWriteFailed);
  return 0;
}

extern "C" LONG spGetPos(LONG handle, LONG* position) {
  const LONG at = bxGetPos(handle);
  if (position != nullptr) *position = at;
  if (at == -1) return SP_FAIL(engine_message::kReadFailed);
  return 0;
}

extern "C" LONG spSetPos(LONG handle, LONG origin, LONG offset) {
  if (bxSetPos(handle, offset, static_cast<int>(origin)) == -1) return SP_FAIL(engine_message::kSeekFailed);
  return 0;
}

extern "C" LONG spBeginLength(LONG handle, LONG* position) {
  if (LONG failed = spGetPos(handle, position)) return failed;
  return spWriteDword(handle, 0);
}

extern "C" LONG spEndLength(LONG handle, LONG position) {
  LONG end = 0;
  if (LONG failed = spGetPos(handle, &end)) return failed;
  if (LONG failed = spSetPos(handle, 0, position)) return failed;
  if (LONG failed = spWriteDword(handle, end - position - 4)) return failed;
  return spSetPos(handle, 0, end);
}

extern "C" LONG spEndHere(LONG handle) {
  const HMMIO file = bxGetMMIOFileHandle(handle);
  if (file == 0 || mmioTruncate(file) != 0) return SP_FAIL(engine_message::kWriteFailed);
  return 0;
}

extern "C" LONG spCopyBetweenFiles(LONG source, LONG target, LONG n) {
  if (n == 0) {
    const LONG mode = bxFileCompressed(source, BX_COMPRESS_QUERY);
    n = bxGetSize(source);
    if (mode != BX_COMPRESS_NONE) bxFileCompressed(source, mode);
    if (n <= 0) return SP_FAIL(engine_message::kReadFailed);
  }
  if (n < 0) return SP_FAIL(engine_message::kReadFailed);
  void* buffer = bxNewPtrN(kCopyBuffer);
  if (buffer == nullptr) return SP_FAIL(engine_message::kNoMemory);
  LONG result = 0;
  for (LONG left = n; left > 0 && result == 0;) {
    const LONG piece = std::min(left, kCopyPiece);
    result = spReadBytes(source, piece, buffer);
    if (result == 0) result = spWriteBytes(target, piece, buffer);
    left -= piece;
  }
  bxDisposPtr(buffer);
  return result;
}

extern "C" LONG spCopyFromFile(LONG source, LONG target, LONG n) { return spCopyBetweenFiles(source, target, n); }

extern "C" LONG spStreamRead(void*, void* buffer, LONG n, LONG* read) {
  const LONG got = bxLread(spCurrentFile().file, buffer, n);
  if (read != nullptr) *read = std::max<LONG>(got, 0);
  return got == n ? 0 : 9;
}

extern "C" LONG spStreamWrite(void*, const void* data, LONG n) {
  return bxLwrite(spCurrentFile().file, data, n) == n ? 0 : 9;
}

extern "C" LONG spStreamSeek(void*, LONG offset, LONG origin, LONG* position) {
  const LONG at = bxSetPos(spCurrentFile().file, offset, static_cast<int>(origin));
  if (position != nullptr) *position = at;
  return 0;
}
