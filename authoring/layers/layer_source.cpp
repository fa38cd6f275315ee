/*
 * Answers the pane's questions from the running program. Each call looks up the active view or
 * document afresh and keeps nothing, so the answers follow whatever is active at that moment.
 * Pages come from the active view, names from the engine, visibility from the view's page record,
 * and the current set from the active document. A missing window, view or document gives null, 0
 * or no action.
 */
#include "layers/layer_source.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"

#include <platform/afx/frame_wnd.h>
#include <platform/afx/message_box.h>
#include <qnden50/links.h>
#include <qndul50/prompts.h>

namespace {

// The frame's active view, or the shown child of the tabbed view that is.
bxCQndView* ActiveView() {
  // Each cast gives null on a mismatch, so a missing frame or a view of another kind ends as null.
  // A tabbed view is replaced by its current child before the last cast.
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  CView* active = frame != nullptr ? frame->GetActiveView() : nullptr;
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(active)) active = tabs->GetCurrentView();
  return dynamic_cast<bxCQndView*>(active);
}

bxCQndDoc* ActiveDoc() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? app->GetActiveQndDoc() : nullptr;
}

}  // namespace

qxObject* qndCLayerSource::GetViewPage() {
  bxCQndView* view = ActiveView();
  return view != nullptr ? view->GetCurrentPage() : nullptr;
}

qxObject* qndCLayerSource::GetEditPage() {
  auto* editor = dynamic_cast<bxCSlideEditView*>(ActiveView());
  return editor != nullptr ? editor->GetCurrentPage() : nullptr;
}

LPSTR qndCLayerSource::GetNames(qxObject* page) { return page != nullptr ? qxGetSetNames(page) : nullptr; }

BYTE* qndCLayerSource::GetVisibility(qxObject* page) {
  bxCQndView* view = ActiveView();
  return view != nullptr && page != nullptr ? view->GetPageRecord(page) : nullptr;
}

// Without a document the answer is 0, the default set.
LONG qndCLayerSource::GetCurrentSet(qxObject* page) {
  bxCQndDoc* doc = ActiveDoc();
  return doc != nullptr ? doc->GetCurrentSet(page) : 0;
}

void qndCLayerSource::SetCurrentSet(qxObject* page, LONG set) {
  if (bxCQndDoc* doc = ActiveDoc()) doc->SetCurrentSet(page, set);
}

LONG qndCLayerSource::AddSet(qxObject* page, LPCSTR name) { return bxCQndDoc::AddSetName(page, name); }

BOOL qndCLayerSource::RemoveSet(qxObject* page, LPCSTR name) { return bxCQndDoc::RemoveSetName(page, name); }

LONG qndCLayerSource::RenameSet(qxObject* page, LPCSTR oldName, LPCSTR newName) {
  return bxCQndDoc::RenameSetName(page, oldName, newName);
}

void qndCLayerSource::VisibilityChanged() {
  bxCQndView* view = ActiveView();
  if (view == nullptr) return;
  view->OnPresentationNotice(view);
  view->Invalidate();
}

BOOL qndCLayerSource::Prompt(UINT promptId, UINT titleId, CString* text) {
  bxCPrompterDlg prompter(promptId, titleId, 0, TRUE, AfxGetMainWnd());
  // The prompter opens with the caller's text, which is how a rename starts from the old name. On
  // cancel `text` stays unchanged.
  prompter.m_strValue = *text;
  prompter.SetTextLimit(kSetNameLimit);
  if (prompter.DoModal() != IDOK) return FALSE;
  *text = prompter.m_strValue;
  return TRUE;
}

int qndCLayerSource::ShowMessage(UINT textId, UINT type) { return AfxMessageBox(textId, type); }
