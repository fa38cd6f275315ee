// What a dialog keeps in its window extra bytes after the public DWLP_*
// words, and the small steps the dialog manager's files share.
#pragma once

#include <platform/user/dialogs.h>

namespace platform::user::dialogs {

// Private words of the extra bytes.
constexpr int kSavedFocus = 24;  // HWND: the control to give the focus back to
constexpr int kFont = 28;        // HFONT of DS_SETFONT
constexpr int kResult = 32;      // INT_PTR given to EndDialog
constexpr int kFlags = 40;       // DWORD of the flags below
constexpr int kDefaultId = 44;   // DM_SETDEFID's id, 0 when none was set

constexpr DWORD kEnded = 0x1;     // EndDialog was called
constexpr DWORD kOwnsFont = 0x2;  // the font was made for this dialog
constexpr DWORD kModal = 0x4;     // a modal loop runs for it
constexpr DWORD kHasDefaultId = 0x8;
constexpr DWORD kOwnerDisabled = 0x10;  // the modal loop disabled the owner

DWORD Word(HWND dialog, int index);
void SetWord(HWND dialog, int index, DWORD value);
DWORD Flags(HWND dialog);
void SetFlags(HWND dialog, DWORD set, DWORD clear = 0);
INT_PTR Result(HWND dialog);
void SetResult(HWND dialog, INT_PTR result);

// The answer of WM_GETDLGCODE (0 for a null window).
UINT DialogCode(HWND control, const MSG* message = nullptr);
// The outermost dialog whose tab order a (child) dialog shares.
HWND NavigationRoot(HWND dialog);
// Focus to a control the way the dialog moves it: an edit's text is
// selected, and the default-button look follows push buttons.
void FocusControl(HWND dialog, HWND control);
// Takes the template's default push button as the dialog's default id,
// so that the look a focused push button borrows goes back to it.
void RememberDefaultButton(HWND dialog);
// Enables the owner again when the modal loop disabled it.
void ReleaseOwner(HWND dialog);
// The control that shows the default-button look for the dialog's default
// id (moves BM_SETSTYLE between push buttons).
void ShowDefaultLook(HWND dialog, HWND push_button);

}  // namespace platform::user::dialogs
