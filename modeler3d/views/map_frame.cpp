/*
 * Opens an overlapped frame, 480 by 360 for an empty rectangle, and enables the main window before
 * closing so that activation can return there.
 */
#include "views/map_frame.h"

BEGIN_MESSAGE_MAP(ZTMapFrame, CFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL ZTMapFrame::Create(const CRect& rect) {
  const CRect place = rect.IsRectEmpty() ? CRect(100, 100, 580, 460) : rect;
  return CFrameWnd::Create(nullptr, "Apply Map", WS_OVERLAPPEDWINDOW, place, nullptr);
}

void ZTMapFrame::OnClose() {
  if (CWnd* main = AfxGetMainWnd()) {
    main->EnableWindow(TRUE);
    main->SetActiveWindow();
  }
  CFrameWnd::OnClose();
}
