// A growable array of pointer-sized values, archived as a count and 32-bit
// values.
#pragma once

#include <platform/afx/object.h>
#include <platform/types.h>

#include <vector>

class bxCPtrArray : public CObject {
 public:
  INT_PTR GetCount() const { return static_cast<INT_PTR>(values_.size()); }
  DWORD_PTR GetAt(INT_PTR index) const { return values_[static_cast<size_t>(index)]; }
  DWORD_PTR operator[](INT_PTR index) const { return GetAt(index); }
  const DWORD_PTR* GetData() const { return values_.data(); }

  // Appends the value; its index, or -1 when memory runs out.
  INT_PTR Add(DWORD_PTR value);
  // Removes `count` values from `index` on, moving the following ones down;
  // a range past the end is cut at the end.
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  void RemoveAll() { values_.clear(); }
  // Whether the value is in the array.
  BOOL Contains(DWORD_PTR value) const;

  // Count, then each value as 32 bits (the archived contents are numbers, never addresses). A short or
  // oversized archive throws the archive's exception and leaves the array empty.
  void Serialize(CArchive& archive) override;

 private:
  std::vector<DWORD_PTR> values_;
};
