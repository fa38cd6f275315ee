// Dialog boxes: the dialog class, dialogs built from templates, the modal
// loop, keyboard navigation between controls and the dialog item helpers.
//
// A dialog's window extra bytes hold its message result, its dialog
// procedure and a word for the program (DWLP_*); a class named in a
// template must reserve DLGWINDOWEXTRA bytes. Controls are laid out in
// dialog units: a quarter of the font's average character width across and
// an eighth of its height down.
#pragma once

#include <platform/resources.h>
#include <platform/user/windows.h>

// The class of every dialog that names no class of its own.
#define WC_DIALOG "#32770"

#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Window extra bytes of a dialog.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 48

// Default push button: DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// The fixed heads of a classic template and of its items, as they lie in
// memory (2-byte packing); the variable-length parts follow each head.
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
typedef DLGTEMPLATE* LPDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef LPCDLGTEMPLATEA LPCDLGTEMPLATE;
typedef DLGITEMTEMPLATE* LPDLGITEMTEMPLATEA;

// A dialog procedure answers TRUE for a message it handled (the result is
// then DWLP_MSGRESULT, or the answer itself for WM_INITDIALOG, WM_CTLCOLOR*
// and the item queries); FALSE leaves the message to the dialog class.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

extern "C" {

// Builds a dialog from a DLGTEMPLATE or DLGTEMPLATEEX: the window, then
// WM_SETFONT (DS_SETFONT), the controls in template order (each given the
// font and its help id), then WM_INITDIALOG with the first tab stop; a
// non-zero answer gives that control the focus. WS_VISIBLE shows it. A
// control that cannot be made fails the whole dialog (0) unless the
// template has DS_NOFAILCREATE. A damaged template: 0, ERROR_INVALID_DATA.
PLATFORM_API HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                             DLGPROC proc, LPARAM param);
// The template is an RT_DIALOG resource found through the resource chain.
PLATFORM_API HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                     LPARAM param);
// Modal: the owner (the top-level window of `parent`) is disabled while
// the loop runs and enabled again before the dialog is destroyed. The
// dialog shows once its queue is first empty; each time the queue runs
// empty the owner gets WM_ENTERIDLE (not with DS_NOIDLEMSG). Answers the
// EndDialog result; -1 when the dialog cannot be made; 0 when WM_QUIT ends
// the loop (WM_QUIT is posted again for the caller's loop).
PLATFORM_API INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                             DLGPROC proc, LPARAM param);
PLATFORM_API INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                     LPARAM param);
// Ends a modal dialog's loop with `result` and hides it; on a modeless
// dialog it only records the result.
PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
PLATFORM_API LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Handles the keyboard for a dialog: Tab and Shift+Tab through WS_TABSTOP
// controls, arrows inside WS_GROUP groups, Enter (the default button, else
// IDOK), Esc (IDCANCEL), mnemonics. Controls that want keys say so through
// WM_GETDLGCODE. Child dialogs (DS_CONTROL) share their parent's tab order.
// Ctrl+Tab in a child dialog is left to the caller (FALSE). Other messages
// for the dialog are translated and dispatched. FALSE for messages of
// other windows.
PLATFORM_API BOOL IsDialogMessageA(HWND dialog, LPMSG message);

// Dialog units of the dialog's font to pixels.
PLATFORM_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The system font's average character width (low word) and height.
PLATFORM_API LONG GetDialogBaseUnits();

PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
PLATFORM_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

PLATFORM_API BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
PLATFORM_API UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount);
PLATFORM_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Leading and trailing blanks are allowed; anything else, or a value out
// of range, answers 0 with *translated FALSE.
PLATFORM_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks every other control of the dialog whose id
// lies in first..last.
PLATFORM_API BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
PLATFORM_API LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"

#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define CreateDialogA(instance, name, parent, proc) CreateDialogParamA(instance, name, parent, proc, 0)
#define CreateDialog CreateDialogA
#define CreateDialogIndirectA(instance, tmpl, parent, proc) CreateDialogIndirectParamA(instance, tmpl, parent, proc, 0)
#define CreateDialogIndirect CreateDialogIndirectA
#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxA(instance, name, parent, proc) DialogBoxParamA(instance, name, parent, proc, 0)
#define DialogBox DialogBoxA
#define DialogBoxIndirectA(instance, tmpl, parent, proc) DialogBoxIndirectParamA(instance, tmpl, parent, proc, 0)
#define DialogBoxIndirect DialogBoxIndirectA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
