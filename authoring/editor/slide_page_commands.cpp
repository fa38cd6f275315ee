// The slide editor's commands on the current page as a whole: the Add
// Placeholder items of master and print-master pages, Duplicate Slide puts
// a copy after the page, Delete Slide removes it after a confirmation and
// selects its neighbour (the page before it, the next for the first),
// Unlink Master, the Slide to Play Next and Sound Across Slides dialogs, and
// the show of the current slide alone.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/exception.h>
#include <qnden50/undo.h>
#include <platform/afx/message_box.h>
#include <qnden50/editing.h>
#include <qndul50/prompts.h>

#include <iterator>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/object_creation.h"
#include "slidedlg/slide_dialogs.h"

namespace {

constexpr LONG kUndoClear = 1;
constexpr LONG kUndoDeletePage = 26;
// The relation that gives a slide's master.
constexpr DWORD kRelationMaster = 769;
constexpr LONG kSelectOnly = 0;

// The item kind and placeholder number of each Add Placeholder command.
struct Placeholder {
  DWORD type;
  LONG number;
};
// Rows follow the order of the command ids, since OnPlaceholder uses the id's distance from
// ID_PLACEHOLDER_FIRST as the row: the second command gives row 1, a text item with number 4.
// Moving a row changes what a menu item adds.
constexpr Placeholder kPlaceholders[] = {
    {qxItemType(qxKindText), 2},          {qxItemType(qxKindText), 4},         {qxItemType(qxKindText), 3},
    {qxItemType(qxKindActor), 1},         {qxItemType(qxKindChart), 1},        {qxItemType(qxKindMovie), 1},
    {qxItemType(qxKindPicture), 1},       {qxItemType(qxKindSound), 1},        {qxItemType(qxKindPrintedSlide), 1},
    {qxItemType(qxKindHandoutRules), 1},  {qxItemType(qxKindSpeakerNotes), 1},
};
// A command id added without a row stops the build here instead of reading past the end of the
// table. The count is checked, not the order.
static_assert(std::size(kPlaceholders) == ID_PLACEHOLDER_LAST - ID_PLACEHOLDER_FIRST + 1);

// The printed slide, handout rules and speaker notes belong on print masters.
bool ForPrintMasters(UINT id) { return id >= ID_PLACEHOLDER_PRINTED_FIRST; }

}  // namespace

// Serves two kinds of query. When the popup's own entry is asked about, m_pSubMenu is set and
// CCmdUI::Enable would leave the entry alone, so qndEnableCommand sets it instead; either master
// view will do then, because the popup holds items for both.
void bxCSlideEditView::OnUpdatePlaceholder(CCmdUI* cmdUI) {
  if (cmdUI->m_pSubMenu != nullptr) {
    qndEnableCommand(cmdUI, m_nPageKind == BX_EDIT_MASTERS || m_nPageKind == BX_EDIT_PRINT_MASTERS);
    return;
  }
  const int wanted = ForPrintMasters(cmdUI->m_nID) ? BX_EDIT_PRINT_MASTERS : BX_EDIT_MASTERS;
  cmdUI->Enable(m_nPageKind == wanted && GetCurrentPage() != nullptr);
}

// Repeats the test of OnUpdatePlaceholder, so a command sent without a menu does nothing on the
// wrong kind of page. The id must lie within the placeholder range, because it is turned straight
// into a table index.
void bxCSlideEditView::OnPlaceholder(UINT id) {
  const int wanted = ForPrintMasters(id) ? BX_EDIT_PRINT_MASTERS : BX_EDIT_MASTERS;
  qxObject* page = GetCurrentPage();
  if (m_nPageKind != wanted || page == nullptr) return;
  const Placeholder& placeholder = kPlaceholders[id - ID_PLACEHOLDER_FIRST];
  const qxPlacement request{0, nullptr, placeholder.number, 0, nullptr};
  qxObject* item = nullptr;
  qxAddNewObject(page, &request, placeholder.type, &item);
}

void bxCSlideEditView::OnSlideDuplicate() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* page = GetCurrentPage();
  if (doc == nullptr || page == nullptr) return;
  qxObject* presentation = doc->GetPresentation();
  qxObject* copy = nullptr;
  if (qxCopyObject(page, &copy) != qxOK || copy == nullptr) return;
  // Until the insertion succeeds the copy belongs to no presentation, so this method has to
  // dispose of it on failure.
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
  // The argument goes in as the page and comes back as its neighbour. With pages A, B and C,
  // deleting B selects A; deleting A finds nothing before it, so the argument is put back to A and
  // the step forward gives B.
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
    // The selection leaves the page while the page still exists, and the undo record is taken
    // while it is still in the presentation, so both come before qxDeleteObject.
    qxSelect(m_pViewPort, presentation, neighbour, kSelectOnly);
    qxRecordUndo(presentation, page, kUndoDeletePage, nullptr);
    qxDeleteObject(presentation, page);
  } catch (const CException&) {
  }
}

void bxCSlideEditView::OnUpdateUnlinkMaster(CCmdUI* cmdUI) {
  // Outside the slide view the page counts as absent, so the relation is queried for slides alone,
  // and the command is on when the slide has a master.
  qxObject* page = m_nPageKind == BX_EDIT_SLIDES ? GetCurrentPage() : nullptr;
  qxObject* master = nullptr;
  cmdUI->Enable(page != nullptr && qxGetLinkedObject(page, kRelationMaster, &master) == qxOK && master != nullptr);
}

void bxCSlideEditView::OnUnlinkMaster() {
  bxCQndDoc* doc = GetQndDoc();
  if (m_nPageKind != BX_EDIT_SLIDES || doc == nullptr) return;
  qxRecordUndo(doc->GetPresentation(), nullptr, kUndoClear, nullptr);
  qxObject* page = GetCurrentPage();
  if (page == nullptr || AfxMessageBox(IDS_UNLINK_MASTER_QUESTION, MB_YESNO | MB_ICONHAND) != IDYES) return;
  qxReapplyMaster(page);
}

void bxCSlideEditView::OnUpdateSlidePlayNext(CCmdUI* cmdUI) { cmdUI->Enable(m_nPageKind == BX_EDIT_SLIDES); }

void bxCSlideEditView::OnSlidePlayNext() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* page = GetCurrentPage();
  if (m_nPageKind != BX_EDIT_SLIDES || doc == nullptr || page == nullptr) return;
  RunSlidePlayNextDialog(this, doc->GetPresentation(), page, nullptr, FALSE);
}

void bxCSlideEditView::OnSoundAcrossSlides() {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return;
  // The last argument is true when the view shows something other than slides; unlike Slide to
  // Play Next, this command runs there too and needs no current page.
  RunSoundAcrossSlidesDialog(this, doc->GetPresentation(), m_pViewPort, m_nPageKind != BX_EDIT_SLIDES);
}

void bxCSlideEditView::OnPlayThisSlide() {
  bxCQndDoc* doc = GetQndDoc();
  if (qxObject* page = GetCurrentPage(); doc != nullptr && page != nullptr) doc->PlayShow(page, TRUE, TRUE);
}
