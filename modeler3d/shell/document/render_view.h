// The main window's view: the working area as the renderer draws it, its
// rows streaming in bands into the view's bitmap, with the grey frame
// around it. While it exists it is the active view that the program's
// services reach: its surface takes their messages and questions.
#pragma once

#include "shell/context/active_view.h"
#include "views/ddb_view.h"

class RenderView : public ZTDDBView {
  DECLARE_DYNCREATE(RenderView)
 public:
  RenderView();

  void OnDraw(CDC* dc) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

  // Before a render of a working area of this size: a bitmap to take its
  // rows, the status text and a progress bar that follows the bands.
  void BeginRender(int width, int height, UINT statusId);
  // After it, finished or stopped: the bar goes, the rows drawn stay.
  void EndRender();

  // The renderer hands its rows over from the bottom row up.
  void StartRows(int flags, const Rect* bounds) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;

 protected:
  void BandShown() override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  // What the services ask of the active view, answered by this one.
  class Seam : public ActiveView {
   public:
    explicit Seam(RenderView& view) : view_(view) {}
    ImageBase* Surface() override { return &view_; }
    HWND Window() override { return view_.m_hWnd; }
    void Request(int code) override;

   private:
    RenderView& view_;
  };

  Seam seam_{*this};
  int rowsTotal_ = 0;
  int rowsDone_ = 0;
};
