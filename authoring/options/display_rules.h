// The Display page's rules that need no window: the grid spacings its OK
// accepts and the main window's command that follows a change of units.
#pragma once

#include <platform/types.h>

#include "controls/units.h"

// Grid spacings in 16.16 inches that OK accepts, both ends included; the
// edits themselves offer 1350..65500.
constexpr LONG kGridSpacingMinimum = 1200;
constexpr LONG kGridSpacingMaximum = 65650;

constexpr bool IsGridSpacingValid(LONG spacing) {
  return spacing >= kGridSpacingMinimum && spacing <= kGridSpacingMaximum;
}

enum class bxGridSpacingEdit { kNone, kHorizontal, kVertical };

// The edit that holds a refused spacing, the horizontal one first.
constexpr bxGridSpacingEdit InvalidGridSpacing(LONG horizontal, LONG vertical) {
  if (!IsGridSpacingValid(horizontal)) return bxGridSpacingEdit::kHorizontal;
  if (!IsGridSpacingValid(vertical)) return bxGridSpacingEdit::kVertical;
  return bxGridSpacingEdit::kNone;
}

// The main window's units command ("&Inches", "&Millimeters", "Pi&xels")
// for a unit code; 0 for a code it has none for.
constexpr UINT UnitsCommand(LONG units) {
  switch (units) {
    case bxUnitInches: return 42062;
    case bxUnitMillimetres: return 42063;
    case bxUnitPixels: return 42064;
    default: return 0;
  }
}
