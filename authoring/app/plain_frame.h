// The main window and view the program shows until its own main window and
// tabbed view are built: a frame that lets the message loop end when it
// closes, and a view that names the presentation it shows.
#pragma once

#include "frame/status_bar.h"

#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>

class qndCPlainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(qndCPlainFrame)
 public:
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  bxCStatusBar& GetStatusBar() { return m_wndStatusBar; }

 protected:
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // Long loads and saves report their progress here.
  bxCStatusBar m_wndStatusBar;
};

class qndCPlainView : public CView {
  DECLARE_DYNCREATE(qndCPlainView)
 public:
  void OnDraw(CDC* dc) override;
};
