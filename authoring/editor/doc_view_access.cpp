// What the document's slide commands see of the program's views: the
// tabbed view's current child with its page kind, port and selections,
// the slide editors' text editing and selection tools, the main window's
// Slide bar and Tunepad.
#include <platform/afx/frame_wnd.h>
#include <platform/user.h>

#include <memory>

#include "app/doc_views.h"
#include "app/qndapp.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "panes/popup_view.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "slidedlg/slide_dialogs.h"

namespace {

// Gives the document's commands a snapshot of the active view and lets them act on the slide
// editor, the Tunepad and the Slide bar without handling those classes themselves. Lookups start
// from the application's main window and narrow by dynamic_cast, so a window that is absent or of
// another type ends in a null that the callers below test for. The function at the end installs
// the implementation.
bxCMainWnd* MainWnd() {
  bxCQndApp* app = qndGetApp();
  return app != nullptr ? dynamic_cast<bxCMainWnd*>(app->m_pMainWnd) : nullptr;
}

class bxCEditorDocViews : public qndDocViews {
 public:
  qndCommandView ActiveChild() override {
    // Filled in stages: without a tabbed view the defaults come back untouched, and with a child
    // of another type only viewMode is set. Callers therefore need to test view before relying on
    // the port or the selections.
    qndCommandView active;
    bxCMainWnd* frame = MainWnd();
    auto* tab = frame != nullptr ? dynamic_cast<bxCQndTabView*>(frame->GetActiveView()) : nullptr;
    if (tab == nullptr) return active;
    active.viewMode = tab->GetViewMode();
    auto* view = dynamic_cast<bxCQndView*>(tab->GetCurrentView());
    if (view == nullptr) return active;
    active.view = view;
    active.pageKind = view->GetPageKind();
    active.slideEditor = dynamic_cast<bxCSlideEditView*>(view) != nullptr;
    active.port = view->GetPort();
    active.pageSelection = view->GetPageSelection();
    active.itemSelection = view->GetItemSelection();
    active.currentPage = view->GetCurrentPage();
    active.walkKind = view->GetPageWalkMode();
    return active;
  }

  void EndTextEditing(const qndCommandView& view) override {
    // Switches to the select tool through its command, and the switch has been handled by the time
    // this returns. A null or non-editor view fails the cast and nothing is sent.
    if (auto* editor = dynamic_cast<bxCSlideEditView*>(view.view))
      editor->SendMessage(WM_COMMAND, BX_ID_TOOL_FIRST + bxToolSelect);
  }

  void RefreshSelectionTools(const qndCommandView& view) override {
    auto* editor = dynamic_cast<bxCSlideEditView*>(view.view);
    // Invalidate needs an existing window, hence the handle test. It only marks the area, and the
    // painting follows with a later paint message.
    if (editor != nullptr && editor->m_hWnd != 0) editor->Invalidate(FALSE);
  }

  void RefreshTunepad() override {
    bxCMainWnd* frame = MainWnd();
    bxCQndPopupView* tunepad = frame != nullptr ? frame->GetFloatingWindow(QND_PANE_TUNEPAD) : nullptr;
    CWnd* view = tunepad != nullptr ? tunepad->GetView() : nullptr;
    if (view != nullptr && view->m_hWnd != 0) view->Invalidate(TRUE);
  }

  void InvalidateSlideBar() override {
    if (bxCMainWnd* frame = MainWnd()) frame->GetSlideBar().InvalidateButtons();
  }

  INT_PTR RunSlideTransition(qxObject* presentation, qxObject* pages, qxObject* port) override {
    return RunSlideTransitionDialog(MainWnd(), presentation, pages, port);
  }
  INT_PTR RunSlideSetup(qxObject* presentation, bxCNotifier* notifier) override {
    return RunSlideSetupDialog(MainWnd(), presentation, notifier);
  }
};

}  // namespace

void bxUseEditorDocViews() { qndSetDocViews(std::make_unique<bxCEditorDocViews>()); }
