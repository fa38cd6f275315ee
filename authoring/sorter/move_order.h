// Where a drop moves the sorter's selected cells: the order they end in,
// the page they follow and whether anything changes at all.
#pragma once

#include <platform/types.h>

#include <vector>

struct qndSorterMove {
  // The cells' old indices in their new order.
  std::vector<int> order;
  // The old indices of the moved cells, in order.
  std::vector<int> moved;
  // The unselected cell (old index) the moved cells follow; -1: they go
  // to the very beginning.
  int anchor = -1;
  // The new index of the first moved cell.
  int insertAt = 0;
  // FALSE when the order stays as it was (no undo, no engine move).
  bool changes = false;
};

// The selected cells dropped at cell `dropIndex`, `before` it or after it.
qndSorterMove PlanSorterMove(const std::vector<bool>& selected, int dropIndex, bool before);
