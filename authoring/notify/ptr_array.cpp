#include "notify/ptr_array.h"

#include <platform/afx/archive.h>

#include <algorithm>
#include <new>

namespace {

// A count read from outside reserves no more than this before its values arrive.
constexpr size_t kMaxReserveOnLoad = 4096;

}  // namespace

INT_PTR bxCPtrArray::Add(DWORD_PTR value) {
  try {
    values_.push_back(value);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return GetCount() - 1;
}

void bxCPtrArray::RemoveAt(INT_PTR index, INT_PTR count) {
  if (index < 0 || count <= 0 || index >= GetCount()) return;
  const auto first = values_.begin() + index;
  values_.erase(first, first + std::min(count, GetCount() - index));
}

BOOL bxCPtrArray::Contains(DWORD_PTR value) const {
  return std::find(values_.begin(), values_.end(), value) != values_.end();
}

void bxCPtrArray::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<DWORD>(values_.size());
    for (DWORD_PTR value : values_) archive << static_cast<DWORD>(value);
    return;
  }
  values_.clear();
  DWORD count = 0;
  archive >> count;
  std::vector<DWORD_PTR> loaded;
  loaded.reserve(std::min<size_t>(count, kMaxReserveOnLoad));
  for (DWORD i = 0; i < count; ++i) {
    DWORD value = 0;
    archive >> value;
    loaded.push_back(value);
  }
  values_ = std::move(loaded);
}
