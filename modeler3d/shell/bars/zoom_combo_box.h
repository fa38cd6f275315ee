// The standard toolbar's zoom box: a drop-down of the zoom percentages and
// "Fit To Window" whose field takes digits and "%"; a text confirmed with
// Enter or Tab, or a list choice, becomes the model view's zoom.
#pragma once

#include "shell/controls/combo_boxes.h"

class ZoomComboBox : public EditableComboBox {
 public:
  // The list entries: the percentages, then "Fit To Window".
  void FillList();
  // After creation: the dropped list as wide as "Fit To Window", the own
  // edit field, the variable-width font, the list and the current zoom.
  void Initialize();

  // A confirmed text gets its "%" when it lacks one and is applied,
  // recorded for undo.
  void OnTextAccepted() override;
  // A list choice is applied; the box then shows the zoom it gave.
  void OnSelChange() override;
  // Leaving the box neither applies nor replaces what was typed.
  void OnKillFocus() override {}
};
