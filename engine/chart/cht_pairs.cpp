#include "chart/cht_pairs.h"

#include <algorithm>

void chtPairArray::SetSize(LONG count, LONG growth) {
  if (count < 0) count = 0;
  auto wanted = static_cast<size_t>(count);
  if (wanted > pairs_.capacity()) {
    size_t step = growth > 0 ? static_cast<size_t>(growth) : std::clamp<size_t>(wanted / 8, 4, 1024);
    pairs_.reserve(std::max(wanted, pairs_.size() + step));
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
