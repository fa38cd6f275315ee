// Until the main window and its bars are merged, the view tests link
// against these empty definitions; the tests' main window is a plain
// frame, so none of them runs. Goes when main_wnd.cpp and toolbars.cpp
// define the classes.
#include "shell/main_wnd.h"

BOOL qndCStandInBar::Create(CWnd*) { return FALSE; }
namespace {
const qndBarSpec kNoSpec{};
}
#define QND_SCAFFOLD_BAR(name)            \
  IMPLEMENT_DYNAMIC(name, qndCStandInBar) \
  name::name() : qndCStandInBar(kNoSpec) {}
QND_SCAFFOLD_BAR(bxCSlideBar)
QND_SCAFFOLD_BAR(bxCToolsBar)
QND_SCAFFOLD_BAR(bxCFormatBar)
QND_SCAFFOLD_BAR(bxCOutlineBar)
QND_SCAFFOLD_BAR(bxCSorterBar)
QND_SCAFFOLD_BAR(bxCComponentBar)
QND_SCAFFOLD_BAR(bxCStandardBar)
bxCFormatBar::~bxCFormatBar() = default;
BOOL bxCSlideBar::Create(CWnd*) { return FALSE; }
BOOL bxCToolsBar::Create(CWnd*) { return FALSE; }
BOOL bxCFormatBar::Create(CWnd*) { return FALSE; }
BOOL bxCOutlineBar::Create(CWnd*) { return FALSE; }
BOOL bxCSorterBar::Create(CWnd*) { return FALSE; }

bxCMainWnd::bxCMainWnd() {}
bxCMainWnd::~bxCMainWnd() = default;
BOOL bxCMainWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }
BOOL bxCMainWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
  return CFrameWnd::OnCreateClient(cs, context);
}
BOOL bxCMainWnd::OnCmdMsg(UINT id, int code, void* extra, void* info) {
  return CFrameWnd::OnCmdMsg(id, code, extra, info);
}
void bxCMainWnd::OnUpdateFrameTitle(BOOL add) { CFrameWnd::OnUpdateFrameTitle(add); }
LRESULT bxCMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CFrameWnd::WindowProc(message, wParam, lParam);
}
void bxCMainWnd::ShowControlBarsByMask(int, BOOL) {}
void bxCMainWnd::SaveToolbarState() {}
void bxCMainWnd::ImportDroppedFiles(HDROP, const POINT*) {}
void bxCMainWnd::RefreshSlideBar() {}
BEGIN_MESSAGE_MAP(bxCMainWnd, CFrameWnd)
END_MESSAGE_MAP()
