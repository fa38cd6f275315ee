// Address-space reservation and page commitment over mmap: a reservation is
// mapped without access and pages become usable when committed read-write.
#pragma once

#include <cstddef>

inline constexpr std::size_t kPageSize = 4096;

// Rounds a byte count up to a whole number of pages; multiples stay as they are.
constexpr std::size_t RoundUpToPage(std::size_t bytes) {
  return (bytes + kPageSize - 1) / kPageSize * kPageSize;
}

// Reserves size bytes with no access; null when the address space is refused.
void* ReserveAddressSpace(std::size_t size);
// Makes [offset, offset + length) of a reservation of reservedSize bytes
// readable and writable. Fails (false) for a range outside the reservation.
bool CommitPages(void* base, std::size_t reservedSize, std::size_t offset, std::size_t length);
// Returns the pages of the range to the system and removes their access.
bool DecommitPages(void* base, std::size_t reservedSize, std::size_t offset, std::size_t length);
void ReleaseAddressSpace(void* base, std::size_t size);
