// Pick Up Styles and Apply Styles: the document's picked-styles record takes
// the parts the command names from the single selected item, stores that
// item as the presentation's picked item, and applies the chosen parts to
// the selection.
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"

#include "app/qnddoc.h"
#include "pickup/pickup_styles_dlg.h"

#include <platform/afx/cmd_ui.h>

namespace {

// The kind each pick-up command chooses, -1 for Custom and All Styles.
int KindOf(UINT id) {
  switch (id) {
    case ID_PICKUP_DRAWING: return bxPickDrawing;
    case ID_PICKUP_TEXT: return bxPickText;
    case ID_PICKUP_TRANSITION: return bxPickTransition;
    case ID_PICKUP_INTERACTION: return bxPickInteraction;
    case ID_PICKUP_GENERAL: return bxPickGeneral;
    default: return -1;
  }
}

}  // namespace

LRESULT bxCSlideEditView::OnSelectionChanged(qxUpdateNotice* notice) {
  // The first two flag words are the ones a selection change sets.
  bxCQndDoc* doc = GetQndDoc();
  if (notice != nullptr && doc != nullptr && (notice->flags[0] != 0 || notice->flags[1] != 0) && IsFrameActiveView())
    doc->GetPickedStyles().PickUp(GetItemSelection());
  return bxCQndView::OnSelectionChanged(notice);
}

void bxCSlideEditView::OnApplyStyles() {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return;
  // The record works on the selection the view holds now.
  bxCPickedStyles& styles = doc->GetPickedStyles();
  styles.PickUp(GetItemSelection());
  styles.Apply(GetPort());
}

void bxCSlideEditView::OnUpdateApplyStyles(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  cmdUI->Enable(doc != nullptr && doc->GetPickedStyles().CanApply());
}

void bxCSlideEditView::OnPickUpStyles(UINT id) {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return;
  bxCPickedStyles& styles = doc->GetPickedStyles();
  styles.PickUp(GetItemSelection());
  if (id == ID_PICKUP_CUSTOM) {
    bxCPickUpStylesDlg dialog(styles, this);
    if (dialog.DoModal() != IDOK) return;
  } else if (id == ID_PICKUP_ALL) {
    styles.ChooseAll();
  } else {
    styles.ChoosePart(KindOf(id), bxPickAnyPart);
  }
  styles.StoreSource();
}

void bxCSlideEditView::OnUpdatePickUpStyles(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) {
    cmdUI->Enable(FALSE);
    return;
  }
  const bxCPickedStyles& styles = doc->GetPickedStyles();
  const int kind = KindOf(cmdUI->m_nID);
  cmdUI->Enable(kind < 0 ? styles.AnyAvailable() : styles.IsAvailable(kind, bxPickAnyPart));
}
