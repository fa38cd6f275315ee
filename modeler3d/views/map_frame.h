// The Apply Map window: a top-level frame over the disabled main window,
// which it enables again when it closes. It deletes itself when destroyed.
#pragma once

#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>

class ZTMapFrame : public CFrameWnd {
 public:
  ZTMapFrame() { m_bAutoDelete = TRUE; }
  // An empty rectangle gives the window its own size near the screen's corner.
  BOOL Create(const CRect& rect);

 protected:
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
};
