#include "notify/ptr_stack.h"

#include <platform/afx/archive.h>

void bxCPtrStack::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<DWORD>(values_.GetCount());
    for (POSITION position = values_.GetHeadPosition(); position;) archive << values_.GetNext(position);
    return;
  }
  values_.RemoveAll();
  DWORD count = 0;
  archive >> count;
  CList<DWORD, DWORD> loaded(10);
  for (DWORD i = 0; i < count; ++i) {
    DWORD value = 0;
    archive >> value;
    loaded.AddTail(value);
  }
  values_.AddTail(&loaded);
}
