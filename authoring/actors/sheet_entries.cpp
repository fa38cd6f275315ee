/*
 * Looks things up in the sheet's page nodes and bounds its button count; the lookups return
 * pointers to nodes that the list goes on owning.
 */
#include "actors/sheet_entries.h"

#include <algorithm>

#include "actors/attribute_sheet.h"

// Defined where bxCStyleDlg is complete, because destroying the unique_ptr to it needs the full
// type.
bxSheetPageNode::bxSheetPageNode() = default;
bxSheetPageNode::~bxSheetPageNode() = default;

LONG GetEntryId(const bxSheetPageNode* entry) { return entry ? entry->number : 0; }

CToolBarCtrl* GetEntryButtonBar(bxSheetPageNode* entry) { return entry ? &entry->toolBar : nullptr; }

bxSheetPageList* GetEntrySubList(bxSheetPageNode* entry) { return entry ? &entry->subPages : nullptr; }

bxSheetPageNode* FindActiveEntry(const bxSheetPageList& list) {
  const auto it =
      std::find_if(list.begin(), list.end(), [](const auto& entry) { return entry->page && entry->page->m_bShown; });
  return it != list.end() ? it->get() : nullptr;
}

bxSheetPageNode* FindEntryById(const bxSheetPageList& list, LONG id) {
  const auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry->number == id; });
  return it != list.end() ? it->get() : nullptr;
}

void SetIntMember(bxCAttributeSheet* sheet, LONG value) {
  if (!sheet) return;
  // A table of 3 limits a value of 7 to 3, one of 10 limits it to 4, and negative values become 0.
  const LONG most = std::min<LONG>(4, static_cast<LONG>(sheet->m_buttonTable.size()));
  sheet->m_nButtons = std::clamp<LONG>(value, 0, most);
}
