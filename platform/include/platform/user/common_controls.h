// The common controls: trackbar, progress bar, up-down, status bar,
// tooltips, header and toolbar; their class names, messages, styles and the
// WM_NOTIFY records they send.
#pragma once

#include <platform/user/image_list.h>
#include <platform/user/messages.h>
#include <platform/user/window_pos.h>

#include <cstddef>

// Loading the common controls: the classes are always there, so these
// only answer success.
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// The union of the eight bits above it: 0x01 through 0x80 add up to 0xFF. The classes from
// ICC_DATE_CLASSES on lie outside it and have to be named separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

// The caller fills both fields: dwSize with the size of this record, dwICC with an OR of ICC_
// bits.
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

// Styles every common control understands (placement against the parent).
#define CCS_TOP 0x0001
#define CCS_NOMOVEY 0x0002
// Shares its bits with the two styles above: 0x0003 is CCS_TOP | CCS_NOMOVEY. A test for the
// bottom placement must compare both bits, (style & 0x0003) == CCS_BOTTOM, because style & CCS_TOP
// is also non-zero for a bar at the bottom.
#define CCS_BOTTOM 0x0003
#define CCS_NORESIZE 0x0004
#define CCS_NOPARENTALIGN 0x0008
#define CCS_ADJUSTABLE 0x0020
#define CCS_NODIVIDER 0x0040
#define CCS_VERT 0x0080

// A range common to the control classes, apart from their own WM_USER numbers. PBM_SETBKCOLOR and
// SB_SETBKCOLOR both resolve to CCM_SETBKCOLOR, 0x2001, so one number sets the background of
// either control.
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)

// Notification codes shared by the common controls.
#define NM_FIRST (0U - 0U)
// The codes count down from zero in unsigned arithmetic, so they wrap to the top of the range:
// NM_OUTOFMEMORY is 0xFFFFFFFF and NM_CLICK 0xFFFFFFFE. That matches the unsigned code field of
// NMHDR. Each family below starts at its own offset, which keeps the codes of different controls
// apart.
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_HOVER (NM_FIRST - 13)

// ---- Trackbar -------------------------------------------------------------

#define TRACKBAR_CLASSA "msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSA

// TBS_HORZ, TBS_BOTTOM and TBS_RIGHT are zero, so they can only be recognised by the absence of
// TBS_VERT, TBS_TOP or TBS_LEFT. TBS_TOP and TBS_LEFT are the same bit, 0x0004; TBS_VERT decides
// which of the two it means.
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080

// Message numbers based on WM_USER are private to a window class and overlap between controls:
// WM_USER + 1 is TBM_GETRANGEMIN here, but PBM_SETRANGE, SB_SETTEXTA, TTM_ACTIVATE and
// TB_ENABLEBUTTON elsewhere in this header. Sending one to a window of the wrong class runs an
// unrelated request.
#define TBM_GETPOS (WM_USER + 0)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
// Takes both limits in lParam, the minimum in the low word and the maximum in the high word, so
// each has 16 bits. Limits that need more go through TBM_SETRANGEMIN and TBM_SETRANGEMAX, which
// carry one value each.
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_GETSELSTART (WM_USER + 17)
#define TBM_GETSELEND (WM_USER + 18)
#define TBM_CLEARSEL (WM_USER + 19)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
#define TBM_SETTHUMBLENGTH (WM_USER + 27)
#define TBM_GETTHUMBLENGTH (WM_USER + 28)

// Request codes in the low word of WM_HSCROLL/WM_VSCROLL from a trackbar.
#define TB_LINEUP 0
// These codes share the TB_ prefix with the toolbar messages further down but are not messages:
// they are small values inside a scroll message, while the toolbar's start above WM_USER. The high
// word carries a position only for TB_THUMBPOSITION and TB_THUMBTRACK; for the other codes the
// handler asks with TBM_GETPOS.
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---- Progress bar ---------------------------------------------------------

#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA

#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

// Packs the limits into the two words of lParam, low limit first. PBM_SETRANGE32 passes them as
// full integers in wParam and lParam instead, for ranges beyond 16 bits.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
// Answers one limit, chosen by wParam: non-zero for the low one, zero for the high one. To get
// both at once, lParam points at a PBRANGE; it may be null.
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

struct PBRANGE {
  int iLow;
  int iHigh;
};
typedef PBRANGE* PPBRANGE;

// ---- Up-down --------------------------------------------------------------

#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

#define UD_MAXVAL 0x7fff
// The range is symmetric, -32767 to 32767, so -32768 is outside it although 16 bits could hold it.
// The limit concerns the messages that pack values into words; the forms ending in 32 take full
// integers.
#define UD_MINVAL (-UD_MAXVAL)

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

// The word order is the reverse of TBM_SETRANGE: the upper limit is in the low word of lParam and
// the lower limit in the high word. For 0 to 100 that is MAKELPARAM(100, 0). An upper limit below
// the lower one is allowed and reverses the direction of the arrows.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
// The position is in the low word only; a non-zero high word reports an error. Using the whole
// result as the position therefore goes wrong on failure and for negative positions.
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
// wParam is the number of UDACCEL records and lParam their array, in ascending order of nSec. With
// {0, 1}, {2, 5}, {5, 20}, an arrow held for three seconds steps by 5.
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

// After nSec seconds of holding an arrow, each step is nInc.
struct UDACCEL {
  UINT nSec;
  UINT nInc;
};
typedef UDACCEL* LPUDACCEL;

#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// UDN_DELTAPOS: a non-zero answer keeps the position.
struct NMUPDOWN {
  NMHDR hdr;
  // The position before the change; iDelta is the change proposed. With iPos 10 and iDelta 1 the
  // control is about to move to 11, and a handler may alter iDelta to make it move by another
  // amount.
  int iPos;
  int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

// ---- Status bar -----------------------------------------------------------

#define STATUSCLASSNAMEA "msctls_statusbar32"
#define STATUSCLASSNAME STATUSCLASSNAMEA

#define SBARS_SIZEGRIP 0x0100
// The SBT_ drawing flags are ORed with the part's index in wParam of SB_SETTEXT, which is why they
// start above the low byte: part 2 with SBT_POPOUT is 0x0202. SBT_NOBORDERS equals SBARS_SIZEGRIP,
// but that one is a window style, so the two must not be mixed.
#define SBT_OWNERDRAW 0x1000
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_RTLREADING 0x0400
// Takes the place of a part index to address the text of simple mode. It is the largest value the
// low byte can hold, so it stays clear of the drawing flags.
#define SB_SIMPLEID 0x00FF

#define SB_SETTEXTA (WM_USER + 1)
#define SB_GETTEXTA (WM_USER + 2)
// The length is in the low word and the drawing flags of the part in the high word, so mask the
// result before sizing a buffer with it.
#define SB_GETTEXTLENGTHA (WM_USER + 3)
// wParam is the number of parts, lParam an array with the right edge of each, not its width. {100,
// 200, -1} makes two parts 100 wide and a last one that reaches to the bar's right end.
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETBKCOLOR CCM_SETBKCOLOR
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA

// ---- Tooltips -------------------------------------------------------------

#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02

#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
// Lets the tooltip subclass the tool's window to see its mouse messages. Without this flag the
// owner has to pass them on with TTM_RELAYEVENT, or the tip does not come up by itself.
#define TTF_SUBCLASS 0x0010
// A tracking tip does not follow the hover delays: the owner shows and hides it with
// TTM_TRACKACTIVATE and moves it with TTM_TRACKPOSITION. TTF_ABSOLUTE has a meaning only together
// with this flag.
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_HITTESTA (WM_USER + 10)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_HITTEST TTM_HITTESTA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA

// The text comes from the owner through TTN_GETDISPINFO.
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(-1))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA
// An image index the owner gives through the control's display-info request.
#define I_IMAGECALLBACK (-1)

// A tool: a rectangle of `hwnd` (or the window `uId` with TTF_IDISHWND).
struct TOOLINFOA {
  // Set before the record is passed, to sizeof(TOOLINFOA) or to TTTOOLINFOA_V1_SIZE for the form
  // that ends before lParam.
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  // Together with hwnd this identifies the tool: TTM_DELTOOL, TTM_GETTOOLINFO and similar requests
  // find it by the pair, so both must hold the values used in TTM_ADDTOOL.
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  // Not necessarily a string: it may be LPSTR_TEXTCALLBACK, a marker with all bits set, or a
  // string resource's id when hinst names the module. Check for these before reading through it.
  LPSTR lpszText;
  // Has to remain the last field and in this place, because TTTOOLINFOA_V1_SIZE is its offset; a
  // field inserted before it would change the size that marks the first form.
  LPARAM lParam;
};
typedef TOOLINFOA* LPTOOLINFOA;
typedef TOOLINFOA TOOLINFO;
typedef TOOLINFOA TTTOOLINFOA;
typedef TOOLINFOA* LPTOOLINFO;
// The size of the first form of the record, without lParam.
#define TTTOOLINFOA_V1_SIZE (offsetof(TOOLINFOA, lParam))

// The caller gives hwnd and pt, a point in that window's client coordinates; on a hit the tool
// found is described in ti. The record is embedded by value, so any growth of TOOLINFOA also grows
// this one.
struct TTHITTESTINFOA {
  HWND hwnd;
  POINT pt;
  TOOLINFOA ti;
};
typedef TTHITTESTINFOA* LPTTHITTESTINFOA;
typedef TTHITTESTINFOA TTHITTESTINFO;

#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
// The same code as TTN_GETDISPINFOA under another name; a switch with a case for both does not
// compile.
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA

// TTN_GETDISPINFO: the owner points lpszText at its text, fills szText,
// or names a string resource (hinst and lpszText as MAKEINTRESOURCE).
struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  // Holds at most 79 characters and the terminating zero. Longer text goes through lpszText, and
  // that buffer must outlive the handler, since the tooltip reads it after the handler has
  // returned.
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFOA* LPNMTTDISPINFOA;
typedef NMTTDISPINFOA NMTTDISPINFO;
typedef NMTTDISPINFOA TOOLTIPTEXTA;
typedef NMTTDISPINFOA TOOLTIPTEXT;
typedef NMTTDISPINFOA* LPTOOLTIPTEXT;

// ---- Header ---------------------------------------------------------------

#define WC_HEADERA "SysHeader32"
#define WC_HEADER WC_HEADERA

#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080

#define HDI_WIDTH 0x0001
// Width and height share a bit because they share the field cxy; the orientation of the header
// decides which one it is.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// The alignment is a two-bit number, not separate flags, and HDF_LEFT is zero. Compare after
// masking: fmt 0x4002 gives 0x0002, HDF_CENTER, with HDF_STRING left aside.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

// WM_DRAWITEM control type of an owner-drawn header item.
#define ODT_HEADER 100

#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEMA (HDM_FIRST + 1)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMA (HDM_FIRST + 3)
#define HDM_SETITEMA (HDM_FIRST + 4)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
// Turns a position from left to right into an item index. Dragging a column changes its order but
// not its index, so code that walks the columns as displayed needs this step first.
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_INSERTITEM HDM_INSERTITEMA
#define HDM_GETITEM HDM_GETITEMA
#define HDM_SETITEM HDM_SETITEMA

struct HDITEMA {
  // HDI_ bits for the fields that count. A set request leaves the others unchanged and a get
  // request fills only those asked for, so fields without their bit must not be relied on.
  UINT mask;
  int cxy;
  LPSTR pszText;
  HBITMAP hbm;
  // The size of the buffer at pszText, needed when text is fetched; the caller owns that buffer.
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
typedef HDITEMA* LPHDITEMA;
typedef HDITEMA HDITEM;
typedef HDITEMA* LPHDITEM;
typedef HDITEMA HD_ITEM;

// HDM_LAYOUT: the header takes its place at the top of *prc, says where in
// *pwpos, and leaves the rest in *prc.
struct HDLAYOUT {
  // Input and output at once. If it enters as (0, 0, 200, 100) and the header is 20 high, *pwpos
  // gets position 0, 0 and size 200 by 20, and the top here becomes 20. The header is not moved by
  // the request; the caller applies *pwpos with SetWindowPos.
  RECT* prc;
  WINDOWPOS* pwpos;
};
typedef HDLAYOUT* LPHDLAYOUT;
typedef HDLAYOUT HD_LAYOUT;

// The outside flags can combine, for example HHT_ABOVE | HHT_TORIGHT for a point past the upper
// right corner, so test them as bits.
#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

// The caller sets pt in the header's client coordinates; the request fills flags and iItem.
struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
typedef HDHITTESTINFO* LPHDHITTESTINFO;
typedef HDHITTESTINFO HD_HITTESTINFO;

#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK HDN_ITEMCLICKA
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKA
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK HDN_BEGINTRACKA
#define HDN_ENDTRACK HDN_ENDTRACKA
#define HDN_TRACK HDN_TRACKA

// HDN_BEGINTRACK and HDN_ITEMCHANGING: a non-zero answer refuses.
struct NMHEADERA {
  NMHDR hdr;
  int iItem;
  int iButton;
  // Can be null in notifications that carry no item data. When present, its mask tells which
  // fields are filled.
  HDITEMA* pitem;
};
typedef NMHEADERA* LPNMHEADERA;
typedef NMHEADERA NMHEADER;
typedef NMHEADERA* LPNMHEADER;
typedef NMHEADERA HD_NOTIFY;

extern "C" {

PLATFORM_API void InitCommonControls();
PLATFORM_API BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
// A status bar child of `parent` with `text` in its first part.
PLATFORM_API HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id);

}  // extern "C"

#define CreateStatusWindow CreateStatusWindowA

// ---- Toolbar --------------------------------------------------------------

#define TOOLBARCLASSNAMEA "ToolbarWindow32"
#define TOOLBARCLASSNAME TOOLBARCLASSNAMEA

// Button states.
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20
#define TBSTATE_ELLIPSES 0x40
#define TBSTATE_MARKED 0x80

// Button styles...
#define TBSTYLE_BUTTON 0x0000
// Button styles have to fit the one-byte fsStyle, while the window styles below start at 0x0100. A
// window style stored there is lost: TBSTYLE_FLAT, 0x0800, is cut to 0.
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_NOPREFIX 0x0020
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
#define BTNS_GROUP TBSTYLE_GROUP
#define BTNS_CHECKGROUP TBSTYLE_CHECKGROUP
#define BTNS_DROPDOWN TBSTYLE_DROPDOWN
#define BTNS_AUTOSIZE TBSTYLE_AUTOSIZE
#define BTNS_NOPREFIX TBSTYLE_NOPREFIX
// ...and window styles.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_ALTDRAG 0x0400
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_CUSTOMERASE 0x2000
#define TBSTYLE_TRANSPARENT 0x8000
// An extended style, set with TB_SETEXTENDEDSTYLE rather than in the window style. Its value
// equals TBSTYLE_SEP, so in a button's fsStyle it would make a separator.
#define TBSTYLE_EX_DRAWDDARROWS 0x00000001

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_INDETERMINATE (WM_USER + 5)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_ISBUTTONINDETERMINATE (WM_USER + 13)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONSA (WM_USER + 20)
#define TB_INSERTBUTTONA (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
// Links the two ways of naming a button. State requests such as TB_ENABLEBUTTON take the command
// id, while TB_GETBUTTON, TB_DELETEBUTTON and TB_GETITEMRECT take the zero-based index; the answer
// here is -1 when no button has the command.
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_ADDSTRINGA (WM_USER + 28)
#define TB_GETITEMRECT (WM_USER + 29)
// Sent with sizeof(TBBUTTON) before any button is added, so that the toolbar knows the layout of
// the caller's records. CreateToolbarEx takes the same size as struct_size.
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_SETTOOLTIPS (WM_USER + 36)
#define TB_SETPARENT (WM_USER + 37)
#define TB_SETROWS (WM_USER + 39)
#define TB_GETROWS (WM_USER + 40)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_GETRECT (WM_USER + 51)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_GETBUTTONINFOA (WM_USER + 65)
#define TB_SETBUTTONINFOA (WM_USER + 66)
#define TB_HITTEST (WM_USER + 69)
#define TB_SETEXTENDEDSTYLE (WM_USER + 84)
#define TB_GETEXTENDEDSTYLE (WM_USER + 85)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_INSERTBUTTON TB_INSERTBUTTONA
#define TB_ADDSTRING TB_ADDSTRINGA
#define TB_GETBUTTONINFO TB_GETBUTTONINFOA
#define TB_SETBUTTONINFO TB_SETBUTTONINFOA

// One button of TB_ADDBUTTONS: its image, command, state, style, the
// caller's data and its text (an index of TB_ADDSTRING or a string).
struct TBBUTTON {
  // An index into the toolbar's images, except for a TBSTYLE_SEP button, where it is the width of
  // the gap in pixels.
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  // Pads the two bytes before it to a pointer's size, so dwData is aligned. With 8-byte pointers
  // it is 6 bytes, dwData is at offset 16 and the record has 32 bytes; with 4-byte pointers it is
  // 2 bytes, dwData is at 12 and the record has 20.
  BYTE bReserved[sizeof(void*) - 2];
  DWORD_PTR dwData;
  // Pointer-sized because it holds either a small index or a string's address; passing it through
  // an int would cut the address on a 64-bit build.
  INT_PTR iString;
};
typedef TBBUTTON* PTBBUTTON;
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

// TB_ADDBITMAP: a bitmap resource of hInst, or the bitmap nID when hInst is 0.
struct TBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;
};
typedef TBADDBITMAP* LPTBADDBITMAP;

#define TBIF_IMAGE 0x00000001
#define TBIF_TEXT 0x00000002
#define TBIF_STATE 0x00000004
#define TBIF_STYLE 0x00000008
#define TBIF_LPARAM 0x00000010
#define TBIF_COMMAND 0x00000020
#define TBIF_SIZE 0x00000040
// Selects no field: it changes wParam of TB_GETBUTTONINFO and TB_SETBUTTONINFO from a command id
// to a button index.
#define TBIF_BYINDEX 0x80000000

// Used in both directions: dwMask picks the fields to read or change, and cbSize must be set
// first. For reading text, pszText is the caller's buffer and cchText its size.
struct TBBUTTONINFOA {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  WORD cx;
  DWORD_PTR lParam;
  LPSTR pszText;
  int cchText;
};
typedef TBBUTTONINFOA* LPTBBUTTONINFOA;
typedef TBBUTTONINFOA TBBUTTONINFO;
typedef TBBUTTONINFOA* LPTBBUTTONINFO;

#define TBN_FIRST (0U - 700U)
#define TBN_DROPDOWN (TBN_FIRST - 10)

// TBN_DROPDOWN answers: the button's own press is dropped, or goes on.
#define TBDDRET_DEFAULT 0
#define TBDDRET_NODEFAULT 1
#define TBDDRET_TREATPRESSED 2

struct NMTOOLBARA {
  NMHDR hdr;
  // The button's command id, not its index.
  int iItem;
  TBBUTTON tbButton;
  int cchText;
  LPSTR pszText;
  // In the toolbar's client coordinates; convert it to screen coordinates before placing a popup
  // menu under the button.
  RECT rcButton;
};
typedef NMTOOLBARA* LPNMTOOLBARA;
typedef NMTOOLBARA NMTOOLBAR;
typedef NMTOOLBARA* LPNMTOOLBAR;

extern "C" {

// A toolbar child of `parent` with `bitmaps` images from the bitmap
// resource `bitmap_id` of `module` (or the bitmap itself when module is 0)
// and the given buttons; 0 sizes keep the defaults.
PLATFORM_API HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE module, UINT_PTR bitmap_id,
                                  LPCTBBUTTON buttons, int count, int button_cx, int button_cy, int bitmap_cx,
                                  int bitmap_cy, UINT struct_size);

}  // extern "C"
