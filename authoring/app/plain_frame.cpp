#include "plain_frame.h"

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <qnden50/objects.h>

#include "qndapp.h"
#include "qnddoc.h"

IMPLEMENT_DYNCREATE(qndCPlainFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(qndCPlainFrame, CFrameWnd)
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL qndCPlainFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
  if (!CFrameWnd::OnCreateClient(cs, context)) return FALSE;
  const UINT panes[] = {ID_SEPARATOR};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(panes, 1)) return FALSE;
  if (bxCQndApp* app = qndGetApp()) {
    app->SetEngineContextWindow(this);
    app->m_pProgressSink = m_wndStatusBar.GetProgressSink();
  }
  return TRUE;
}

void qndCPlainFrame::OnDestroy() {
  if (bxCQndApp* app = qndGetApp(); app != nullptr && app->m_pProgressSink == m_wndStatusBar.GetProgressSink())
    app->m_pProgressSink = nullptr;
  CFrameWnd::OnDestroy();
}

void qndCPlainFrame::OnClose() {
  // The loop honours WM_QUIT only once the main window closes.
  if (bxCQndApp* app = qndGetApp(); app != nullptr && app->m_pMainWnd == this) app->m_bClosing = TRUE;
  CFrameWnd::OnClose();
}

IMPLEMENT_DYNCREATE(qndCPlainView, CView)

void qndCPlainView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  auto* doc = dynamic_cast<bxCQndDoc*>(GetDocument());
  if (doc == nullptr) return;
  CString line = doc->GetTitle();
  if (qxObject* presentation = doc->GetPresentation()) {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    LONG slides = 0;
    if (qxCountObjects(presentation, &walk, &slides) == qxOK) line.Format("%s: %d slides", static_cast<LPCSTR>(doc->GetTitle()), slides);
  }
  dc->TextOut(16, 16, line);
}
