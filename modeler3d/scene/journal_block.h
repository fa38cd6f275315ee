// The undo journal's storage: one growable block per recorded action, each
// starting with a 12-byte little-endian entry header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "geometry/memory_block.h"

class JournalBlock : public VirtualBlock {
 public:
  static constexpr std::uint32_t kReserveQuantum = 64 * 1024;
  explicit JournalBlock(std::unique_ptr<JournalBlock> older) : VirtualBlock(kReserveQuantum), next(std::move(older)) {}

  std::uint32_t Tell() const { return cursor; }
  std::uint32_t Seek(std::int32_t offset, bool relative);
  // n, or -1 (nothing read) when fewer than n bytes remain before the end.
  int Read(void* destination, std::uint32_t n);
  // The cursor after the write, or -1 when the block cannot grow.
  std::int64_t Write(const void* source, std::uint32_t n);

  std::uint32_t end = 0;
  std::uint32_t cursor = 0;
  std::unique_ptr<JournalBlock> next;
};

struct UndoEntryHeader {
  std::int16_t handle = -1;
  std::int32_t storedType = 0;
  std::uint32_t saveMask = 0;
};
inline constexpr std::uint32_t kUndoEntryHeaderSize = 12;

// Writes the header and then n payload bytes when a payload is given: 0, or
// -1 when the block cannot grow. Nothing without a header or a block.
int JournalWrite(const UndoEntryHeader* header, JournalBlock* block, const void* payload, std::uint32_t n);
// n, or -1 without a block or when fewer than n bytes remain.
int JournalRead(JournalBlock* block, void* destination, std::uint32_t n);
// The header at the block's cursor; false on a short read.
bool JournalReadHeader(JournalBlock* block, UndoEntryHeader* header);
