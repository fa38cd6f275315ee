#include "shell/document/main_frame.h"

#include <platform/gdi.h>

#include "shell/app/resource_ids.h"
#include "shell/document/mv_doc.h"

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

IMPLEMENT_DYNCREATE(RenderView, CView)

BEGIN_MESSAGE_MAP(RenderView, CView)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL RenderView::OnEraseBkgnd(CDC*) { return TRUE; }

void RenderView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(FALSE); }

void RenderView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  auto* doc = dynamic_cast<CMVDoc*>(GetDocument());
  const LastRender* render = doc ? &doc->GetLastRender() : nullptr;
  int width = 0, height = 0;
  if (render && !render->Empty()) {
    width = render->Width();
    height = render->Height();
    const BITMAPINFO info = render->DibHeader();
    SetDIBitsToDevice(dc->GetSafeHdc(), 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), render->Pixels().data(), &info, DIB_RGB_COLORS);
  }
  // The grey of the frame around the working area.
  CBrush around(RGB(128, 128, 128));
  if (client.right > width) dc->FillRect(CRect(width, 0, client.right, client.bottom), &around);
  if (client.bottom > height) dc->FillRect(CRect(0, height, width, client.bottom), &around);
}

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
