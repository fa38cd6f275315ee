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
// Reserves size bytes at the same offset within a 2 MB span as like, so that
// pages moved over from like (MovePages) go as whole page tables.
void* ReserveAddressSpaceInPhaseWith(std::size_t size, const void* like);
// Makes [offset, offset + length) of a reservation of reservedSize bytes
// readable and writable. Fails (false) for a range outside the reservation.
bool CommitPages(void* base, std::size_t reservedSize, std::size_t offset, std::size_t length);
// Returns the pages of the range to the system and removes their access.
bool DecommitPages(void* base, std::size_t reservedSize, std::size_t offset, std::size_t length);
void ReleaseAddressSpace(void* base, std::size_t size);
// Asks the system to back committed memory that is about to be written in
// full, so that a bulk copy into it takes no page fault per page. Advisory:
// nothing changes when the system declines.
void PrepareForWriting(void* start, std::size_t length);
// Moves length bytes of committed pages from one page-aligned address to
// another by remapping them, without copying; false when the system refuses
// (then nothing has moved).
bool MovePages(void* from, void* to, std::size_t length);
