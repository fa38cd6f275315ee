// The "Render Output" window: a small pop-up frame that shows a picture or
// a movie while it renders to disk and afterwards, reports the file's size
// and the rendering time in its status bar, and keeps the result ("&Save",
// or closing) or throws it away ("&Delete"). Still kinds can re-encode the
// picture with fewer colours or another JPEG quality so the user weighs
// quality against size before keeping it.
//
// Kinds: 0 still, 1 re-encoded still, 2 still with a colour count, 3 JPEG
// with a quality slider, 4 movie, 5 numbered sequence, 6 movie with a
// colour count.
#pragma once

#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/status_bar.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/placement/persistent_frame.h"
#include "views/rendered_file_keeper.h"

class ImageBase;
class ImageBuffer;
class Palette;
class ZTRenderView;
class ZTMovieRenderView;

// Rewrites a rendered movie with a number of colours and shows its frames
// in the target surface (the animated GIF writer of Make Movie).
class MovieRewriter {
 public:
  virtual ~MovieRewriter() = default;
  virtual int Rewrite(ImageBase* target, int colours) = 0;
};

// The frame's dialog bar: the slider's scrolling goes to the frame too.
class RenderDialogBar : public CDialogBar {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ZTRenderFrame : public CPersistentFrame {
  DECLARE_DYNAMIC(ZTRenderFrame)
 public:
  static constexpr const char* kSectionName = "Render Output";
  static constexpr UINT_PTR kRecodeTimer = 1;
  static constexpr UINT_PTR kQualityTimer = 2;

  ~ZTRenderFrame() override;

  // Creates the window at the picture rectangle (screen pixels), shrunk to
  // 0.8 of the screen; nonzero on success.
  BOOL Create(const CRect& picture, CWnd* notify);
  void SetFileNames(const char* temporary, const char* final);
  const std::string& TemporaryPath() const { return temporary_; }
  const std::string& FinalPath() const { return final_; }
  // Called after a keep that moved the file to its final name.
  void SetKeepListener(std::function<void(const std::string&)> listener) { keepListener_ = std::move(listener); }
  // The file operations of keeping; tests replace them.
  void SetFileOps(views::RenderedFileOps* ops) { fileOps_ = ops; }

  // Rendering has ended: title and status text.
  virtual void ShowResult();
  virtual void CreateOutputView();
  virtual void EnableBarControls(bool enable);
  virtual void LayoutBar();
  virtual int GetMinBarWidth();
  void ThawModelView();

  ZTRenderView* GetRenderView() const { return view_; }
  const CRect& PictureRect() const { return picture_; }
  CStatusBar& StatusBar() { return statusBar_; }
  RenderDialogBar& DialogBar() { return dialogBar_; }
  bool HasBar() const { return hasBar_; }
  int Kind() const { return kind_; }

  // Keep: the temporary file takes the final name (false, reported, when it
  // could not; a file whose write failed is deleted instead); Discard
  // deletes the temporary file.
  bool Keep();
  void Discard();

 protected:
  ZTRenderFrame(int kind, UINT titleId, UINT barTemplateId, UINT firstBarControlId);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The view keeps the picture's size, centred in the client area.
  void RecalcLayout() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnHelp(WPARAM, LPARAM);
  // The framework's idle prompt ("Ready") never covers a render's progress.
  afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnUpdateKeepButtons(CCmdUI* item);
  DECLARE_MESSAGE_MAP()

  // What the kinds add to the window's life.
  virtual void OnBarCreated() {}
  virtual void OnFrameTimer(UINT_PTR) {}
  virtual void OnFrameDestroy() {}
  virtual void BeforeKeepOrDiscard() {}
  virtual void OnSave();
  virtual void OnDelete();

  int kind_;
  UINT titleId_;
  UINT barTemplateId_;
  UINT firstBarControlId_;
  UINT lastBarButtonId_;
  bool hasBar_ = true;
  CStatusBar statusBar_;
  RenderDialogBar dialogBar_;
  ZTRenderView* view_ = nullptr;
  CRect picture_;
  CWnd* notify_ = nullptr;
  bool modelViewFrozen_ = false;
  bool buttonsEnabled_ = false;
  // The last write of the picture failed: the temporary file is no picture,
  // so Save stays off and closing deletes it.
  bool writeFailed_ = false;
  std::string temporary_;
  std::string final_;
  std::function<void(const std::string&)> keepListener_;
  views::RenderedFileOps* fileOps_ = nullptr;
};

// Kinds 0 to 3: a still picture.
class ZTRenderStillFrame : public ZTRenderFrame {
  DECLARE_DYNAMIC(ZTRenderStillFrame)
 public:
  ZTRenderStillFrame();
  ~ZTRenderStillFrame() override;

  virtual void SetOutputFormat(int formatIndex, int pixelFormatCode, int paletteKind);
  // Takes the picture (its codec writes the temporary file) and re-encodes it in 100 ms.
  virtual void SetOutputImage(ImageBuffer* picture);
  virtual void ScheduleRecode(UINT milliseconds);
  virtual void Recode() {}
  // A picture written row by row (no picture kept to re-encode) is complete
  // here: Save and Delete are enabled.
  void ShowResult() override;

  ImageBuffer* OutputImage() const { return picture_.get(); }

 protected:
  ZTRenderStillFrame(int kind, UINT barTemplateId, UINT firstBarControlId);
  void OnFrameTimer(UINT_PTR id) override;
  // Writes the picture in the format through its codec and shows the file
  // as written; 0 on success.
  int WriteAndShow(const class PixelFormat& format);

  int formatIndex_ = 0;
  int pixelFormatCode_ = 0;
  int paletteKind_ = 0;
  std::unique_ptr<ImageBuffer> picture_;
  std::unique_ptr<ImageBuffer> readBack_;
  std::string readBackPath_;
};

class ZTRenderRecodeFrame : public ZTRenderStillFrame {
  DECLARE_DYNAMIC(ZTRenderRecodeFrame)
 public:
  ZTRenderRecodeFrame();
  void Recode() override;

 protected:
  ZTRenderRecodeFrame(int kind, UINT barTemplateId, UINT firstBarControlId);
};

// The colour count of kinds 2 and 6: an edit with its up-down, kept as setting 4017.
class ColourCountBar {
 public:
  static constexpr int kSettingId = 4017;
  // Range 1 to 256; the stored count, clamped, or 256.
  static void Setup(CDialogBar& bar);
  // The edit's number clamped into the range; written back when clamping changed it.
  static void TakeEditText(CDialogBar& bar);
  static int Read(CDialogBar& bar);
  static void Store(CDialogBar& bar);
};

class ZTRenderColorsFrame : public ZTRenderRecodeFrame {
  DECLARE_DYNAMIC(ZTRenderColorsFrame)
 public:
  ZTRenderColorsFrame();
  ~ZTRenderColorsFrame() override;
  void Recode() override;
  void EnableBarControls(bool enable) override;
  void LayoutBar() override {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnBarCreated() override;
  void OnFrameDestroy() override;

  Palette* palette_ = nullptr;
};

class ZTRenderQualityFrame : public ZTRenderRecodeFrame {
  DECLARE_DYNAMIC(ZTRenderQualityFrame)
 public:
  static constexpr int kSettingId = 4018;
  ZTRenderQualityFrame();
  void Recode() override;
  void EnableBarControls(bool enable) override;
  void LayoutBar() override {}

 protected:
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()
  void OnBarCreated() override;
  void OnFrameTimer(UINT_PTR id) override;
  void OnFrameDestroy() override;

  int lastShown_ = 0;
  int lastApplied_ = 100;
};

// Kinds 4 to 6: a movie.
class ZTRenderMovieFrame : public ZTRenderFrame {
  DECLARE_DYNAMIC(ZTRenderMovieFrame)
 public:
  ZTRenderMovieFrame();
  ~ZTRenderMovieFrame() override;

  void ShowResult() override;
  void CreateOutputView() override;
  virtual void ScheduleRecode(UINT milliseconds);
  virtual void Recode() {}

  int PrepareFrameCache(int frameCount, int framesPerSecond, int firstHold, int lastHold);
  int PrepareFrameCacheFromTiming(float rangeStart, float rangeEnd, unsigned framesPerSecond, float firstHold,
                                  float lastHold, int bothWays);
  int SetFrameCount(int count);
  int SetFrameCountFromTiming(float sceneLength, unsigned framesPerSecond, int bothWays);
  void PlayCachedFrames();
  void PlayMovieFile(const char* path);
  void SetMovieRewriter(std::unique_ptr<MovieRewriter> rewriter);

  ZTMovieRenderView* MovieView() const;

 protected:
  ZTRenderMovieFrame(int kind, UINT titleId, UINT barTemplateId, UINT firstBarControlId);
  void OnFrameTimer(UINT_PTR id) override;
  void BeforeKeepOrDiscard() override;

  std::unique_ptr<MovieRewriter> rewriter_;
};

class ZTRenderSequenceFrame : public ZTRenderMovieFrame {
  DECLARE_DYNAMIC(ZTRenderSequenceFrame)
 public:
  ZTRenderSequenceFrame();

 protected:
  void OnFrameDestroy() override;
};

class ZTRenderMovieColorsFrame : public ZTRenderMovieFrame {
  DECLARE_DYNAMIC(ZTRenderMovieColorsFrame)
 public:
  ZTRenderMovieColorsFrame();
  void Recode() override;
  void EnableBarControls(bool enable) override;
  void LayoutBar() override {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnBarCreated() override;
  void OnFrameDestroy() override;
};

// A frame of the kind, not yet created; null for any other number.
ZTRenderFrame* CreateRenderFrame(int kind);
