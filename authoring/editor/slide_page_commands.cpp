// The slide editor's commands on the current page as a whole: Duplicate
// Slide puts a copy after it, Delete Slide removes it after a confirmation
// and selects its neighbour (the page before it, the next for the first).
#include <platform/afx/cmd_ui.h>
#include <platform/afx/exception.h>
#include <qnden50/undo.h>
#include <qndul50/prompts.h>

#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/object_creation.h"

namespace {

constexpr LONG kUndoDeletePage = 26;
constexpr LONG kSelectOnly = 0;

}  // namespace

void bxCSlideEditView::OnSlideDuplicate() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* page = GetCurrentPage();
  if (doc == nullptr || page == nullptr) return;
  qxObject* presentation = doc->GetPresentation();
  qxObject* copy = nullptr;
  if (qxCopyObject(page, &copy) != qxOK || copy == nullptr) return;
  if (InsertObjectAt(presentation, copy, qxPlaceAfterAnchor, page) != qxOK) {
    qxDisposeObject(copy);
    return;
  }
  qxSelect(m_pViewPort, presentation, copy, kSelectOnly);
}

void bxCSlideEditView::OnUpdateSlideDelete(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  cmdUI->Enable(doc != nullptr && doc->GetPresentation() != nullptr && CountPages(FALSE) > 1);
}

void bxCSlideEditView::OnSlideDelete() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  qxObject* page = GetCurrentPage();
  if (presentation == nullptr || page == nullptr || CountPages(FALSE) <= 1) return;
  qxIterator walk{};
  walk.kind = GetPageWalkMode();
  walk.viewPort = m_pViewPort;
  qxObject* first = nullptr;
  if (qxGetFirst(presentation, &walk, &first) != qxOK) return;
  qxObject* neighbour = page;
  if (qxGetPrev(&walk, &neighbour) != qxOK || neighbour == nullptr) {
    neighbour = page;
    if (qxGetNext(&walk, &neighbour) != qxOK) neighbour = nullptr;
  }
  if (neighbour == nullptr) return;
  try {
    CString caption;
    CString text;
    caption.LoadString(IDS_PROGRAM_TITLE);
    text.LoadString(IDS_SLIDE_DELETE_QUESTION);
    if (bxCConfirmDlg::bxShowConfirmation(this, "SlideDelete", text, caption, MB_YESNO, IDYES) != IDYES) return;
    qxSelect(m_pViewPort, presentation, neighbour, kSelectOnly);
    qxRecordUndo(presentation, page, kUndoDeletePage, nullptr);
    qxDeleteObject(presentation, page);
  } catch (const CException&) {
  }
}
