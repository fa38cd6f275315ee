// Hiding items in the editor (42142-42145): the selected items or all items
// of the current page get their style's hidden-in-editor entry set or
// cleared; the slide view leaves such items out while the show and the
// exports still draw them.
#include <qnden50/properties.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "objects/walk_helpers.h"

namespace {

// The mask bits of the four commands: hide and show the selected items,
// hide and show all items.
constexpr LONG kHideSelectedBit = 1;
constexpr LONG kShowSelectedBit = 2;
constexpr LONG kHideAllBit = 4;
constexpr LONG kShowAllBit = 8;

LONG BitOf(UINT id) {
  switch (id) {
    case BX_ID_HIDE_SELECTED: return kHideSelectedBit;
    case BX_ID_SHOW_SELECTED: return kShowSelectedBit;
    case BX_ID_HIDE_ALL: return kHideAllBit;
    default: return kShowAllBit;
  }
}

// The hide bit, the show bit or both, for the entry over the list: a
// uniform 0 can be hidden, a uniform other value shown, a mix either way;
// nothing for an empty list.
LONG HideBits(qxObject* list, LONG hideBit, LONG showBit) {
  if (list == nullptr || HasNoMembers(list)) return 0;
  qxStyleAttrs style{};
  style.hiddenState = qxStateValid;
  if (qxGetObjectStyle(list, &style) != qxOK) return 0;
  if (style.hiddenState == qxStateMixed) return hideBit | showBit;
  if (style.hiddenState != qxStateValid) return 0;
  return style.hidden == 0 ? hideBit : showBit;
}

}  // namespace

qxObject* bxCSlideEditView::CreateHideList(BOOL selectedOnly) {
  qxObject* page = GetCurrentPage();
  if (page == nullptr) return nullptr;
  bxCIterator walk;
  qxObject* list = nullptr;
  if (selectedOnly) {
    walk.useSelection = 1;
    walk.viewPort = m_pViewPort;
    if (CreateMode1List(page, &walk, &list) != qxOK) return nullptr;
  } else if (CreateWalkList(page, qxWalkEveryItem, &walk, &list) != qxOK) {
    // Every item, the hidden ones too, so that they can be shown again.
    return nullptr;
  }
  return list;
}

void bxCSlideEditView::OnHideInEditor(UINT id) {
  qxObject* list = CreateHideList(id == BX_ID_HIDE_SELECTED || id == BX_ID_SHOW_SELECTED);
  if (list == nullptr) return;
  qxStyleAttrs written{};
  written.announce = m_pViewPort;
  written.hiddenState = qxStateValid;
  written.hidden = id == BX_ID_HIDE_SELECTED || id == BX_ID_HIDE_ALL ? 1 : 0;
  const LONG status = qxSetObjectStyle(list, &written);
  qxDisposeObject(list);
  if (status != qxOK) return;
  if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
  Invalidate(FALSE);
}

LONG bxCSlideEditView::ComputeHideMask() {
  LONG mask = 0;
  for (BOOL selected : {TRUE, FALSE}) {
    qxObject* list = CreateHideList(selected);
    mask |= selected ? HideBits(list, kHideSelectedBit, kShowSelectedBit) : HideBits(list, kHideAllBit, kShowAllBit);
    if (list != nullptr) qxDisposeObject(list);
  }
  return mask;
}

void bxCSlideEditView::OnUpdateHideInEditor(CCmdUI* ui) {
  if (ui->m_pSubMenu != nullptr) {
    m_nHideMask = ComputeHideMask();
    qndEnableCommand(ui, m_nHideMask != 0);
    return;
  }
  ui->Enable((m_nHideMask & BitOf(ui->m_nID)) != 0);
}
