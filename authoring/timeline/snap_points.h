// bxCSnapPoints: the times a dragged timeline value may snap to, each with
// the number of tracks, steps and spans that put it there, kept sorted.
#pragma once

#include <platform/types.h>

#include <optional>
#include <utility>
#include <vector>

class bxCSnapPoints {
 public:
  // A present time gains a reference; a new one is inserted in order.
  void Add(LONG time);
  // A time loses a reference and goes with its last; an absent one is ignored.
  void Remove(LONG time);
  void RemoveAll() { m_points.clear(); }
  // The nearest time, the earlier on a tie; none when empty.
  std::optional<LONG> Nearest(LONG time) const;
  // The reference count of a time, 0 when absent.
  LONG CountOf(LONG time) const;
  size_t Size() const { return m_points.size(); }
  const std::vector<std::pair<LONG, LONG>>& Points() const { return m_points; }

 private:
  std::vector<std::pair<LONG, LONG>> m_points;
};
