// The document's text commands: Find and Replace, and the spelling check
// of the selected objects, the slide or the presentation; the dialogs are
// the text formatting services'. None of them works in the sorter.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/message_box.h>

#include "doc_views.h"
#include "objects/walk_helpers.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "resources/quendar_ids.h"

namespace {

// The tabbed view's sorter mode.
constexpr int kSorterMode = 2;
// "Spell checking could not initialize properly...".
constexpr UINT kSpellerNotReady = 46205;
// The Slide and Presentation rows of Check Spelling name what the active
// view shows: "&Slide" for slides, then print masters and masters; the
// Presentation rows follow three on.
constexpr UINT kSpellSlideText = 49226;
constexpr UINT kSpellPresentationText = 49229;

qndTextFormattingServices* Services() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->m_neighbours.textFormatting.get() : nullptr;
}

}  // namespace

void bxCQndDoc::OnFind(UINT id) {
  if (qndTextFormattingServices* services = Services(); services != nullptr && m_pPresentation != nullptr)
    services->RunFindDialog(id == ID_TEXT_REPLACE, qndGetApp()->m_pMainWnd);
}

void bxCQndDoc::OnSpelling(UINT id) { CheckSpelling(static_cast<LONG>(id - ID_SPELL_SELECTION)); }

INT_PTR bxCQndDoc::CheckSpelling(LONG scope) {
  qndTextFormattingServices* services = Services();
  if (services == nullptr || m_pPresentation == nullptr) return IDCANCEL;
  if (OpenSpeller() != 0) {
    AfxMessageBox(kSpellerNotReady, MB_ICONERROR);
    return IDCANCEL;
  }
  const INT_PTR result = services->RunSpellingDialog(scope, qndGetApp()->m_pMainWnd);
  CloseSpeller();
  return result;
}

void bxCQndDoc::OnUpdateTextCommand(CCmdUI* ui) {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  BOOL enable = active.view != nullptr && active.viewMode != kSorterMode;
  if (ui->m_nID == ID_SPELL_SELECTION) enable = enable && !HasNoMembers(active.itemSelection);
  ui->Enable(enable);
  if ((ui->m_nID == ID_SPELL_SLIDE || ui->m_nID == ID_SPELL_PRESENTATION) && active.pageKind >= 0 &&
      active.pageKind <= 2) {
    CString text;
    // The texts carry their own shortcut.
    if (text.LoadString((ui->m_nID == ID_SPELL_SLIDE ? kSpellSlideText : kSpellPresentationText) + active.pageKind))
      ui->SetText(text);
  }
}
