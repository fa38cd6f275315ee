// A stack of 32-bit values kept in a list, archived as a count and the
// values from the bottom up.
#pragma once

#include <platform/afx/lists.h>
#include <platform/afx/object.h>
#include <platform/types.h>

class bxCPtrStack : public CObject {
 public:
  bxCPtrStack() : values_(10) {}

  INT_PTR GetCount() const { return values_.GetCount(); }
  void Push(DWORD value) { values_.AddTail(value); }
  // The top value, removed; only called while the count is not 0.
  DWORD Pop() { return values_.RemoveTail(); }
  void RemoveAll() { values_.RemoveAll(); }

  void Serialize(CArchive& archive) override;

 private:
  CList<DWORD, DWORD> values_;
};
