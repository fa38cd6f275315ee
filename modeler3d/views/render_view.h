// The view of the render output window: the renderer's rows land in it, so
// the user watches the picture grow; it keeps the rendering time for the
// window's status bar. The movie view also keeps selected frames in memory
// and plays them in a loop, estimates the time still to render, and plays a
// finished movie file through the MCI movie device in a child window.
#pragma once

#include <platform/afx.h>
#include <platform/mm.h>

#include <memory>
#include <vector>

#include "views/ddb_view.h"

class DibImage;

class ZTRenderView : public ZTDDBView {
  DECLARE_DYNCREATE(ZTRenderView)
 public:
  ZTRenderView();

  void OnInitialUpdate() override;
  // The frame's status bar (its message pane), set right after creation.
  void SetStatusBar(CWnd* bar) { statusBar_ = bar; }
  CWnd* GetStatusBar() override { return statusBar_; }
  void SetStatusText(LPCSTR text) override;
  // The elapsed time since StartTiming becomes the timing text; then the
  // timing stops and the status text empties. Nothing while no timing runs.
  virtual void EndTiming();
  CString GetTimingText() const { return timingText_; }
  SIZE ViewSize() const { return {viewWidth_, viewHeight_}; }

  // ImageBase: a pass shows the wait cursor; a cancelled render closes the
  // frame; questions go to the active model view.
  int BeginFrame(int mode) override;
  void AbortUpdate() override;
  int AskUser(PointerArray2* question) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  static void ShowCursorOnce(HCURSOR cursor);

  CWnd* statusBar_ = nullptr;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  CString timingText_;
};

class ZTMovieRenderView : public ZTRenderView {
  DECLARE_DYNCREATE(ZTMovieRenderView)
 public:
  static constexpr UINT_PTR kPlaybackTimer = 1000;

  ZTMovieRenderView();
  ~ZTMovieRenderView() override;

  void OnDraw(CDC* dc) override;
  void SetStatusText(LPCSTR text) override;
  void ShowElapsedTime() override;

  // Screen pictures of every cache-step-th frame; 1 when a cache exists.
  int BuildFrameCache(int frameCount, int framesPerSecond, int firstHold, int lastHold);
  int SetFrameCount(int count);
  // 1 when the playback timer runs.
  int StartFramePlayback();
  void StopPlayback();
  // 1 when the movie file was opened and plays in a loop.
  int OpenAndPlayMovie(const char* path);

  // ImageBase while a movie renders: frames counted, rows cached, each
  // frame named in the bar ("Rendering frame n of N") with the time left.
  int BeginFrame(int mode) override;
  int EndFrame() override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  void AbortUpdate() override;
  void HandleMessage(PointerArray* message) override;

  bool HasCache() const { return !cache_.empty(); }
  int CachedPictures() const { return static_cast<int>(cache_.size()); }
  int CacheStep() const { return cacheStep_; }
  int CurrentFrame() const { return currentFrame_; }
  int FrameCount() const { return frameCount_; }
  UINT_PTR PlaybackTimer() const { return playbackTimer_; }
  MCIDEVICEID MovieDevice() const { return movieDevice_; }
  // The index of the cached picture shown for a frame, -1 for the view's own picture.
  int CachedIndexFor(int frame) const;

 protected:
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnMciNotify(WPARAM code, LPARAM device);
  DECLARE_MESSAGE_MAP()

 private:
  void AdvanceStep();
  void Advance();
  void ShowRemainingTime();

  std::vector<std::unique_ptr<DibImage>> cache_;
  int currentFrame_ = 0;
  int frameCount_ = 1;
  int firstHold_ = 0;
  int lastHold_ = 0;
  int holdCounter_ = 0;
  int stepCounter_ = 0;
  int cacheStep_ = 1;
  int framesPerSecond_ = 0;
  UINT_PTR playbackTimer_ = 0;
  MCIDEVICEID movieDevice_ = 0;
  bool remainingShown_ = false;
  bool frameAdvanced_ = false;
  int rowsThisFrame_ = 0;
  CString remainingText_;
};
