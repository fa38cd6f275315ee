/*
 * Edits the background of the selected slides in a modal dialog that works on its own record. The
 * constructor reads the slides' style into m_attrs, and nothing reaches the slides until OnOK
 * writes that record back. The object is also the host of its sub-pages and answers their
 * questions from the calling view, which must therefore outlive the dialog.
 */
#include "tunepad/slide_background_page.h"

#include "app/qnddoc.h"
#include "frame/tab_view.h"
#include "shell/qnd_view.h"
#include "tunepad/style_models.h"
#include "tunepad/tunepad_engine.h"

#include <platform/user.h>

bxCSlideBackgroundPage::bxCSlideBackgroundPage(bxCQndView* view, CWnd* parent)
    : bxCFillPage(this, kTemplate, kSubPages, TRUE, parent), m_pCallingView(view) {
  qxStyleAttrs read{};
  // Only the entries marked here are asked for; the zeroed rest of the record is left unrequested.
  read.fillKindState = read.fillDataState = read.fillColor1State = read.fillColor2State = qxStateValid;
  *SemiTransparentState(&read, bxStyleKindBackground) = qxStateValid;
  qxObject* pages = view != nullptr ? view->GetPageSelection() : nullptr;
  m_nReadStatus = pages != nullptr ? TunepadEngine().getStyle(pages, &read) : qxBadArgument;
  // The record owns a copy of a texture it shows; the slides keep theirs.
  if (m_nReadStatus == qxOK) CopyStyleAttrs(&m_attrs, &read);
}

qxObject* bxCSlideBackgroundPage::GetPresentation() {
  bxCQndDoc* doc = m_pCallingView != nullptr ? m_pCallingView->GetQndDoc() : nullptr;
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

qxObject* bxCSlideBackgroundPage::GetCurrentPage() {
  return m_pCallingView != nullptr ? m_pCallingView->GetCurrentPage() : nullptr;
}

qxObject* bxCSlideBackgroundPage::GetViewPort() {
  return m_pCallingView != nullptr ? m_pCallingView->GetPort() : nullptr;
}

void bxCSlideBackgroundPage::OnOK() {
  qxObject* pages = m_pCallingView != nullptr ? m_pCallingView->GetPageSelection() : nullptr;
  if (pages != nullptr) {
    const HCURSOR previous = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
    m_attrs.announce = m_pCallingView->GetPort();
    // The undo step must come first, while the slides still have their old style. If it can't be
    // recorded, the style is not written.
    if (TunepadEngine().recordUndo(GetPresentation(), pages, kUndoPageStyle, nullptr) == qxOK)
      TunepadEngine().setStyle(pages, &m_attrs);
    ::SetCursor(previous);
  }
  bxCPagedDialog::OnOK();
}

INT_PTR RunSlideBackgroundDialog(CView* view, CWnd* parent) {
  if (auto* tabs = dynamic_cast<bxCTabView*>(view); tabs != nullptr) view = tabs->GetCurrentView();
  auto* qndView = dynamic_cast<bxCQndView*>(view);
  // Without a suitable view or any selected slides the dialog is never shown, and the caller gets
  // the same answer as for Cancel.
  if (qndView == nullptr || qndView->GetPageSelection() == nullptr) return IDCANCEL;
  bxCSlideBackgroundPage dialog(qndView, parent);
  return dialog.DoModal();
}
