// The attribute sheet's entries: one page node per tab, in tab order, and
// the helpers that read them. A node shows one page dialog, or has a tool
// bar whose buttons choose among its sub-page nodes (number 0 the default,
// n the page of button n).
#pragma once

#include <platform/afx/toolbar_ctrl.h>

#include <memory>
#include <vector>

class bxCAttributeSheet;
class bxCStyleDlg;
struct bxSheetPageNode;

using bxSheetPageList = std::vector<std::unique_ptr<bxSheetPageNode>>;

struct bxSheetPageNode {
  bxSheetPageNode();
  ~bxSheetPageNode();

  LONG number = 0;
  // Null for a tab with sub-pages.
  std::unique_ptr<bxCStyleDlg> page;
  bxSheetPageList subPages;
  CToolBarCtrl toolBar;
  // The checked tool-bar command, 0 none.
  LONG currentCommand = 0;
};

// The entry's number; 0 without an entry.
LONG GetEntryId(const bxSheetPageNode* entry);
// The entry's tool bar; null without an entry.
CToolBarCtrl* GetEntryButtonBar(bxSheetPageNode* entry);
// The entry's sub-page nodes; null without an entry.
bxSheetPageList* GetEntrySubList(bxSheetPageNode* entry);
// The first entry in list order whose page is shown; null when none is.
bxSheetPageNode* FindActiveEntry(const bxSheetPageList& list);
// The first entry with the number; null when none has it.
bxSheetPageNode* FindEntryById(const bxSheetPageList& list, LONG id);
// Sets the sheet's count of push buttons, kept within its button table
// (and four): a count past the table would read beyond it.
void SetIntMember(bxCAttributeSheet* sheet, LONG value);
