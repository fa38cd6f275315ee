// What the Tools bar shows of one tool command: whether the tool applies to
// the edited page and selection, and whether it is the current tool. A pure
// rule so that the whole table can be checked without a window.
#pragma once

#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"

// The facts of the view the rule reads.
struct bxToolViewFacts {
  int pageKind = BX_EDIT_SLIDES;  // BX_EDIT_SLIDES, BX_EDIT_PRINT_MASTERS or BX_EDIT_MASTERS
  int currentTool = bxToolSelect;
  // Something is selected and every selected item can become a path.
  bool selectionTakesPath = false;
  bool has3DProgram = false;
};

struct bxToolButtonState {
  bool enabled;
  bool checked;
};

constexpr bxToolButtonState bxToolButtonStateOf(int tool, const bxToolViewFacts& view) {
  const bool printMaster = view.pageKind == BX_EDIT_PRINT_MASTERS;
  bool enabled = true;
  switch (tool) {
    case bxToolPath: enabled = !printMaster && view.selectionTakesPath; break;
    case bxToolChart: enabled = view.pageKind == BX_EDIT_SLIDES; break;
    case bxToolSound: enabled = !printMaster; break;
    case bxToolPrintMaster: enabled = printMaster; break;
    case bxTool3DText: enabled = view.has3DProgram; break;
    default: break;
  }
  return {enabled, tool == view.currentTool};
}
