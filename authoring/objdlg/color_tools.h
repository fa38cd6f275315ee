// The three colour tools of the program's colour pages: the screen
// eyedropper, the mixer (the library's colour picker) and the spectrum.
#pragma once

#include <platform/afx/toolbar_ctrl.h>
#include <platform/afx/tooltip_ctrl.h>
#include <platform/afx/wnd.h>

// The registered message through which the eyedropper reports a colour
// (wParam 1 when one was picked, lParam the colour).
UINT EyedropNotifyMessage();
// The eyedropper frame at the top right of the screen, reporting to
// `owner`; it deletes itself with its window. Null (with the library's
// error message shown) when it cannot be made.
HWND StartEyedropper(HWND owner);
// The mixer (BX_CB_MIXER) on `current` or the spectrum (BX_CB_SPECTRUM):
// TRUE with the chosen colour on OK.
BOOL PickColorWithDialog(UINT command, COLORREF current, CWnd* parent, COLORREF& chosen);
// A string of the utility library (the tools' tips and messages).
CString LibraryString(UINT id);

// The tools' tips ("Eyedropper", "Mixer", "Spectrum").
struct bxColorToolTips {
  CString texts[3];
  bxColorToolTips();
};
// The tools' tool bar in place of the placeholder control of `owner`, its
// buttons of `buttonSize` with tips; `bitmap` (the library's pictures) is
// loaded once and stays the caller's to delete. FALSE when it cannot be made.
BOOL CreateColorToolBar(CWnd* owner, int placeholder, SIZE buttonSize, HBITMAP& bitmap, CToolBarCtrl& bar,
                        CToolTipCtrl& tip, const bxColorToolTips& tips);
