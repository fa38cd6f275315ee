// The tab control ("SysTabControl32"): a row (or rows) of tabs or buttons
// over a display area; its items, messages and WM_NOTIFY notifications.
#pragma once

#include <platform/user/image_list.h>
#include <platform/user/messages.h>

#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

// Styles.
#define TCS_SCROLLOPPOSITE 0x0001
// TCS_BOTTOM and TCS_RIGHT share one bit. TCS_VERTICAL decides the reading: without it the bit
// places the tabs at the bottom, with it at the right.
#define TCS_BOTTOM 0x0002
#define TCS_RIGHT 0x0002
#define TCS_MULTISELECT 0x0004
#define TCS_FLATBUTTONS 0x0008
#define TCS_FORCEICONLEFT 0x0010
#define TCS_FORCELABELLEFT 0x0020
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
// Zero-valued styles such as this one, TCS_SINGLELINE and TCS_RIGHTJUSTIFY name a default and
// cannot be tested with &. Check that the opposite bit is clear instead, here TCS_BUTTONS.
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_RIGHTJUSTIFY 0x0000
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_TOOLTIPS 0x4000
#define TCS_FOCUSNEVER 0x8000

// WM_DRAWITEM control type of an owner-drawn tab.
#define ODT_TAB 101

// Messages.
#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA

// Item fields in use.
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

// mask holds the TCIF_ bits of the fields that take part in a get or set. When text is read,
// pszText is the caller's buffer and cchTextMax its size in characters.
struct TCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMA* LPTCITEMA;
typedef TCITEMA TCITEM;
typedef TCITEMA* LPTCITEM;
typedef TCITEMA TC_ITEM;

// Hit test answers.
#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
// Two bits, 0x0002 | 0x0004 = 0x0006, so test flags with & rather than for equality.
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

// The caller fills pt in client coordinates and the control fills flags. The tab index is the
// result of TCM_HITTEST itself.
struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;
typedef TCHITTESTINFO TC_HITTESTINFO;

// Notifications (WM_NOTIFY to the parent). TRUE from TCN_SELCHANGING keeps
// the current tab.
#define TCN_FIRST (0U - 550U)
// The codes count down from an unsigned wrap-around: 0U - 550U is 0xFFFFFDDA, so TCN_SELCHANGE is
// 0xFFFFFDD9.
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

// hdr must stay first, because a WM_NOTIFY handler reads lParam as an NMHDR before it knows the
// full record.
struct NMTCKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef NMTCKEYDOWN TC_KEYDOWN;
