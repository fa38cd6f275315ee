/*
 * Keeps snap times as a sorted list of time and reference count and finds the one nearest to a
 * dragged time. Add, Remove, Nearest and CountOf all begin with the same binary search, so the
 * list must stay sorted with one entry for each time.
 */
#include "timeline/snap_points.h"

#include <algorithm>
#include <cstdint>

namespace {

// The index of the first pair whose time is not below the time.
size_t LowerIndex(const std::vector<std::pair<LONG, LONG>>& points, LONG time) {
  auto it = std::lower_bound(points.begin(), points.end(), time,
                             [](const std::pair<LONG, LONG>& p, LONG t) { return p.first < t; });
  return static_cast<size_t>(it - points.begin());
}

}  // namespace

void bxCSnapPoints::Add(LONG time) {
  const size_t i = LowerIndex(m_points, time);
  if (i < m_points.size() && m_points[i].first == time) ++m_points[i].second;
  else m_points.insert(m_points.begin() + static_cast<ptrdiff_t>(i), {time, 1});
}

void bxCSnapPoints::Remove(LONG time) {
  const size_t i = LowerIndex(m_points, time);
  if (i == m_points.size() || m_points[i].first != time) return;
  if (--m_points[i].second <= 0) m_points.erase(m_points.begin() + static_cast<ptrdiff_t>(i));
}

std::optional<LONG> bxCSnapPoints::Nearest(LONG time) const {
  if (m_points.empty()) return std::nullopt;
  const size_t i = LowerIndex(m_points, time);
  // Past the last time there is no later neighbour to weigh, and reading index i would run off the
  // list.
  if (i == m_points.size()) return m_points.back().first;
  if (m_points[i].first == time || i == 0) return m_points[i].first;
  const LONG after = m_points[i].first;
  const LONG before = m_points[i - 1].first;
  // 64-bit: the two distances may each exceed the 32-bit range.
  return static_cast<int64_t>(after) - time < static_cast<int64_t>(time) - before ? after : before;
}

LONG bxCSnapPoints::CountOf(LONG time) const {
  const size_t i = LowerIndex(m_points, time);
  return i < m_points.size() && m_points[i].first == time ? m_points[i].second : 0;
}
