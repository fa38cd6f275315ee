// Name and value text pairs, and a list of them kept in a growable array.
// Every text lives in its own memory block of the utility allocator.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>
#include <qndul50/memory.h>

extern "C" {
// A copy of `text` in a new memory block; null for null or when memory fails.
QNDUL_API char* bxDupString(const char* text);
}

class QNDUL_API bxCStringPair {
 public:
  bxCStringPair() = default;
  // With copy set the pair holds copies; otherwise it takes over both blocks.
  bxCStringPair(char* name, char* value, BOOL copy);
  bxCStringPair(const bxCStringPair& other);
  bxCStringPair& operator=(const bxCStringPair& other);
  ~bxCStringPair();

  // Forgets both texts without freeing them.
  void Detach();
  // Replaces both texts with copies of the other pair's.
  void Set(const bxCStringPair& other);
  // Replace one text: the old one is freed; a null text leaves the slot null.
  // With copy set the slot gets a copy (FALSE when memory fails); otherwise
  // it takes over `text`.
  BOOL SetName(char* text, BOOL copy);
  BOOL SetValue(char* text, BOOL copy);
  void SetValueInt(LONG n);
  LONG GetValueInt(LONG defaultValue) const;

  const char* GetName() const { return name_; }
  const char* GetValue() const { return value_; }

 private:
  static BOOL Replace(char*& slot, char* text, BOOL copy);

  char* name_ = nullptr;
  char* value_ = nullptr;
};

// Pairs in an arrArray the list does not own; the list owns the elements'
// texts.
class QNDUL_API bxCStringPairList {
 public:
  bxCStringPairList() = default;
  explicit bxCStringPairList(arrArray* array) : array_(array) {}
  bxCStringPairList(const bxCStringPairList&) = delete;
  bxCStringPairList& operator=(const bxCStringPairList&) = delete;

  void SetArray(arrArray* array) { array_ = array; }
  arrArray* GetArray() const { return array_; }

  BOOL Add(const bxCStringPair& pair);
  BOOL GetAt(LONG index, bxCStringPair& pair) const;
  LONG Find(const char* name) const;
  BOOL RemoveAt(LONG index);
  BOOL RemoveAll();
  // Throws CMemoryException when a copy cannot be added.
  void Copy(const bxCStringPairList& other);
  LONG GetCount() const { return array_ ? array_->count : 0; }

 private:
  arrArray* array_ = nullptr;
};
