// The view of one picture file in its own frame: the picture reaches the
// window through the view surface, zoomed by powers of two from 8 x to 1/8,
// fitted to the window while the frame is maximised; the frame is sized to
// the picture, and on 8-bit screens the view takes the picture's palette.
#pragma once

#include <memory>

#include "images/image_buffer.h"
#include "views/ddb_view.h"
#include "views/picture_zoom.h"

// The commands of the picture frame's buttons.
inline constexpr UINT kZoomInCommand = 32854;
inline constexpr UINT kZoomOutCommand = 32855;
inline constexpr UINT kFullSizeCommand = 32856;

class ZT_ImageView : public ZTDDBView {
  DECLARE_DYNCREATE(ZT_ImageView)
 public:
  ZT_ImageView();
  explicit ZT_ImageView(views::SurfaceGdi& gdi);
  ~ZT_ImageView() override;

  // Reads the named picture into the view: 0, or the reader's error code.
  int OpenPicture(const char* fileName);
  int OpenPictureOfType(const char* fileName, int pictureType);

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  // What the bitmap holds, then the picture where the bitmap does not.
  void OnDraw(CDC* dc) override;
  // While a picture loads, its own size: its rows arrive in picture
  // coordinates. Otherwise the client size.
  void GetSize(int size[2]) override;

  // The picture's size at the current zoom (the bitmap's in fit mode).
  SIZE GetZoomedSize() const;
  ImageBuffer* Picture() const { return picture_.get(); }
  int Zoom() const { return zoom_; }
  bool Maximized() const { return maximized_; }
  bool SizeChanged() const { return sizeChanged_; }
  // A picture is being read; its frame refuses to close meanwhile.
  bool Loading() const { return loading_; }

  afx_msg void ZoomIn();
  afx_msg void ZoomOut();
  afx_msg void FullSize();

 protected:
  afx_msg void OnUpdateZoomIn(CCmdUI* ui);
  afx_msg void OnUpdateZoomOut(CCmdUI* ui);
  afx_msg void OnUpdateFullSize(CCmdUI* ui);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  // Sizes the frame so that the view's client is w x h (on screen) and
  // makes a black bitmap of that size.
  BOOL FitFrameToPicture(int w, int h);
  void RecreateBitmap(SIZE size);
  void UpdateScrollSizes();
  // The picture drawn straight into the paint DC at the current zoom.
  void PaintPicture(CDC* dc);
  void PaintFitted();
  void PaintScaled(const Rect& visible, SIZE shown);
  void PaintZoomed(const Rect& visible);
  // Zoom in (-1) or out (+1), keeping the scroll place.
  void StepZoom(int step);
  CSize ClientSize() const;
  void UpdateFrameCommands();
  void TakePicturePalette();

  std::unique_ptr<ImageBuffer> picture_;
  int zoom_ = 0;
  int savedZoom_ = 0;
  bool maximized_ = false;
  bool sizeChanged_ = false;
  bool loading_ = false;
  int loadWidth_ = 0;
  int loadHeight_ = 0;
};
