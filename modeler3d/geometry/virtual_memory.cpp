/*
 * Manages memory in two stages over mmap: address ranges are first reserved without access, then
 * parts of them are opened, closed or moved. No state is kept here, so callers hold the base and
 * size and pass both back with each commit or decommit.
 */
#include "geometry/virtual_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

// Subtracting avoids the sum offset + length, which could wrap around for a huge length and seem
// to fit.
bool InsideReservation(std::size_t reservedSize, std::size_t offset, std::size_t length) {
  return offset <= reservedSize && length <= reservedSize - offset;
}

}  // namespace

void* ReserveAddressSpace(std::size_t size) {
  if (size == 0) return nullptr;
  void* base = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return base == MAP_FAILED ? nullptr : base;
}

void* ReserveAddressSpaceInPhaseWith(std::size_t size, const void* like) {
  constexpr std::uintptr_t kSpan = 2 * 1024 * 1024;
  if (size == 0) return nullptr;
  // The spare span guarantees that an address with the wanted phase lies within the mapping. Size
  // and like must be page multiples, since munmap refuses an address inside a page.
  auto* mapped = static_cast<std::uint8_t*>(ReserveAddressSpace(size + kSpan));
  if (mapped == nullptr) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t phase = reinterpret_cast<std::uintptr_t>(like) % kSpan;
  // Distance up to the wanted phase, from 0 to kSpan - 1. With start at phase 0x3000 and like at
  // 0x5000 it is 0x2000; the other way round it is kSpan - 0x2000.
  const std::size_t lead = (phase - start % kSpan + kSpan) % kSpan;
  if (lead > 0) munmap(mapped, lead);
  // Lead is below kSpan, so this tail is never empty and needs no test.
  munmap(mapped + lead + size, kSpan - lead);
  return mapped + lead;
}

bool CommitPages(void* base, std::size_t reservedSize, std::size_t offset, std::size_t length) {
  // A range beyond the reservation could touch another mapping; refuse it.
  if (base == nullptr || !InsideReservation(reservedSize, offset, length)) return false;
  if (length == 0) return true;
  return mprotect(static_cast<std::uint8_t*>(base) + offset, length, PROT_READ | PROT_WRITE) == 0;
}

bool DecommitPages(void* base, std::size_t reservedSize, std::size_t offset, std::size_t length) {
  if (base == nullptr || !InsideReservation(reservedSize, offset, length)) return false;
  if (length == 0) return true;
  auto* start = static_cast<std::uint8_t*>(base) + offset;
  // Dropping the pages first makes a later commit see zero-filled memory again.
  if (madvise(start, length, MADV_DONTNEED) != 0) return false;
  return mprotect(start, length, PROT_NONE) == 0;
}

void ReleaseAddressSpace(void* base, std::size_t size) {
  if (base != nullptr && size != 0) munmap(base, size);
}

bool MovePages(void* from, void* to, std::size_t length) {
  if (length == 0) return true;
  // MREMAP_FIXED replaces whatever was mapped at the target, and the source range is unmapped
  // afterwards.
  return mremap(from, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
}

void PrepareForWriting(void* start, std::size_t length) {
  if (length == 0) return;
  // madvise wants a page-aligned start. For start 8292 and length 5000, first is 8192 and the 5100
  // bytes up to end round up to two pages.
  const auto first = reinterpret_cast<std::uintptr_t>(start) / kPageSize * kPageSize;
  const auto end = reinterpret_cast<std::uintptr_t>(start) + length;
  madvise(reinterpret_cast<void*>(first), RoundUpToPage(end - first), MADV_POPULATE_WRITE);
}
