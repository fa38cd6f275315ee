// A growable array of owned objects kept in reserved virtual memory.
#pragma once

#include <cstdint>

#include "geometry/memory_block.h"

// Objects kept in a PointerTable; the table deletes them.
struct PointerTableEntry {
  virtual ~PointerTableEntry() = default;
};

class PointerTable {
 public:
  static constexpr std::uint32_t kReserveQuantum = 16 * 1024;

  // A negative grow step becomes 10.
  explicit PointerTable(std::int32_t growStep);
  PointerTable(const PointerTable&) = delete;
  PointerTable& operator=(const PointerTable&) = delete;
  virtual ~PointerTable();

  // Null when i is negative or above the last index.
  PointerTableEntry* GetAt(std::int32_t i) const;
  // Stores the object (the table owns it), growing the array to i + grow
  // step entries when i is at or above the last index; 1, or 0 for a
  // negative i or when the array cannot grow (the object stays the caller's).
  int SetAt(std::int32_t i, PointerTableEntry* object);
  // Deletes the object at i; 1 when there was one.
  int DeleteAt(std::int32_t i);
  void DeleteAll();

  std::int32_t LastIndex() const { return lastIndex_; }
  std::int32_t GrowStep() const { return growStep_; }

 private:
  PointerTableEntry** Slots() const { return reinterpret_cast<PointerTableEntry**>(block_.Base()); }

  VirtualBlock block_{kReserveQuantum};
  std::int32_t lastIndex_ = -1;
  std::int32_t growStep_;
};
