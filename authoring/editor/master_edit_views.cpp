// The master-slide and print-master editors: the slide editor on another
// page kind; the print-master editor gives a presentation without print
// masters its first one when it is shown. The entry point through which
// other parts of the program restore the active editor's tool.
#include <platform/afx/frame_wnd.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

namespace {

// "Handouts And Speaker Notes"
constexpr UINT kIdsPrintMasterName = 49301;

// Returns null both when the presentation has no print master and when the walk fails, so a caller
// can't tell the two apart.
qxObject* FirstPrintMaster(qxObject* presentation) {
  qxIterator walk{};
  walk.kind = qxWalkPrintMasters;
  qxObject* page = nullptr;
  if (qxGetFirst(presentation, &walk, &page) != qxOK) return nullptr;
  return page;
}

}  // namespace

// The runtime class made here is what bxUseSlideEditViews hands to bxSetFixedViewClass, and
// creation through it needs the constructor without arguments.
IMPLEMENT_DYNCREATE(bxCMasterEditView, bxCSlideEditView)
IMPLEMENT_DYNCREATE(bxCPrintMasterEditView, bxCSlideEditView)

bxCMasterEditView::bxCMasterEditView() : bxCSlideEditView(BX_EDIT_MASTERS) {}

bxCPrintMasterEditView::bxCPrintMasterEditView() : bxCSlideEditView(BX_EDIT_PRINT_MASTERS) {}

// The base class's OnActivated comes last, so that it runs once a page has been created or
// selected where that was possible.
void bxCPrintMasterEditView::OnActivated() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  // A presentation is obtained only through a document, so doc is not null anywhere inside this
  // block.
  if (presentation != nullptr && CountPages(FALSE) < 1) {
    const CString name = qndLoadString(kIdsPrintMasterName);
    const qxPlacement placement{0, nullptr, 0, 1, name};
    qxObject* page = nullptr;
    if (qxAddNewObject(presentation, &placement, qxTypePrintMaster, &page) == qxOK && page != nullptr) {
      qxPageProps props{};
      props.printLayoutState = qxStateValid;
      props.printLayout = 1;
      qxSetObjectProperties(page, &props);
      qxSelect(m_pViewPort, presentation, page, 0);
      SetZoomEx(m_nZoomSetting, 1, TRUE);
    } else if (CWnd* main = AfxGetMainWnd()) {
      // When no print master could be made, the main window is sent a view command instead; a
      // template document gets the id one above the first.
      main->SendMessage(WM_COMMAND, doc->IsTemplate() ? BX_ID_VIEW_LAYER_FIRST + 1 : BX_ID_VIEW_LAYER_FIRST);
    }
  }
  // Covers a presentation that has print masters while the view shows none: the first one becomes
  // the current page.
  if (presentation != nullptr && GetCurrentPage() == nullptr) {
    if (qxObject* first = FirstPrintMaster(presentation)) qxSelect(m_pViewPort, presentation, first, 0);
  }
  bxCSlideEditView::OnActivated();
}

// A tab view is replaced by the view it currently shows before the cast to the slide editor. A
// missing frame, view or editor makes the casts yield null, so nothing happens and the answer is
// still 0.
LONG RestoreActiveSlideEditTool() {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  CView* active = frame != nullptr ? frame->GetActiveView() : nullptr;
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(active)) active = tabs->GetCurrentView();
  if (auto* editor = dynamic_cast<bxCSlideEditView*>(active)) editor->RestoreTool();
  return 0;
}

// The three page kinds share bxCSlideEditView's behaviour; the registered class decides which mode
// its constructor passes on.
void bxUseSlideEditViews() {
  bxSetFixedViewClass(BX_VIEW_SLIDE, RUNTIME_CLASS(bxCSlideEditView));
  bxSetFixedViewClass(BX_VIEW_MASTER, RUNTIME_CLASS(bxCMasterEditView));
  bxSetFixedViewClass(BX_VIEW_PRINT_MASTER, RUNTIME_CLASS(bxCPrintMasterEditView));
  bxUseEditorDocViews();
}
