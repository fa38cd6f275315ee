#include "geometry/virtual_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

bool InsideReservation(std::size_t reservedSize, std::size_t offset, std::size_t length) {
  return offset <= reservedSize && length <= reservedSize - offset;
}

}  // namespace

void* ReserveAddressSpace(std::size_t size) {
  if (size == 0) return nullptr;
  void* base = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return base == MAP_FAILED ? nullptr : base;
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
