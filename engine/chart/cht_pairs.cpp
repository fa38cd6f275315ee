#include "chart/cht_pairs.h"

#include <algorithm>

void chtPairArray::SetSize(LONG count, LONG growth) {
  if (growth != -1) growBy_ = growth;
  if (count <= 0) {
    std::vector<chtPair>().swap(pairs_);
    capacity_ = 0;
    return;
  }
  const auto wanted = static_cast<size_t>(count);
  if (wanted > capacity_) {
    const size_t step = growBy_ > 0 ? static_cast<size_t>(growBy_) : std::clamp<size_t>(wanted / 8, 4, 1024);
    capacity_ = std::max(capacity_ + step, wanted);
    pairs_.reserve(capacity_);
  }
  pairs_.resize(wanted, chtPair{0, 0});
}

LONG chtPairArray::Add(uint32_t sheet, uint32_t value) {
  LONG index = GetSize();
  SetSize(index + 1);
  pairs_[static_cast<size_t>(index)] = {sheet, value};
  return index;
}

void chtPairArray::RemoveAt(LONG index) {
  if (index < 0 || index >= GetSize()) return;
  pairs_.erase(pairs_.begin() + index);
}
