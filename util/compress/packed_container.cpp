#include "compress/packed_container.h"

#include <platform/core.h>

#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include "compress/block_codec.h"
#include "streams/stream_record.h"

namespace qndul {
namespace {

constexpr LONG kHeaderSize = 8;
// Implode packs at best a few hundred to one, so a plain size beyond this
// multiple of the packed bytes cannot be genuine.
constexpr uint64_t kMaxExpansion = 512;

uint32_t getWord(const BYTE* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace

LONG UnpackContainer(LONG fileHandle) {
  OwnedBlock block;
  auto fail = [&] {
    bxClose(fileHandle, nullptr);
    return -1;
  };
  LONG size = bxGetSize(fileHandle);
  if (size <= 0) return fail();
  bxFileCompressed(fileHandle, BX_COMPRESS_IMPLODE);
  BYTE header[kHeaderSize];
  if (bxLread(fileHandle, header, kHeaderSize) != kHeaderSize) return fail();
  uint64_t packed = getWord(header);
  uint64_t plain = getWord(header + 4);
  if (packed >= plain + 100 || packed + kHeaderSize != static_cast<uint64_t>(size)) return fail();
  if (plain == 0 || plain > 0x7FFFFFFF - 4 || plain > packed * kMaxExpansion) return fail();

  LONG plainSize = static_cast<LONG>(plain);
  block.reset(bxNewPtrN(plainSize + 4));
  if (!block || bxHread(fileHandle, block.get(), plainSize) != plainSize) return fail();

  LONG memory = bxOpenMemFileEx(block.get(), BXF_MEMPTR | BXF_MEMLENGTH, plainSize + 4);
  if (memory == -1) return fail();
  bxFileHandle* m = FindStream(memory);
  bxFileHandle* f = FindStream(fileHandle);
  lstrcpynA(m->fileName, f->fileName, sizeof m->fileName);
  m->ownedBlock = std::move(block);
  bxClose(fileHandle, nullptr);
  return memory;
}

}  // namespace qndul
