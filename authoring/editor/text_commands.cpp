// The slide editor's text commands: the Font, Paragraph and Bullet dialogs
// and the six text anchors change the document's current text format and,
// when every selected item has a text, those texts, each with its own undo
// kind; Formats edits the presentation's text styles and Remove Format
// Overrides gives the selected texts back their style's format.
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
constexpr LONG kUndoRemoveOverrides = 42;
// The text style the Formats dialog shows without a current one.
constexpr LONG kFirstTextStyle = 1;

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
    qndEnableCommand(cmdUI, FALSE);
    return;
  }
  const qxTextFormat& format = doc->GetCurrentTextFormat();
  const WORD state = format.states[qxTfLayout] & 0xFF;
  qndEnableCommand(cmdUI, state != qxStateNotApplicable);
  cmdUI->SetRadio(state == qxStateValid && format.layout == static_cast<LONG>(cmdUI->m_nID - ID_TEXT_ANCHOR_FIRST));
}

void bxCSlideEditView::OnTextFormats() {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = GetQndDoc();
  if (app == nullptr || doc == nullptr || !app->m_neighbours.textFormatting) return;
  const qxTextFormat& current = doc->GetCurrentTextFormat();
  const LONG style = (current.states[qxTfStyle] & 0xFF) == qxStateValid ? LONG{current.style} : kFirstTextStyle;
  LONG applyStatus = -1;
  if (app->m_neighbours.textFormatting->RunTextFormatsDialog(this, doc->GetPresentation(), style, &applyStatus) ==
          IDOK &&
      applyStatus == qxOK)
    Notify(this, bxNotifyItemSelection, reinterpret_cast<DWORD_PTR>(m_pItemSelection));
  RestoreTool();
  SetFocus();
}

void bxCSlideEditView::OnUpdateRemoveFormatOverrides(CCmdUI* cmdUI) {
  bxCQndDoc* doc = GetQndDoc();
  cmdUI->Enable(doc != nullptr && HasFormatOverride(m_pItemSelection) &&
                (doc->GetCurrentTextFormat().states[qxTfStyle] & 0xFF) == qxStateValid &&
                doc->GetCurrentTextFormat().style != 0);
}

void bxCSlideEditView::OnRemoveFormatOverrides() {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = GetQndDoc();
  if (app == nullptr || doc == nullptr || !app->m_neighbours.textFormatting || !HasFormatOverride(m_pItemSelection))
    return;
  qxTextFormat current{};
  current.states[qxTfOverrides] = qxStateValid;
  LONG overrides = qxGetTextFormat(m_pItemSelection, &current) == qxOK ? current.overrides : 0;
  if (app->m_neighbours.textFormatting->RunRemoveOverridesDialog(this, &overrides) != IDOK) return;
  qxRecordUndo(doc->GetPresentation(), m_pItemSelection, kUndoRemoveOverrides, nullptr);
  qxTextFormat format{};
  format.notifyPort = m_pViewPort;
  format.states[qxTfStyle] = qxStateValid;
  format.style = doc->GetCurrentTextFormat().style;
  // The overrides the user kept stay; the others give way to the style.
  format.states[qxTfOverrides] = qxStateValid;
  format.overrides = overrides;
  qxSetTextFormat(m_pItemSelection, &format);
  Notify(this, bxNotifyItemSelection, reinterpret_cast<DWORD_PTR>(m_pItemSelection));
}
