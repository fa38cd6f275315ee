/*
 * Keeps growable blocks of bytes in page mappings. A MemoryBlock gets a new mapping and a copy on
 * each nonzero Resize; a VirtualBlock commits or decommits pages inside a larger reservation and
 * relocates only when that is full. Both build the new mapping in locals and set the members last,
 * so a failed reservation or commit leaves the fields consistent. DeleteRange and InsertRange
 * shift bytes around the virtual Resize and so serve both kinds. Pointers into a block go stale
 * whenever it moves.
 */
#include "geometry/memory_block.h"

#include <algorithm>
#include <cstring>

#include <sys/mman.h>

#include "geometry/out_of_memory.h"
#include "geometry/virtual_memory.h"

namespace {

int OutOfMemory() {
  ReportOutOfMemory();
  return kBlockOutOfMemory;
}

// Picture-sized blocks ask for 2 MB pages: a 2048x2048 frame then maps in a
// few faults instead of four thousand, which is most of the cost of loading
// a picture into a new buffer.
void AdviseLargePages(void* base, std::size_t mapped) {
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  // The result is ignored because this is only a hint; if it is refused, the block works on
  // ordinary pages.
  if (mapped >= kLargePage) madvise(base, mapped, MADV_HUGEPAGE);
}

}  // namespace

// A derived destructor has already released and nulled base_, so this one then does nothing and
// cannot unmap with the wrong size.
MemoryBlock::~MemoryBlock() {
  if (HoldsMemory()) MemoryBlock::Release();
}

void MemoryBlock::Release() {
  // The mapped size is not stored but derived from usedSize_, so usedSize_ must change only
  // together with the mapping.
  ReleaseAddressSpace(base_, RoundUpToPage(usedSize_));
  base_ = nullptr;
  usedSize_ = 0;
}

int MemoryBlock::Allocate(std::uint32_t size) {
  if (HoldsMemory()) Release();
  if (size == 0) return kBlockOk;
  const std::size_t mapped = RoundUpToPage(size);
  void* base = ReserveAddressSpace(mapped);
  if (base == nullptr) return OutOfMemory();
  if (!CommitPages(base, mapped, 0, mapped)) {
    ReleaseAddressSpace(base, mapped);
    return OutOfMemory();
  }
  AdviseLargePages(base, mapped);
  base_ = static_cast<std::uint8_t*>(base);
  usedSize_ = size;
  return kBlockOk;
}

int MemoryBlock::Resize(std::uint32_t size) {
  if (size == 0) {
    Release();
    return kBlockOk;
  }
  if (!HoldsMemory()) return Allocate(size);
  const std::size_t mapped = RoundUpToPage(size);
  void* base = ReserveAddressSpace(mapped);
  if (base == nullptr) return OutOfMemory();
  if (!CommitPages(base, mapped, 0, mapped)) {
    ReleaseAddressSpace(base, mapped);
    return OutOfMemory();
  }
  AdviseLargePages(base, mapped);
  // Growing 100 bytes to 300 copies 100, and so does shrinking 300 to 100. The copy must precede
  // Release, which unmaps the source and clears both members.
  std::memcpy(base, base_, std::min(usedSize_, size));
  Release();
  base_ = static_cast<std::uint8_t*>(base);
  usedSize_ = size;
  return kBlockOk;
}

int MemoryBlock::DeleteRange(std::uint32_t offset, std::uint32_t length) {
  // With 10 bytes used, offset 2 and length 3, bytes 5-9 move to 2-6 and the size becomes 7. The
  // range must lie inside the used size, as the unsigned tail length would wrap.
  std::memmove(base_ + offset, base_ + offset + length, usedSize_ - offset - length);
  return Resize(usedSize_ - length);
}

int MemoryBlock::InsertRange(std::uint32_t offset, std::uint32_t length) {
  const std::uint32_t oldSize = usedSize_;
  if (const int result = Resize(oldSize + length); result != kBlockOk) return result;
  // base_ is read again after Resize, which may have moved the block. The gap is not cleared; the
  // caller fills it.
  if (offset != oldSize) std::memmove(base_ + offset + length, base_ + offset, oldSize - offset);
  return kBlockOk;
}

VirtualBlock::~VirtualBlock() {
  if (HoldsMemory()) VirtualBlock::Release();
}

void VirtualBlock::Release() {
  ReleaseAddressSpace(base_, reservedSize_);
  base_ = nullptr;
  usedSize_ = 0;
  reservedSize_ = 0;
}

int VirtualBlock::Allocate(std::uint32_t size) {
  if (HoldsMemory()) Release();
  // Always at least one quantum, also for an empty block.
  const std::uint64_t reserve = std::uint64_t{reserveQuantum_} * (size / reserveQuantum_ + 1);
  // The sum is 64-bit because reservedSize_ holds only 32. A size of exactly one quantum reserves
  // two, leaving room to grow.
  void* base = reserve <= 0xFFFFFFFFu ? ReserveAddressSpace(reserve) : nullptr;
  if (base == nullptr) return OutOfMemory();
  if (size > 0 && !CommitPages(base, reserve, 0, RoundUpToPage(size))) {
    ReleaseAddressSpace(base, reserve);
    return OutOfMemory();
  }
  base_ = static_cast<std::uint8_t*>(base);
  reservedSize_ = static_cast<std::uint32_t>(reserve);
  usedSize_ = size;
  return kBlockOk;
}

int VirtualBlock::Resize(std::uint32_t size) {
  if (!HoldsMemory()) return Allocate(size);
  // Only page-rounded sizes matter: with 4096-byte pages, 100 to 4000 touches no page, while 5000
  // to 9000 commits one at offset 8192. Size 0 keeps the reservation.
  const std::size_t newCommit = RoundUpToPage(size);
  const std::size_t oldCommit = RoundUpToPage(usedSize_);
  if (reservedSize_ < newCommit) {
    if (const int result = Relocate(size); result != kBlockOk) return result;
  } else if (oldCommit < newCommit) {
    if (!CommitPages(base_, reservedSize_, oldCommit, newCommit - oldCommit)) return OutOfMemory();
  } else if (oldCommit > newCommit) {
    if (!DecommitPages(base_, reservedSize_, newCommit, oldCommit - newCommit)) return OutOfMemory();
  }
  // Relocate ends with usedSize_ at zero through its Release, so the size is set here for every
  // path.
  usedSize_ = size;
  return kBlockOk;
}

int VirtualBlock::Relocate(std::uint32_t size) {
  // Exactly one quantum more, whatever the size asked for.
  const std::uint64_t reserve = std::uint64_t{reservedSize_} + reserveQuantum_;
  void* base = reserve <= 0xFFFFFFFFu ? ReserveAddressSpaceInPhaseWith(reserve, base_) : nullptr;
  if (base == nullptr) return OutOfMemory();
  const std::size_t commit = RoundUpToPage(size);
  if (!CommitPages(base, reserve, 0, commit)) {
    ReleaseAddressSpace(base, reserve);
    return OutOfMemory();
  }
  // Remapping the committed pages moves them without touching their bytes;
  // the bytes behind the used size are cleared as a copy would leave them.
  const std::size_t kept = std::min<std::size_t>(usedSize_, commit);
  // With 5000 bytes used, 4096-byte pages and 12288 to commit, kept is 5000 and moved 8192, so
  // bytes 5000-8191 are cleared.
  const std::size_t moved = std::min(RoundUpToPage(usedSize_), commit);
  if (MovePages(base_, base, moved)) {
    std::memset(static_cast<std::uint8_t*>(base) + kept, 0, moved - kept);
  } else {
    std::memcpy(base, base_, kept);
  }
  Release();
  base_ = static_cast<std::uint8_t*>(base);
  reservedSize_ = static_cast<std::uint32_t>(reserve);
  return kBlockOk;
}
