// The screen eyedropper: a small frame showing the colour under the mouse as
// a swatch with its red, green and blue values. A click anywhere on the
// screen picks the colour: the owner gets (message, 1, colour) posted, then
// (message, 0, 0) as the eyedropper closes, which it also does on Escape or
// when it loses the focus.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/afx/statusbar_ctrl.h>
#include <qndul50/export.h>

// The eyedropper's private message: set up the screen catcher and capture.
#define BX_EYEDROP_START 0x680
// The timer that gives the capture back once the mouse leaves the window.
#define BX_EYEDROP_TIMER 199

class QNDUL_API bxCEyedropWnd : public CMiniFrameWnd {
  DECLARE_DYNAMIC(bxCEyedropWnd)
 public:
  bxCEyedropWnd(HWND owner, UINT message);
  ~bxCEyedropWnd() override;

  // A pop-up, visible, captioned small frame that can be moved and sized.
  BOOL Create(LPCSTR title, const RECT& rect);
  // Reads the screen pixel at a client point, or under the cursor for null.
  void SampleColor(const POINT* point);
  COLORREF GetSampledColor() const { return RGB(m_red, m_green, m_blue); }
  HWND GetCatcher() const { return m_hCatcher; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  BOOL CreateStatusBar();
  void StartCatching();
  void Recapture();
  void OnMouseMove(POINT point);
  void Paint();
  bool CursorOnSelf() const;

  CStatusBarCtrl m_status;
  HWND m_hOwner;
  UINT m_nMessage;
  HWND m_hCatcher = 0;
  BYTE m_red = 0;
  BYTE m_green = 0;
  BYTE m_blue = 0;
  HCURSOR m_hPrevious = 0;
  bool m_bClosing = false;
};
