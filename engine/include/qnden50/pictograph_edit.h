// The state of the pictograph edit window, handed whole to entry point 332
// on every command: the edited page, the hit item and the selection with its
// handle points.
#pragma once

#include <platform/types.h>
#include <qnden50/export.h>
#include <qnden50/pair_array.h>

#include <vector>

struct qxItem;
struct qxPage;

// Commands of qxPictographEditCommand.
enum : LONG {
  qxPictEditNothing = 0,
  qxPictEditStart = 1,
  qxPictEditHitTest = 2,
  qxPictEditRubberBand = 3,
  qxPictEditClick = 4,
  qxPictEditClear = 5,
  qxPictEditResize = 6,
  qxPictEditCrop = 7,
  qxPictEditMove = 8,
  qxPictEditHandles = 9,
};

struct qxPictographEdit {
  LONG window = 0;            // non-zero while the edit window exists
  qxPage* page = nullptr;     // the edited items; its frame bounds them
  LONG command = 0;
  qxItem* hitItem = nullptr;  // found by command 2
  LONG hitSelected = 0;       // 2: the hit item was selected; 4: select it
  LONG extend = 0;            // add to the selection instead of replacing it
  POINT point{};              // a drag's first corner, or a move offset
  POINT point2{};             // a drag's second corner
  RECT frame{};               // the page's frame, copied by command 1
  // Top-left, top-middle, top-right, middle-left, middle-right,
  // bottom-left, bottom-middle, bottom-right of the whole selection.
  POINT handles[8]{};
  std::vector<qxItem*> selection;
  chtPairArray itemHandles;   // eight points per selected item, in selection order
};

extern "C" {
// 0; 3 for a missing state, a missing window for command 1, a missing page
// for commands 1, 2, 3, 6 and 8, or an unknown command.
QNDEN_API LONG qxPictographEditCommand(qxPictographEdit* state);
}
