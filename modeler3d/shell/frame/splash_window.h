// The splash window: the program's picture (bitmap 190) in a topmost popup
// at the screen's centre while the program starts. It stays up for three
// seconds, then until the main window exists (tested every second); a key
// or mouse press hides it at once and goes no further.
#pragma once

#include <platform/afx.h>

#include "render/devices/palette_bitmaps.h"

class SplashWindow : public CWnd {
 public:
  static void EnableSplash(bool enable);
  // When enabled and none is up: creates the splash and paints it at once;
  // without its picture there is no splash.
  static void ShowSplash(CWnd* parent);
  // Hides the splash that is up; false when none is.
  static bool HideSplash();
  // A key or button press while the splash is up hides it and is
  // swallowed (true).
  static bool PreTranslateAppMessage(const MSG* msg);
  // The splash that is up, or null.
  static SplashWindow* Current();

  ~SplashWindow() override;

  // The first test of the main window, then the repeating one.
  static constexpr UINT_PTR kFirstTimer = 1;
  static constexpr UINT kFirstDelay = 3000;
  static constexpr UINT_PTR kRepeatTimer = 2;
  static constexpr UINT kRepeatDelay = 1000;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnPaletteChanged(CWnd* changer);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  SplashWindow() = default;
  bool Make(CWnd* parent);
  void Hide();

  PaletteBitmap picture_;
};
