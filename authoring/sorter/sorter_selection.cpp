/*
 * Works out the selection on plain flags and indices, without a window or the engine. A plain
 * press on a selected cell only answers kDrag, and ReleaseAt settles it later if nothing moved.
 * Shift extends from the anchor through ChangeRange, while SetCurrent decides whether the anchor
 * survives. Key turns a key into a target cell, clamps it and applies the same range rules.
 */
#include "sorter_selection.h"

#include <platform/user.h>

#include <algorithm>

#include "sorter_geometry.h"

bool qndSorterSelection::AnySelected() const { return std::find(selected.begin(), selected.end(), true) != selected.end(); }

bool qndSorterSelection::AllSelected() const {
  return !selected.empty() && std::find(selected.begin(), selected.end(), false) == selected.end();
}

void qndSorterSelection::DeselectAll() {
  anchor = -1;
  std::fill(selected.begin(), selected.end(), false);
}

void qndSorterSelection::SelectAlone(int index) {
  std::fill(selected.begin(), selected.end(), false);
  if (index >= 0 && index < Count()) selected[index] = true;
}

// With anchor 2 and current 5, a Shift press on 3 comes in as (2, 5, 2, 3): cells 4 and 5 are
// cleared, 2 and 3 are set, and cells outside both ranges keep their flags.
void qndSorterSelection::ChangeRange(int a, int b, int c, int d) {
  const int newLow = std::max(0, std::min(c, d));
  const int newHigh = std::min(Count() - 1, std::max(c, d));
  if (a >= 0 && b >= 0) {
    for (int i = std::max(0, std::min(a, b)); i <= std::min(Count() - 1, std::max(a, b)); ++i) {
      if (i < newLow || i > newHigh) selected[i] = false;
    }
  }
  for (int i = newLow; i <= newHigh; ++i) selected[i] = true;
}

void qndSorterSelection::SetCurrent(int index, bool resetAnchor) {
  if (index == current) return;
  if (resetAnchor) anchor = -1;
  current = index;
}

qndSorterSelection::Press qndSorterSelection::PressAt(int index, bool shift, bool ctrl) {
  if (index < 0 || index >= Count()) {
    if (!shift) DeselectAll();
    return Press::kIgnored;
  }
  if (ctrl) {
    SetCurrent(index, true);
    // SetCurrent returns early when the cell is already current and then keeps the anchor, so it
    // is cleared here in any case.
    anchor = -1;
    selected[index] = !selected[index];
    return Press::kHandled;
  }
  if (shift) {
    // The first extension starts at the current cell; later ones keep that start because
    // SetCurrent is told not to reset it.
    if (anchor < 0) anchor = current;
    ChangeRange(anchor, current, anchor, index);
    SetCurrent(index, false);
    return Press::kHandled;
  }
  if (!selected[index]) {
    SelectAlone(index);
    SetCurrent(index, true);
    return Press::kHandled;
  }
  return Press::kDrag;
}

void qndSorterSelection::ReleaseAt(int index, bool ctrl) {
  if (index < 0 || index >= Count()) return;
  if (ctrl) {
    selected[index] = false;
  } else {
    SelectAlone(index);
  }
  SetCurrent(index, false);
}

void qndSorterSelection::KeepOneSelected() {
  if (!AnySelected()) SelectAlone(current);
}

bool qndSorterSelection::Key(UINT vk, bool shift, bool ctrl, const qndSorterGrid& grid) {
  if (Count() < 2) return false;
  const int page = grid.columns * grid.rows;
  if (shift && anchor < 0) anchor = current;
  int target = current;
  switch (vk) {
    case VK_ESCAPE: DeselectAll(); break;
    case VK_SPACE:
      selected[current] = !selected[current];
      KeepOneSelected();
      break;
    case VK_PRIOR: target -= page; break;
    case VK_NEXT: target += page; break;
    case VK_END: target = ctrl ? Count() - 1 : grid.firstVisible + page - 1; break;
    case VK_HOME: target = ctrl ? 0 : grid.firstVisible; break;
    case VK_LEFT: target -= 1; break;
    case VK_RIGHT: target += 1; break;
    case VK_UP: target -= grid.columns; break;
    case VK_DOWN: target += grid.columns; break;
    default: return false;
  }
  // With 4 columns and 3 rows a page is 12 cells: Page Down from cell 5 of 14 aims at 17 and stops
  // at 13.
  target = std::clamp(target, 0, Count() - 1);
  if (target != current) {
    if (shift) ChangeRange(anchor, current, anchor, target);
    SetCurrent(target, !shift && !ctrl);
  }
  if (!shift) SelectAlone(target);
  return true;
}
