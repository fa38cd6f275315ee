// An ascending sequence of non-negative integers: the line ends and the
// character x positions of one laid-out paragraph. Values are kept whole,
// so a paragraph of any length and x positions of any size stay exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class bxCPackedIndex {
 public:
  void Reset() { m_values.clear(); }
  // Takes n ascending values; FALSE when memory runs out.
  bool Build(const int32_t* values, size_t n);
  bool Empty() const { return m_values.empty(); }
  size_t Size() const { return m_values.size(); }
  // The value at i, i clamped to the last element; 0 for a negative index
  // or an empty index.
  int32_t ValueAt(long i) const;
  // The index of the first element whose value exceeds v; the element
  // count when none does.
  long PositionOf(int32_t v) const;

 private:
  std::vector<int32_t> m_values;
};
