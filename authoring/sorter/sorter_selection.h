// The sorter's selection, current cell and anchor apart from any window:
// what a press, a release and a key do to them. The view mirrors the
// flags into the engine's page selection afterwards.
#pragma once

#include <platform/types.h>

#include <vector>

struct qndSorterGrid;

struct qndSorterSelection {
  std::vector<bool> selected;
  int current = 0;
  int anchor = -1;  // start of a Shift-extended range; -1 none

  int Count() const { return static_cast<int>(selected.size()); }
  bool AnySelected() const;
  bool AllSelected() const;
  void DeselectAll();
  // Cell `index` selected alone.
  void SelectAlone(int index);
  // The range between c and d selected; the parts of the range between a
  // and b that lie outside it deselected (ends in any order, -1 ignored).
  void ChangeRange(int a, int b, int c, int d);
  // The cell becomes current; with `resetAnchor` the anchor goes.
  void SetCurrent(int index, bool resetAnchor);

  // What a button press at cell `index` (-1: not on a cell) does; the
  // answer tells whether the press begins a drag of the selected cells
  // (a plain press on a selected cell changes nothing until the release).
  enum class Press { kIgnored, kHandled, kDrag };
  Press PressAt(int index, bool shift, bool ctrl);
  // A release that did not move: the cell alone, or with Ctrl deselected
  // keeping the others; the cell becomes current keeping the anchor.
  void ReleaseAt(int index, bool ctrl);
  // After any release: with nothing selected the current cell is.
  void KeepOneSelected();
  // A key of the sorter (virtual-key code); FALSE for keys it does not take
  // (which then get default handling). With fewer than two cells no key is
  // taken.
  bool Key(UINT vk, bool shift, bool ctrl, const qndSorterGrid& grid);
};
