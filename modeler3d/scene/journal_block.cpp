#include "scene/journal_block.h"

#include <cstring>

std::uint32_t JournalBlock::Seek(std::int32_t offset, bool relative) {
  cursor = relative ? cursor + static_cast<std::uint32_t>(offset) : static_cast<std::uint32_t>(offset);
  return cursor;
}

int JournalBlock::Read(void* destination, std::uint32_t n) {
  if (cursor > end || end - cursor < n) return -1;
  if (n > 0) std::memcpy(destination, Base() + cursor, n);
  cursor += n;
  return static_cast<int>(n);
}

std::int64_t JournalBlock::Write(const void* source, std::uint32_t n) {
  const std::uint64_t target = std::uint64_t{cursor} + n;
  if (target + 4096 > 0xFFFFFFFFu) return -1;
  if (target >= end) {
    if (Resize(static_cast<std::uint32_t>(target + 4096)) != kBlockOk) return -1;
    end = static_cast<std::uint32_t>(target);
  }
  if (n > 0) std::memcpy(Base() + cursor, source, n);
  cursor = static_cast<std::uint32_t>(target);
  return static_cast<std::int64_t>(target);
}

int JournalWrite(const UndoEntryHeader* header, JournalBlock* block, const void* payload, std::uint32_t n) {
  if (header == nullptr || block == nullptr) return 0;
  std::uint8_t bytes[kUndoEntryHeaderSize] = {};
  const auto put = [&bytes](int at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put(0, static_cast<std::uint16_t>(header->handle), 2);
  put(4, static_cast<std::uint32_t>(header->storedType), 4);
  put(8, header->saveMask, 4);
  if (block->Write(bytes, kUndoEntryHeaderSize) < 0) return -1;
  if (payload != nullptr && n > 0 && block->Write(payload, n) < 0) return -1;
  return 0;
}

int JournalRead(JournalBlock* block, void* destination, std::uint32_t n) {
  return block == nullptr ? -1 : block->Read(destination, n);
}

bool JournalReadHeader(JournalBlock* block, UndoEntryHeader* header) {
  std::uint8_t bytes[kUndoEntryHeaderSize];
  if (JournalRead(block, bytes, kUndoEntryHeaderSize) < 0) return false;
  const auto get = [&bytes](int at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
  };
  header->handle = static_cast<std::int16_t>(get(0, 2));
  header->storedType = static_cast<std::int32_t>(get(4, 4));
  header->saveMask = get(8, 4);
  return true;
}
