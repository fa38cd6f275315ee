#include "shell/document/main_frame.h"

#include <platform/gdi.h>

#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"
#include "shell/context/modeler_context.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPersistentFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CPersistentFrame)
  ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CPersistentFrame::PreCreateWindow(cs)) return FALSE;
  // The title reads the program's name first.
  cs.style &= ~static_cast<LONG>(FWS_PREFIXTITLE);
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CPersistentFrame::OnCreate(cs) == -1) return -1;
  static const UINT indicators[] = {ID_SEPARATOR, ID_STATUS_TOOL_PANE};
  if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId) ||
      !statusBar_.SetIndicators(indicators, 2))
    return -1;
  return 0;
}

// No model view exists yet: the active view is the render view.
ZTModelView* CMainFrame::GetActiveModelView() { return nullptr; }

bool CMainFrame::ModelViewHoldsRenderObject() { return false; }

bool CMainFrame::Busy() {
  const ModelerApp* app = TheModelerApp();
  return app && app->Context() && app->Context()->rendererFlag != 0;
}

int CMainFrame::CountSelected(ObjectFilter filter) { return TheSelectionManager().Count(filter); }

namespace {

CStatusBar* MainStatusBar() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return frame ? &frame->GetStatusBar() : nullptr;
}

}  // namespace

StatusProgress::StatusProgress(UINT stringId) {
  if (CStatusBar* bar = MainStatusBar()) {
    CString text;
    text.LoadString(stringId);
    bar->SetPaneText(0, text);
    bar->UpdateWindow();
  }
}

StatusProgress::~StatusProgress() {
  if (CStatusBar* bar = MainStatusBar()) bar->SetPaneText(0, "");
}
