// The list view common control: its class name, styles, messages, the
// item, column, search and hit-test records, the WM_NOTIFY records it sends,
// and the ListView_* helpers over its messages.
#pragma once

#include <platform/user/image_list.h>
#include <platform/user/common_controls.h>
#include <platform/user/messages.h>
#include <platform/user/windows.h>

// Defines the message protocol between a list view and its owner, with typed inline wrappers for
// the requests. A caller fills a record, or packs small values into wParam and lParam, and a
// wrapper sends the matching LVM_ message and converts the LRESULT back to the type the caller
// expects. Traffic the other way arrives as WM_NOTIFY, with records that begin with an NMHDR whose
// code is one of the LVN_ values. Mask fields in the item and column records say which other
// members count, so the same record serves to set, to query and to answer. The wrappers keep no
// state of their own; what they report comes from the window's answer.
#define WC_LISTVIEWA "SysListView32"
#define WC_LISTVIEW WC_LISTVIEWA

// WM_DRAWITEM control type of an owner-drawn list view (LVS_OWNERDRAWFIXED).
#define ODT_LISTVIEW 102

// Window styles: the view in the low two bits, then behaviour.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view is a two-bit number, not a set of flags: LVS_LIST (3) contains the bits of both
// LVS_REPORT (1) and LVS_SMALLICON (2). Compare (style & LVS_TYPEMASK) with a view; testing style
// & LVS_REPORT would also succeed for a list-mode control.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
// Decides who owns the image lists: with this style they stay the caller's to destroy, without it
// the control destroys them along with itself. A list used by several controls needs the style on
// each of them.
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
// The mask also covers 0x0400, the bit of LVS_OWNERDRAWFIXED. An owner-drawn, left-aligned list
// gives 0x0c00 under it rather than 0x0800, so test the LVS_ALIGNLEFT bit when both styles can
// occur.
#define LVS_ALIGNMASK 0x0c00
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
#define LVS_TYPESTYLEMASK 0xfc00

// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_BORDERSELECT 0x00008000

// Base of the control's private message numbers; LVM_GETITEMCOUNT, for example, comes to 0x1004.
// Sender and window procedure must agree on the offsets, so existing ones cannot be renumbered.
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_SETITEMPOSITION (LVM_FIRST + 15)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_EDITLABELA (LVM_FIRST + 23)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_SETITEMPOSITION32 (LVM_FIRST + 49)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_GETITEMSPACING (LVM_FIRST + 51)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
// The names without a suffix stand for the ANSI messages, so text sent through them is in char
// strings.
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHA
#define LVM_EDITLABEL LVM_EDITLABELA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA

// Image lists (LVM_SETIMAGELIST wParam).
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// Which fields of LVITEMA are meant.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
// A request modifier rather than a field: it asks LVM_GETITEM not to fetch text by calling the
// owner back with LVN_GETDISPINFO.
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

// Item states; the state image index sits in bits 12-15.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_ACTIVATING 0x0020
// Bits 8-11 hold an overlay image index, not independent flags; change them as a group through
// stateMask.
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
// Moves a state image index into the bits of LVIS_STATEIMAGEMASK: 2 becomes 0x2000. The field has
// four bits, so indexes 1 to 15 fit; 0 means no state image, and 16 would spill past the mask.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

// Placed in LVITEMA::iIndent, this makes the control ask the owner for the indent through
// LVN_GETDISPINFO when it needs it.
#define I_INDENTCALLBACK (-1)

// One item or subitem, used for requests and answers alike. Start from a zeroed record and set
// mask to the fields that are meant, since the others are not looked at. iSubItem 0 is the item
// itself and 1 its first extra column. For state, only the bits also set in stateMask take part.
// When text is read, pszText must point to the caller's buffer and cchTextMax give its size,
// terminator included.
struct LVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef LVITEMA* LPLVITEMA;
typedef LVITEMA LVITEM;
typedef LVITEMA* LPLVITEM;
typedef LVITEMA LV_ITEM;
typedef LVITEMA LV_ITEMA;

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Alignment is a two-bit value with left as 0, so there is no left bit to test: mask fmt first,
// then compare. The image flags lie outside the mask and can be combined with an alignment.
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
#define LVCFMT_COL_HAS_IMAGES 0x8000

// One column, with mask built from LVCF_ bits. iSubItem names the subitem shown in the column,
// while iOrder is its place from left to right, so the two can differ once columns have been
// rearranged. As with items, reading the text needs a caller's buffer in pszText and its size in
// cchTextMax.
struct LVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
typedef LVCOLUMNA* LPLVCOLUMNA;
typedef LVCOLUMNA LVCOLUMN;
typedef LVCOLUMNA* LPLVCOLUMN;
typedef LVCOLUMNA LV_COLUMN;
typedef LVCOLUMNA LV_COLUMNA;

// LVM_SETCOLUMNWIDTH: fit the widest item, or the widest of items and header.
#define LVSCW_AUTOSIZE (-1)
// Both special widths are negative and travel in the low 16 bits of lParam, as 0xFFFF and 0xFFFE.
// The receiving side must sign-extend that word to recognise them.
#define LVSCW_AUTOSIZE_USEHEADER (-2)

// LVM_GETNEXTITEM: the state wanted and the direction from the start item.
#define LVNI_ALL 0x0000
// The four state bits have the same values as their LVIS_ counterparts, while the directions use a
// separate group of bits, so one state and one direction can be joined: LVNI_SELECTED | LVNI_BELOW
// is 0x0202.
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

// flags decides which members are read: LVFI_STRING uses psz, LVFI_PARAM uses lParam, and
// LVFI_NEARESTXY uses pt with vkDirection, an arrow key's virtual code. LVFI_PARTIAL accepts an
// item whose text begins with psz, and LVFI_WRAP continues from the top when the end is reached.
struct LVFINDINFOA {
  UINT flags;
  LPCSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
typedef LVFINDINFOA* LPFINDINFOA;
typedef LVFINDINFOA LVFINDINFO;
typedef LVFINDINFOA LV_FINDINFO;

// LVM_GETITEMRECT: which part of the item (in RECT::left on the way in).
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// Shares the value 0x0008 with LVHT_ONITEMSTATEICON, and so also matches LVHT_ONITEM (0x000E). The
// flags alone cannot tell a point above the list from one on a state icon; iItem, which is -1 when
// no item was hit, settles it.
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

// The caller sets pt in the control's client coordinates; the control fills in flags and iItem.
// iSubItem is part of the answer to LVM_SUBITEMHITTEST.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;
typedef LVHITTESTINFO LV_HITTESTINFO;

// LVM_ARRANGE.
#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
#define LVA_SNAPTOGRID 0x0005

// LVM_SORTITEMS: negative, zero or positive for the lParams of two items.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

// Unsigned on purpose of the arithmetic: 0U - 100U wraps to 0xFFFFFF9C, the same bits as -100, and
// further codes count down from there, so LVN_ITEMCHANGED is 0xFFFFFF9B. Unsigned constants
// compare with an unsigned NMHDR code without a signed mismatch.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDITA (LVN_FIRST - 5)
#define LVN_ENDLABELEDITA (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_SETDISPINFOA (LVN_FIRST - 51)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITA
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITA
#define LVN_GETDISPINFO LVN_GETDISPINFOA
#define LVN_SETDISPINFO LVN_SETDISPINFOA

// Item changes, insertion, deletion, column clicks and drags. For
// LVN_ITEMCHANGING a non-zero answer refuses the change; for
// LVN_DELETEALLITEMS it spares the per-item LVN_DELETEITEM.
struct NMLISTVIEW {
  // Must stay the first member: WM_NOTIFY delivers a pointer to an NMHDR, and the receiver casts
  // it to the full record after checking the code.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  // LVIF_ bits that tell what changed. For a state change, compare the two states to find the
  // transition: an item has just become selected when LVIS_SELECTED is in uNewState but not in
  // uOldState.
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;
typedef NMLISTVIEW* LPNM_LISTVIEW;

// NM_CLICK, NM_DBLCLK, NM_RCLICK and LVN_ITEMACTIVATE.
struct NMITEMACTIVATE {
  // The members up to lParam match NMLISTVIEW in type and order; uKeyFlags follows them and holds
  // the LVKF_ bits for the modifier keys. Keep the common part in step if either record changes.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

// LVN_GETDISPINFO: the owner fills the fields named in item.mask; with
// LVIF_DI_SETITEM set on return the control keeps the answer.
// LVN_BEGINLABELEDIT (non-zero refuses) and LVN_ENDLABELEDIT (pszText is 0
// when cancelled; non-zero keeps the new text).
struct NMLVDISPINFOA {
  NMHDR hdr;
  LVITEMA item;
};
typedef NMLVDISPINFOA* LPNMLVDISPINFOA;
typedef NMLVDISPINFOA NMLVDISPINFO;
typedef NMLVDISPINFOA LV_DISPINFO;

// The key record keeps the system's packed layout.
#pragma pack(push, 1)
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  // With packing at 1 this follows the two-byte wVKey directly, without padding, and may be
  // misaligned. Read it through the record; a plain UINT pointer to it would promise an alignment
  // it may not have.
  UINT flags;
};
#pragma pack(pop)
typedef NMLVKEYDOWN* LPNMLVKEYDOWN;
typedef NMLVKEYDOWN LV_KEYDOWN;

// ---- Helpers over the messages --------------------------------------------
// Functions rather than macros, so a caller may ignore any answer.

namespace listview_detail {
// Common path of the wrappers. SendMessageA returns only after the window has handled the message,
// which is why wrappers can pass pointers to records on their own stack.
inline LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(hwnd, message, wParam, lParam);
}
template <class T>
inline LPARAM Ptr(T* p) {
  // Accepts pointers to const as well, and the constness is lost in the integer. The wrapper's
  // signature is then the only place that says whether the control reads the record or writes to
  // it.
  return reinterpret_cast<LPARAM>(p);
}
}  // namespace listview_detail

inline COLORREF ListView_GetBkColor(HWND hwnd) {
  // The answer may be CLR_NONE (0xFFFFFFFF) instead of a real colour, so check for it before
  // splitting it into red, green and blue.
  return static_cast<COLORREF>(listview_detail::Send(hwnd, LVM_GETBKCOLOR, 0, 0));
}
inline BOOL ListView_SetBkColor(HWND hwnd, COLORREF color) {
  return listview_detail::Send(hwnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)) != 0;
}
inline COLORREF ListView_GetTextColor(HWND hwnd) {
  return static_cast<COLORREF>(listview_detail::Send(hwnd, LVM_GETTEXTCOLOR, 0, 0));
}
inline BOOL ListView_SetTextColor(HWND hwnd, COLORREF color) {
  return listview_detail::Send(hwnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)) != 0;
}
inline COLORREF ListView_GetTextBkColor(HWND hwnd) {
  return static_cast<COLORREF>(listview_detail::Send(hwnd, LVM_GETTEXTBKCOLOR, 0, 0));
}
inline BOOL ListView_SetTextBkColor(HWND hwnd, COLORREF color) {
  return listview_detail::Send(hwnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color)) != 0;
}
inline HIMAGELIST ListView_GetImageList(HWND hwnd, int which) {
  // HIMAGELIST is an integer handle in this layer, which is why static_cast suffices for the
  // conversion here and in the wrappers that return windows.
  return static_cast<HIMAGELIST>(listview_detail::Send(hwnd, LVM_GETIMAGELIST, static_cast<WPARAM>(which), 0));
}
inline HIMAGELIST ListView_SetImageList(HWND hwnd, HIMAGELIST list, int which) {
  // Returns the list that was set before, or 0. That answer is the caller's chance to keep or
  // destroy the replaced list.
  return static_cast<HIMAGELIST>(
      listview_detail::Send(hwnd, LVM_SETIMAGELIST, static_cast<WPARAM>(which), static_cast<LPARAM>(list)));
}
inline int ListView_GetItemCount(HWND hwnd) { return static_cast<int>(listview_detail::Send(hwnd, LVM_GETITEMCOUNT, 0, 0)); }
inline BOOL ListView_GetItem(HWND hwnd, LVITEMA* item) {
  return listview_detail::Send(hwnd, LVM_GETITEMA, 0, listview_detail::Ptr(item)) != 0;
}
inline BOOL ListView_SetItem(HWND hwnd, const LVITEMA* item) {
  return listview_detail::Send(hwnd, LVM_SETITEMA, 0, listview_detail::Ptr(item)) != 0;
}
// Returns the new item's index, or -1 on failure. Use the returned index rather than item->iItem,
// because a sorted list may place the item elsewhere. Insertion creates the item itself, so
// iSubItem must be 0; subitem texts are set afterwards.
inline int ListView_InsertItem(HWND hwnd, const LVITEMA* item) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_INSERTITEMA, 0, listview_detail::Ptr(item)));
}
// Later items move down by one after a deletion. When deleting several by index, go from the
// highest to the lowest, or the remaining indexes will name the wrong items.
inline BOOL ListView_DeleteItem(HWND hwnd, int index) {
  return listview_detail::Send(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(index), 0) != 0;
}
inline BOOL ListView_DeleteAllItems(HWND hwnd) { return listview_detail::Send(hwnd, LVM_DELETEALLITEMS, 0, 0) != 0; }
// The search begins after `start`, so -1 includes item 0, and the answer is -1 when nothing
// matches. To walk the selection, start with -1 and LVNI_SELECTED and pass each answer back as the
// next start.
inline int ListView_GetNextItem(HWND hwnd, int start, UINT flags) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}
// As with ListView_GetNextItem, the search begins after `start`, -1 covers the list from its first
// item, and -1 comes back when nothing is found.
inline int ListView_FindItem(HWND hwnd, int start, const LVFINDINFOA* info) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_FINDITEMA, static_cast<WPARAM>(start), listview_detail::Ptr(info)));
}
// `code` is LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS.
inline BOOL ListView_GetItemRect(HWND hwnd, int index, RECT* rect, int code) {
  // The rectangle carries the request in and the answer out, so its previous contents are lost. A
  // null rect skips this write but is still sent on.
  if (rect) rect->left = code;
  return listview_detail::Send(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(index), listview_detail::Ptr(rect)) != 0;
}
inline BOOL ListView_GetSubItemRect(HWND hwnd, int index, int subItem, int code, RECT* rect) {
  if (rect) {
    // Two inputs travel in the rectangle: the subitem (1 for the first extra column) in top and
    // the wanted part in left. Both must be written before the send, and the answer overwrites
    // them.
    rect->top = subItem;
    rect->left = code;
  }
  return listview_detail::Send(hwnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), listview_detail::Ptr(rect)) != 0;
}
inline BOOL ListView_SetItemPosition(HWND hwnd, int index, int x, int y) {
  // Each coordinate is cut to 16 bits: x = -1, y = 5 is sent as 0x0005FFFF, and x = 70000 would
  // arrive as 4464. Positions outside -32768 to 32767 need LVM_SETITEMPOSITION32, which takes a
  // POINT instead.
  return listview_detail::Send(hwnd, LVM_SETITEMPOSITION, static_cast<WPARAM>(index), MAKELONG(x, y)) != 0;
}
inline BOOL ListView_GetItemPosition(HWND hwnd, int index, POINT* point) {
  return listview_detail::Send(hwnd, LVM_GETITEMPOSITION, static_cast<WPARAM>(index), listview_detail::Ptr(point)) != 0;
}
inline int ListView_GetStringWidth(HWND hwnd, LPCSTR text) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_GETSTRINGWIDTHA, 0, listview_detail::Ptr(text)));
}
inline int ListView_HitTest(HWND hwnd, LVHITTESTINFO* info) {
  // The answer equals info->iItem: the item's index, or -1 when the point is on none.
  return static_cast<int>(listview_detail::Send(hwnd, LVM_HITTEST, 0, listview_detail::Ptr(info)));
}
inline int ListView_SubItemHitTest(HWND hwnd, LVHITTESTINFO* info) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_SUBITEMHITTEST, 0, listview_detail::Ptr(info)));
}
inline BOOL ListView_EnsureVisible(HWND hwnd, int index, BOOL partialOK) {
  // With partialOK non-zero an item that is already partly in view causes no scrolling; with 0 it
  // is brought fully into view.
  return listview_detail::Send(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK) != 0;
}
inline BOOL ListView_Scroll(HWND hwnd, int dx, int dy) {
  // The amounts are relative. A negative dx wraps to a large WPARAM, and the receiver gets the
  // sign back by converting it to int.
  return listview_detail::Send(hwnd, LVM_SCROLL, static_cast<WPARAM>(dx), dy) != 0;
}
inline BOOL ListView_RedrawItems(HWND hwnd, int first, int last) {
  return listview_detail::Send(hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last) != 0;
}
inline BOOL ListView_Arrange(HWND hwnd, UINT code) { return listview_detail::Send(hwnd, LVM_ARRANGE, code, 0) != 0; }
inline BOOL ListView_GetColumn(HWND hwnd, int column, LVCOLUMNA* info) {
  return listview_detail::Send(hwnd, LVM_GETCOLUMNA, static_cast<WPARAM>(column), listview_detail::Ptr(info)) != 0;
}
inline BOOL ListView_SetColumn(HWND hwnd, int column, const LVCOLUMNA* info) {
  return listview_detail::Send(hwnd, LVM_SETCOLUMNA, static_cast<WPARAM>(column), listview_detail::Ptr(info)) != 0;
}
inline int ListView_InsertColumn(HWND hwnd, int column, const LVCOLUMNA* info) {
  // Returns the new column's index or -1. Text and width count only if info->mask names them.
  return static_cast<int>(listview_detail::Send(hwnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), listview_detail::Ptr(info)));
}
inline BOOL ListView_DeleteColumn(HWND hwnd, int column) {
  return listview_detail::Send(hwnd, LVM_DELETECOLUMN, static_cast<WPARAM>(column), 0) != 0;
}
inline int ListView_GetColumnWidth(HWND hwnd, int column) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}
inline BOOL ListView_SetColumnWidth(HWND hwnd, int column, int cx) {
  // The width takes the low word of lParam, so LVSCW_AUTOSIZE (-1) is sent as 0x0000FFFF. Ordinary
  // widths must stay within 32767 to survive being read back as a signed word.
  return listview_detail::Send(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELONG(cx, 0)) != 0;
}
inline HWND ListView_GetHeader(HWND hwnd) { return static_cast<HWND>(listview_detail::Send(hwnd, LVM_GETHEADER, 0, 0)); }
inline HWND ListView_GetEditControl(HWND hwnd) {
  // Returns 0 when no label is being edited. The edit window lives only as long as the edit, so
  // fetch the handle anew instead of storing it.
  return static_cast<HWND>(listview_detail::Send(hwnd, LVM_GETEDITCONTROL, 0, 0));
}
inline HWND ListView_EditLabel(HWND hwnd, int index) {
  // Returns the edit window, or 0 if editing did not start, for instance when the owner refused
  // LVN_BEGINLABELEDIT.
  return static_cast<HWND>(listview_detail::Send(hwnd, LVM_EDITLABELA, static_cast<WPARAM>(index), 0));
}
inline BOOL ListView_GetViewRect(HWND hwnd, RECT* rect) {
  return listview_detail::Send(hwnd, LVM_GETVIEWRECT, 0, listview_detail::Ptr(rect)) != 0;
}
inline int ListView_GetTopIndex(HWND hwnd) { return static_cast<int>(listview_detail::Send(hwnd, LVM_GETTOPINDEX, 0, 0)); }
// Counts the rows that fit completely. Added to the top index it gives the end of the visible
// range, where one more, partly shown row may follow.
inline int ListView_GetCountPerPage(HWND hwnd) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_GETCOUNTPERPAGE, 0, 0));
}
inline BOOL ListView_GetOrigin(HWND hwnd, POINT* point) {
  return listview_detail::Send(hwnd, LVM_GETORIGIN, 0, listview_detail::Ptr(point)) != 0;
}
inline BOOL ListView_Update(HWND hwnd, int index) {
  return listview_detail::Send(hwnd, LVM_UPDATE, static_cast<WPARAM>(index), 0) != 0;
}
// Index -1 changes every item.
inline BOOL ListView_SetItemState(HWND hwnd, int index, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  // Only bits in `mask` change: state 0 with mask LVIS_SELECTED deselects and leaves the focus
  // alone. The record's own mask field stays 0, as this message goes by stateMask, and the index
  // travels in wParam.
  item.stateMask = mask;
  return listview_detail::Send(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index), listview_detail::Ptr(&item)) != 0;
}
inline UINT ListView_GetItemState(HWND hwnd, int index, UINT mask) {
  return static_cast<UINT>(listview_detail::Send(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}
// With LVS_EX_CHECKBOXES: 1 checked, 0 unchecked (state images 2 and 1).
inline UINT ListView_GetCheckState(HWND hwnd, int index) {
  // State 0x2000 gives 2 - 1 = 1 and 0x1000 gives 0. An item without a state image gives 0 - 1,
  // which wraps to 0xFFFFFFFF, so compare with 1 instead of testing for non-zero where check boxes
  // may be off.
  return (ListView_GetItemState(hwnd, index, LVIS_STATEIMAGEMASK) >> 12) - 1;
}
inline BOOL ListView_SetCheckState(HWND hwnd, int index, BOOL check) {
  // Checked sends 0x2000 and unchecked 0x1000; the mask keeps selection, focus and overlay as they
  // were. Since the index is passed on unchanged, -1 sets every item.
  return ListView_SetItemState(hwnd, index, INDEXTOSTATEIMAGEMASK(check ? 2U : 1U), LVIS_STATEIMAGEMASK);
}
inline int ListView_GetItemText(HWND hwnd, int index, int subItem, LPSTR text, int max) {
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = text;
  // Size of the caller's buffer including the terminator; longer text is cut to fit. The answer is
  // the number of characters copied, so one equal to max - 1 may mean the text was cut.
  item.cchTextMax = max;
  return static_cast<int>(listview_detail::Send(hwnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), listview_detail::Ptr(&item)));
}
inline BOOL ListView_SetItemText(HWND hwnd, int index, int subItem, LPCSTR text) {
  LVITEMA item{};
  item.iSubItem = subItem;
  // The cast is needed because the same field serves as an output buffer in ListView_GetItemText.
  // In this direction the text is input.
  item.pszText = const_cast<LPSTR>(text);
  return listview_detail::Send(hwnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), listview_detail::Ptr(&item)) != 0;
}
inline BOOL ListView_SetItemCount(HWND hwnd, int count) {
  return listview_detail::Send(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0) != 0;
}
inline BOOL ListView_SortItems(HWND hwnd, PFNLVCOMPARE compare, LPARAM data) {
  // `data` is handed unchanged to each call of `compare` as its third argument. The first two are
  // the items' lParam values, not indexes, so items need distinguishing lParams before sorting.
  return listview_detail::Send(hwnd, LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)) != 0;
}
inline UINT ListView_GetSelectedCount(HWND hwnd) {
  return static_cast<UINT>(listview_detail::Send(hwnd, LVM_GETSELECTEDCOUNT, 0, 0));
}
// Only style bits present in `mask` change, except that a mask of 0 means all of them. Mask
// LVS_EX_GRIDLINES with style 0 turns off the grid lines and nothing else. Returns the previous
// extended styles.
inline DWORD ListView_SetExtendedListViewStyleEx(HWND hwnd, DWORD mask, DWORD style) {
  return static_cast<DWORD>(listview_detail::Send(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style)));
}
inline DWORD ListView_SetExtendedListViewStyle(HWND hwnd, DWORD style) {
  // Mask 0 replaces the whole set, so any extended style missing from `style` is switched off. To
  // add one, combine it with ListView_GetExtendedListViewStyle or use the Ex form with a mask.
  return ListView_SetExtendedListViewStyleEx(hwnd, 0, style);
}
inline DWORD ListView_GetExtendedListViewStyle(HWND hwnd) {
  return static_cast<DWORD>(listview_detail::Send(hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}
inline int ListView_GetSelectionMark(HWND hwnd) {
  return static_cast<int>(listview_detail::Send(hwnd, LVM_GETSELECTIONMARK, 0, 0));
}
inline int ListView_SetSelectionMark(HWND hwnd, int index) {
  // The index goes in lParam here, with wParam 0, unlike the item messages that carry it in
  // wParam. Returns the previous mark, where -1 stands for none.
  return static_cast<int>(listview_detail::Send(hwnd, LVM_SETSELECTIONMARK, 0, index));
}
