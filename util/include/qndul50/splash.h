// The start-up picture: a top-most window showing a bitmap resource, that
// closes itself after a time-out and may tell a window when it is gone.
// The object deletes itself with its window: make it with new, and delete
// it only when Create failed.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/wnd.h>
#include <qndul50/export.h>

// The window class the program registers for the splash window.
#define BX_SPLASH_CLASS "QndGenericWnd"

class QNDUL_API bxCSplashWnd : public CWnd {
 public:
  bxCSplashWnd() = default;
  ~bxCSplashWnd() override;

  using CWnd::Create;
  // Shows the bitmap resource centred on the screen for `timeout` ms.
  // FALSE when the bitmap, its size, the palette or the window cannot be had.
  BOOL Create(UINT timeout, LPCSTR bitmapName);
  // `message` (wParam 0, lParam 0) is posted to `wnd` when the splash
  // window is destroyed, if `wnd` still exists then.
  void SetCloseNotify(HWND wnd, UINT message);
  void Show();

  // The id of the closing timer.
  static constexpr UINT_PTR kTimerId = 1;

 protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWnd);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL RealizeForeground();

  HGLOBAL m_dib = 0;
  CPalette m_palette;
  UINT m_timeout = 0;
  UINT_PTR m_timer = 0;
  LONG m_width = 0;
  LONG m_height = 0;
  HWND m_notify = 0;
  UINT m_notifyMessage = 0;
};
