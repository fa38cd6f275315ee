/*
 * Plans a drop without moving anything. With cells 1 and 3 of five selected and dropped after 3,
 * the walk back over selected cells stops at anchor 2; the rest is 0, 2, 4, so the order becomes
 * 0, 2, 1, 3, 4 with insertAt 2.
 */
#include "move_order.h"

qndSorterMove PlanSorterMove(const std::vector<bool>& selected, int dropIndex, bool before) {
  qndSorterMove m;
  const int count = static_cast<int>(selected.size());
  int walk = before ? dropIndex - 1 : dropIndex;
  if (walk >= count) walk = count - 1;
  while (walk >= 0 && selected[walk]) --walk;
  m.anchor = walk;
  std::vector<int> rest;
  for (int i = 0; i < count; ++i) (selected[i] ? m.moved : rest).push_back(i);
  int position = 0;
  if (m.anchor >= 0) {
    for (int i = 0; i < static_cast<int>(rest.size()); ++i) {
      if (rest[i] == m.anchor) position = i + 1;
    }
  }
  m.insertAt = position;
  m.order.assign(rest.begin(), rest.begin() + position);
  m.order.insert(m.order.end(), m.moved.begin(), m.moved.end());
  m.order.insert(m.order.end(), rest.begin() + position, rest.end());
  for (int i = 0; i < count; ++i) m.changes = m.changes || m.order[i] != i;
  return m;
}
