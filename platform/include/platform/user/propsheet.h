// Property sheets: a dialog that shows one of several pages under tabs, or
// in wizard mode one page at a time with Back, Next and Finish; the page and
// header records, the PSM_ messages a program sends the sheet and the PSN_
// notifications (WM_NOTIFY with a PSHNOTIFY) that pages get. A page answers
// a notification through its message result (DWLP_MSGRESULT for a dialog
// procedure).
#pragma once

#include <platform/resources.h>
#include <platform/user/dialogs.h>
#include <platform/user/messages.h>

typedef HANDLE HPROPSHEETPAGE;

struct PROPSHEETPAGEA;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND, UINT, PROPSHEETPAGEA*);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND, UINT, LPARAM);

// Page flags.
#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400

// Page callback codes: the page handle was made, is being destroyed, or its
// window is about to be created (0 from the callback refuses the page).
#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

// The sheet keeps its own copy of the record; WM_INITDIALOG of the page gets
// that copy's address.
struct PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCSTR pszTemplate;
    LPCDLGTEMPLATE pResource;
  };
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  LPFNPSPCALLBACKA pfnCallback;
  UINT* pcRefParent;
};
typedef PROPSHEETPAGEA* LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;
typedef PROPSHEETPAGEA PROPSHEETPAGE;
typedef LPPROPSHEETPAGEA LPPROPSHEETPAGE;
typedef LPCPROPSHEETPAGEA LPCPROPSHEETPAGE;

// Sheet flags.
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000

// Sheet callback codes: PSCB_PRECREATE comes with the sheet's template
// (lParam, before its window exists; the callback may change its styles),
// PSCB_INITIALIZED once the sheet window is up, before its first page is made.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2

struct PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszCaption;  // with PSH_PROPTITLE the sheet says "Properties for <caption>"
  UINT nPages;
  union {
    UINT nStartPage;
    LPCSTR pStartPage;  // PSH_USEPSTARTPAGE: the title of the first page shown
  };
  union {
    LPCPROPSHEETPAGEA ppsp;  // PSH_PROPSHEETPAGE: nPages records side by side
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
};
typedef PROPSHEETHEADERA* LPPROPSHEETHEADERA;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;
typedef PROPSHEETHEADERA PROPSHEETHEADER;
typedef LPPROPSHEETHEADERA LPPROPSHEETHEADER;
typedef LPCPROPSHEETHEADERA LPCPROPSHEETHEADER;

// Notifications to the pages.
#define PSN_FIRST (0U - 200U)
#define PSN_LAST (0U - 299U)
#define PSN_SETACTIVE (PSN_FIRST - 0)      // -1 refuses the page, a template id shows that page
#define PSN_KILLACTIVE (PSN_FIRST - 1)     // TRUE keeps the page
#define PSN_APPLY (PSN_FIRST - 2)          // a PSNRET_ code; lParam TRUE when OK (not Apply) was pressed
#define PSN_RESET (PSN_FIRST - 3)          // the sheet is cancelled
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)        // 0 the page before, -1 stay, a template id that page
#define PSN_WIZNEXT (PSN_FIRST - 7)        // 0 the page after, -1 stay, a template id that page
#define PSN_WIZFINISH (PSN_FIRST - 8)      // non-zero refuses finishing
#define PSN_QUERYCANCEL (PSN_FIRST - 9)    // TRUE refuses cancelling

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)     // wParam index, or lParam page handle
#define PSM_REMOVEPAGE (WM_USER + 102)    // wParam index, or lParam page handle
#define PSM_ADDPAGE (WM_USER + 103)       // lParam page handle
#define PSM_CHANGED (WM_USER + 104)       // wParam the page window
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108) // PSM_QUERYSIBLINGS to each created page until one answers non-zero
#define PSM_UNCHANGED (WM_USER + 109)     // wParam the page window
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLEA (WM_USER + 111)     // wParam PSH_PROPTITLE or 0, lParam the text or a string id
#define PSM_SETWIZBUTTONS (WM_USER + 112) // lParam PSWIZB_ flags
#define PSM_PRESSBUTTON (WM_USER + 113)   // wParam a PSBTN_ index
#define PSM_SETCURSELID (WM_USER + 114)   // lParam a page's template id
#define PSM_SETFINISHTEXTA (WM_USER + 115)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_HWNDTOINDEX (WM_USER + 129)
#define PSM_INDEXTOHWND (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)
#define PSM_GETRESULT (WM_USER + 135)     // a modeless sheet's result once it has ended
#define PSM_SETTITLE PSM_SETTITLEA
#define PSM_SETFINISHTEXT PSM_SETFINISHTEXTA

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
#define PSBTN_MAX 6

#define ID_PSRESTARTWINDOWS 0x2
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)

// The sheet's own controls.
#define IDC_PROPSHEET_TAB 12320
#define IDC_PROPSHEET_APPLY 12321
#define IDC_PROPSHEET_BACK 12323
#define IDC_PROPSHEET_NEXT 12324
#define IDC_PROPSHEET_FINISH 12325
#define IDC_PROPSHEET_LINE 12326

extern "C" {

// Copies the record (dwSize must be sizeof(PROPSHEETPAGEA)) and finds its
// template; 0 with ERROR_INVALID_PARAMETER or the resource error otherwise.
// PSP_USECALLBACK: the callback gets PSPCB_ADDREF now and PSPCB_RELEASE when
// the page handle is destroyed.
PLATFORM_API HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page);
// Destroys the page's window (when it has one) and the handle.
PLATFORM_API BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);

// Runs the sheet. Modal: a positive value when changes were applied (or the
// wizard finished), 0 when it was cancelled with nothing applied, -1 when it
// could not be made. PSH_MODELESS: the sheet window (cast to INT_PTR), or -1.
// The sheet owns the pages it is given and destroys them when it closes.
PLATFORM_API INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header);

}  // extern "C"

#define CreatePropertySheetPage CreatePropertySheetPageA
#define PropertySheet PropertySheetA

#define PropSheet_SetCurSel(d, hpage, index) \
  SendMessageA(d, PSM_SETCURSEL, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_RemovePage(d, index, hpage) \
  SendMessageA(d, PSM_REMOVEPAGE, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_AddPage(d, hpage) SendMessageA(d, PSM_ADDPAGE, 0, (LPARAM)(hpage))
#define PropSheet_Changed(d, page) SendMessageA(d, PSM_CHANGED, (WPARAM)(page), 0)
#define PropSheet_UnChanged(d, page) SendMessageA(d, PSM_UNCHANGED, (WPARAM)(page), 0)
#define PropSheet_CancelToClose(d) PostMessageA(d, PSM_CANCELTOCLOSE, 0, 0)
#define PropSheet_SetWizButtons(d, flags) PostMessageA(d, PSM_SETWIZBUTTONS, 0, (LPARAM)(flags))
#define PropSheet_PressButton(d, button) PostMessageA(d, PSM_PRESSBUTTON, (WPARAM)(button), 0)
#define PropSheet_GetCurrentPageHwnd(d) (HWND)SendMessageA(d, PSM_GETCURRENTPAGEHWND, 0, 0)
#define PropSheet_GetTabControl(d) (HWND)SendMessageA(d, PSM_GETTABCONTROL, 0, 0)
#define PropSheet_IsDialogMessage(d, msg) (BOOL)SendMessageA(d, PSM_ISDIALOGMESSAGE, 0, (LPARAM)(msg))
