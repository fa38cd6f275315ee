// Coded message records: a code and a zeroed array of 32-bit values. The
// renderer sends them to window images as status messages (PointerArray),
// questions (PointerArray2) and progress (PointerArray3).
#pragma once

#include <cstdint>
#include <memory>

class ValueArray {
 public:
  explicit ValueArray(int count);
  virtual ~ValueArray() = default;

  int GetCount() const { return count_; }
  int32_t SetAt(int i, int32_t value);
  int32_t GetAt(int i) const;
  // Entries that point at a text or an answer: an address does not fit in
  // 32 bits, so it is held beside the entry. Null when out of range or unset.
  void SetPointerAt(int i, void* pointer);
  void* GetPointerAt(int i) const;

 private:
  std::unique_ptr<int32_t[]> values_;
  std::unique_ptr<void*[]> pointers_;
  int count_;
};

class PointerArray : public ValueArray {
 public:
  PointerArray(int code, int count) : ValueArray(count), code(code) {}
  explicit PointerArray(int count) : ValueArray(count) {}
  int code = 0;
};

class PointerArray2 : public ValueArray {
 public:
  PointerArray2(int code, int count) : ValueArray(count), code(code) {}
  explicit PointerArray2(int count) : ValueArray(count) {}
  int32_t extra = 0;
  int code = 0;
};

class PointerArray3 : public ValueArray {
 public:
  PointerArray3(int code, int count) : ValueArray(count), code(code) {}
  explicit PointerArray3(int count) : ValueArray(count) {}
  int32_t extra[2] = {0, 0};
  int code = 0;
};
