// Counted blocks. A plain payload is its count of bytes; a compressed one
// ("DZ", "PZ") is a run of implode blocks that fill the count exactly, as
// the stream writer leaves them (one block per write, however many writes,
// and blocks that packed larger than their plain bytes). Their plain bytes
// are joined.
#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <functional>
#include <vector>

#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

struct PackedBlock {
  LONG start;
  uint32_t packed;
  uint32_t plain;
};

// Walks the block headers of a compressed payload of `count` bytes from the
// position, without unpacking; checks that they fill it and that their
// plain sizes are ones implode can give.
LONG ScanBlocks(LONG handle, uint32_t count, std::vector<PackedBlock>& blocks, int64_t& total) {
  LONG start = 0;
  if (LONG failed = spGetPos(handle, &start)) return failed;
  const int64_t left = BytesLeft(handle);
  if (left < 0 || count > left) return SP_FAIL(engine_message::kReadFailed);
  total = 0;
  for (uint32_t used = 0; used < count;) {
    const LONG at = start + static_cast<LONG>(used);
    const uint32_t room = count - used;
    BYTE header[kBlockHeader];
    if (room < static_cast<uint32_t>(kBlockHeader) || bxSetPos(handle, at, 0) != at ||
        bxLread(handle, header, kBlockHeader) != kBlockHeader)
      return SP_FAIL(engine_message::kReadFailed);
    const uint32_t packed = Little32(header);
    const uint32_t plain = Little32(header + 4);
    if (packed == 0 || plain == 0 || packed > room - kBlockHeader || uint64_t{packed} > uint64_t{plain} * 10 ||
        plain > packed * kMaxPackRatio)
      return SP_FAIL(engine_message::kReadFailed);
    total += plain;
    if (total > 0x7FFFFFFF) return SP_FAIL(engine_message::kReadFailed);
    blocks.push_back({at, packed, plain});
    used += kBlockHeader + packed;
  }
  return 0;
}

// Reads the payload of a counted record whose count was just read, into
// memory that `allocate` gives for the plain size (null: out of memory).
LONG ReadCounted(LONG handle, uint32_t count, const std::function<BYTE*(LONG)>& allocate, LONG* size) {
  const bool compressed = spCurrentFile().compressedRecord && count >= static_cast<uint32_t>(kBlockThreshold);
  if (!compressed) {
    const int64_t left = BytesLeft(handle);
    if (left < 0 || count > left) return SP_FAIL(engine_message::kReadFailed);
    BYTE* out = allocate(static_cast<LONG>(count));
    if (out == nullptr) return SP_FAIL(engine_message::kNoMemory);
    *size = static_cast<LONG>(count);
    return spReadBytes(handle, static_cast<LONG>(count), out);
  }
  std::vector<PackedBlock> blocks;
  int64_t total = 0;
  if (LONG failed = ScanBlocks(handle, count, blocks, total)) return failed;
  BYTE* out = allocate(static_cast<LONG>(total));
  if (out == nullptr) return SP_FAIL(engine_message::kNoMemory);
  *size = static_cast<LONG>(total);
  for (const PackedBlock& block : blocks) {
    if (bxSetPos(handle, block.start, 0) != block.start) return SP_FAIL(engine_message::kSeekFailed);
    bxFileCompressed(handle, BX_COMPRESS_IMPLODE);
    if (bxHread(handle, out, static_cast<LONG>(block.plain)) != static_cast<LONG>(block.plain))
      return SP_FAIL(engine_message::kReadFailed);
    out += block.plain;
  }
  return 0;
}

LONG ReadCount(LONG handle, uint32_t* count) {
  LONG value = 0;
  if (LONG failed = spReadDword(handle, &value)) return failed;
  *count = static_cast<uint32_t>(value);
  return 0;
}

}  // namespace

extern "C" LONG spReadBlock(LONG handle, void** block, LONG* size) {
  if (block == nullptr || size == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *block = nullptr;
  *size = 0;
  uint32_t count = 0;
  if (LONG failed = ReadCount(handle, &count)) return failed;
  if (count == 0) return 0;
  const LONG result = ReadCounted(
      handle, count, [&](LONG n) { return static_cast<BYTE*>(*block = bxNewPtrN(n)); }, size);
  if (result != 0) {
    bxDisposPtr(*block);
    *block = nullptr;
    *size = 0;
  }
  return result;
}

extern "C" LONG spReadGlobalBlock(LONG handle, HGLOBAL* block, LONG* size) {
  if (block == nullptr || size == nullptr) return SP_FAIL(engine_message::kDataMissing);
  *block = 0;
  *size = 0;
  uint32_t count = 0;
  if (LONG failed = ReadCount(handle, &count)) return failed;
  if (count == 0) return 0;
  const LONG result = ReadCounted(
      handle, count,
      [&](LONG n) -> BYTE* {
        *block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<SIZE_T>(n));
        return *block != 0 ? static_cast<BYTE*>(GlobalLock(*block)) : nullptr;
      },
      size);
  if (*block != 0) GlobalUnlock(*block);
  if (result != 0) {
    if (*block != 0) GlobalFree(*block);
    *block = 0;
    *size = 0;
  }
  return result;
}

extern "C" LONG spWriteBlock(LONG handle, const spBlock* block) {
  if (block == nullptr || block->size <= 0 || block->data == nullptr) return SP_FAIL(engine_message::kDataMissing);
  return spWriteBytes(handle, block->size, block->data);
}
