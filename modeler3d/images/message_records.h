// Coded message records: a code and a zeroed array of pointer-sized values.
// The renderer sends them to window images as status messages
// (PointerArray), questions (PointerArray2) and progress (PointerArray3). An
// entry holds a number, or the address of a text, a string object or an
// answer, in the same slot: senders and views read one record type.
#pragma once

#include <cstdint>
#include <memory>

class ValueArray {
 public:
  explicit ValueArray(int count);
  virtual ~ValueArray() = default;

  int GetCount() const { return count_; }
  // An index outside the array reads -1 and is not written.
  intptr_t SetAt(int i, intptr_t value);
  intptr_t GetAt(int i) const;
  // The entry as an address: null when out of range or zero.
  void SetPointerAt(int i, void* pointer);
  void* GetPointerAt(int i) const;

 private:
  std::unique_ptr<intptr_t[]> values_;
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
