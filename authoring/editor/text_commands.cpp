// The slide editor's text commands: the Font, Paragraph and Bullet dialogs
// and the six text anchors change the document's current text format and,
// when every selected item has a text, those texts, each with its own undo
// kind.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/exception.h>
#include <qnden50/undo.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "notify/notification.h"
#include "objects/text_formats.h"
#include "objects/walk_helpers.h"

namespace {

// Undo kinds of the Font, Paragraph and Bullet dialogs, and of an anchor.
constexpr LONG kUndoDialogs[3] = {38, 39, 40};
constexpr LONG kUndoAnchor = 62;

void Notify(CWnd* sender, LONG code, DWORD_PTR data) {
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(sender, code, data, 0);
}

}  // namespace

void bxCSlideEditView::OnTextFormatDialog(UINT id) {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = GetQndDoc();
  if (app == nullptr || doc == nullptr || !app->m_neighbours.textFormatting) return;
  const int dialog = static_cast<int>(id - ID_TEXT_FONT);
  qxObject* presentation = doc->GetPresentation();
  try {
    qxTextFormat format = doc->GetCurrentTextFormat();
    format.notifyPort = m_pViewPort;
    BOOL layoutChanged = FALSE;
    const INT_PTR result =
        app->m_neighbours.textFormatting->RunTextFormatDialog(dialog, this, presentation, &format, &layoutChanged);
    if (result == IDOK) {
      doc->SetCurrentTextFormat(format);
      if (HasFormatOverride(m_pItemSelection)) {
        qxRecordUndo(presentation, m_pItemSelection, kUndoDialogs[dialog], nullptr);
        ApplyTextFormat(m_pItemSelection, format);
      }
      Notify(this, bxNotifyTextChanged, 0);
      if (layoutChanged) Notify(this, bxNotifyTextLayout, reinterpret_cast<DWORD_PTR>(m_pItemSelection));
    }
    app->m_nLastCommandResult = static_cast<LONG>(result);
  } catch (const CException&) {
  }
}

void bxCSlideEditView::OnTextAnchor(UINT id) {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return;
  qxTextFormat format = doc->GetCurrentTextFormat();
  format.notifyPort = m_pViewPort;
  format.layout = static_cast<LONG>(id - ID_TEXT_ANCHOR_FIRST);
  format.states[qxTfLayout] = qxStateValid;
  doc->SetCurrentTextFormat(format);
  if (HasFormatOverride(m_pItemSelection)) {
    qxRecordUndo(doc->GetPresentation(), m_pItemSelection, kUndoAnchor, nullptr);
    ApplyTextFormat(m_pItemSelection, format);
  }
  Notify(this, bxNotifyTextChanged, 0);
}

void bxCSlideEditView::OnUpdateTextAnchor(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) {
    cmdUI->Enable(FALSE);
    return;
  }
  const qxTextFormat& format = doc->GetCurrentTextFormat();
  const WORD state = format.states[qxTfLayout] & 0xFF;
  cmdUI->Enable(state != qxStateNotApplicable);
  cmdUI->SetRadio(state == qxStateValid && format.layout == static_cast<LONG>(cmdUI->m_nID - ID_TEXT_ANCHOR_FIRST));
}
