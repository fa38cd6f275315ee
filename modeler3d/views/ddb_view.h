// The base of every scene and picture view of the 3D program: a scrolling
// view whose picture lives in the view surface's off-screen bitmap and is
// painted double-buffered, which answers the palette messages, and which
// shows the status texts, elapsed time and progress bar that long
// operations report to the surface they draw into.
#pragma once

#include <platform/afx.h>
#include <platform/afx/progress_ctrl.h>
#include <platform/afx/scroll_view.h>

#include "images/message_records.h"
#include "views/view_surface.h"

// The control id of the progress bar in the status bar.
inline constexpr UINT kProgressBarId = 4076;

class ZTDDBView : public CScrollView, public views::ViewSurface {
  DECLARE_DYNCREATE(ZTDDBView)
 public:
  ZTDDBView();
  explicit ZTDDBView(views::SurfaceGdi& gdi);
  ~ZTDDBView() override;

  // The double-buffered paint: the bounding box of the clip box and the
  // valid region copied from the bitmap. Derived views call it first.
  void OnDraw(CDC* dc) override;

  // Fills the update rectangle with the scene's background colour; the
  // model view adds the area outside the working area and its frame.
  virtual void PaintBackground(CDC* dc, const CRect& rect, COLORREF background);
  // The main frame's message text; nothing without a main window.
  virtual void SetStatusText(LPCSTR text);
  // The main frame's status bar, null without a main window.
  virtual CWnd* GetStatusBar();
  // The string as status text and a progress bar (range 0 to 100) beside
  // it in the status bar; null when there is no bar or no room.
  virtual CProgressCtrl* BeginProgress(UINT stringId);
  virtual void StartTiming();
  // The status text with the time since StartTiming appended.
  virtual void ShowElapsedTime();
  // Timing off, status text empty.
  virtual void ResetStatus();

  // The surface's fills (the renderer's background) go through PaintBackground.
  void FillRectInDC(HDC dc, int left, int top, int right, int bottom, IntPair colour) override;

  // ImageBase: status messages of long operations (Notify).
  void HandleMessage(PointerArray* message) override;
  // ImageBase: the progress bar (kind 0 removes it, 1 to 4 set it).
  void ShowProgress(PointerArray3* message) override;

  // Selects and realises the view's palette on its window again.
  void RealizeViewPalette();

  // The next paint copies nothing from the bitmap.
  void ClearValidRegion();
  // Excludes the last painted box from the DC's clipping when that paint's
  // region was simple, or always when onlyIfSimple is FALSE.
  void ExcludePaintedRect(CDC* dc, BOOL onlyIfSimple);

  const CString& StatusText() const { return statusText_; }
  DWORD StartTime() const { return startTime_; }
  CProgressCtrl* ProgressBar() const { return progressBar_.get(); }
  bool ProgressShown() const { return progressShown_; }
  const CRect& PaintedRect() const { return paintedRect_; }
  // The region type of the last paint: 1 null, 2 simple, 3 complex, 0 error.
  int PaintResult() const { return paintResult_; }

 protected:
  POINT ScrollPosition() const override;
  // The elapsed time follows every band shown while timing runs.
  void BandShown() override;

  // Empties the status text and destroys the progress bar when one is
  // shown or was made.
  void RemoveProgress();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnPaletteChanged(CWnd* changer);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  DECLARE_MESSAGE_MAP()

 private:
  // The main window when there is one and it is enabled.
  static bool MainWindowEnabled();
  void ShowFrameText(UINT stringId, int first, int second);

  CString statusText_;
  DWORD startTime_ = 0;
  std::unique_ptr<CProgressCtrl> progressBar_;
  bool progressShown_ = false;
  CRect paintedRect_{0, 0, 0, 0};
  int paintResult_ = NULLREGION;
};
