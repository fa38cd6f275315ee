// The main window: the frame that reopens where it was left, with the
// program's menu and keys, a status
// bar whose first pane shows progress, and a plain view that paints the
// document's last render.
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

class RenderView : public CView {
  DECLARE_DYNCREATE(RenderView)
 public:
  void OnDraw(CDC* dc) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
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
