#include "shell/main_wnd.h"

#include "qndapp.h"

IMPLEMENT_DYNCREATE(bxCMainWnd, CFrameWnd)

bxCMainWnd* qndGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? dynamic_cast<bxCMainWnd*>(app->m_pMainWnd) : nullptr;
}
