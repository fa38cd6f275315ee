// The main window: the frame that reopens where it was left, with the
// program's menu and keys and a status bar whose first pane shows
// progress; its view is the render view (`render_view.h`).
#pragma once

#include <platform/afx.h>
#include <platform/afx/status_bar.h>

#include "shell/placement/persistent_frame.h"

class CMainFrame : public CPersistentFrame {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CStatusBar& GetStatusBar() { return statusBar_; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  CStatusBar statusBar_;
};

// The status bar's message pane while a long operation runs; the text is
// put back to the idle message when it ends.
class StatusProgress {
 public:
  explicit StatusProgress(UINT stringId);
  ~StatusProgress();
  StatusProgress(const StatusProgress&) = delete;
  StatusProgress& operator=(const StatusProgress&) = delete;
};
