// The window in which the program shows a picture file on its own: a
// resizable frame holding the image view, a bar of zoom buttons docked at
// the bottom (template 4019) and a status bar with the picture's size, the
// zoom factor, its pixel format and its file size. Dropping a picture file
// on it shows that file instead.
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/status_bar.h>

#include <functional>

#include "views/picture_frame_bars.h"

class ZT_ImageView;

inline constexpr UINT kImageFrameBar = 4019;
inline constexpr UINT kImageFrameIcon = 4117;
inline constexpr UINT kImageFrameClose = 5057;

class CImageFrame : public CFrameWnd, public views::PictureFrameBars {
  DECLARE_DYNCREATE(CImageFrame)
 public:
  // The frame deletes itself when its window goes.
  CImageFrame() { m_bAutoDelete = TRUE; }

  // Reads the picture into the view: 0, or the view's error code; 0 while
  // another picture is still being read (nothing changes then).
  virtual int LoadImage(const char* fileName);
  virtual void CloseFrame();

  ZT_ImageView* ImageView() const { return view_; }
  bool Busy() const { return busy_; }
  CStatusBar& StatusBar() { return statusBar_; }
  CDialogBar& ZoomBar() { return zoomBar_; }
  // Told when the frame closes (the document forgets its frame).
  std::function<void()> closed;

  // The zoom buttons, then the status bar.
  CWnd* PictureBar(int index) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnPaint();
  afx_msg void OnClose();
  afx_msg void OnDropFiles(HANDLE drop);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnHelp();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnPaletteChanged(CWnd* changing);
  afx_msg void OnUpdatePictureSize(CCmdUI* ui);
  afx_msg void OnUpdateZoomFactor(CCmdUI* ui);
  afx_msg void OnUpdatePixelFormat(CCmdUI* ui);
  afx_msg void OnUpdateFileSize(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  bool busy_ = false;
  CStatusBar statusBar_;
  CDialogBar zoomBar_;
  // Owned by the window system once created.
  ZT_ImageView* view_ = nullptr;
};
