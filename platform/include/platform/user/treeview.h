// The tree view common control ("SysTreeView32"): items in a hierarchy with
// expand buttons, connecting lines, images and a selection; its messages,
// styles, item records and the WM_NOTIFY records it sends.
#pragma once

#include <platform/user/image_list.h>
#include <platform/user/common_controls.h>
#include <platform/user/messages.h>

#define WC_TREEVIEWA "SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWA

// Items are opaque handles, validated on every message.
struct TREEITEM_HANDLE_;
// A pointer to a type that is only declared, so callers can store, compare and pass a handle but
// not dereference it, and the compiler rejects other pointer types in its place.
typedef TREEITEM_HANDLE_* HTREEITEM;

// These four are marker values, not addresses of items. The minus applies before the casts, so the
// int is sign-extended to pointer width: TVI_ROOT ends in FFFF0000, TVI_FIRST in FFFF0001, with
// all higher bits set in a 64-bit build. Being pointer casts, they cannot serve as case labels.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_NOTOOLTIPS 0x0080
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_DI_SETITEM 0x1000

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
// Image indexes are packed inside the state word: the overlay index in bits 8 to 11, the state
// image index in bits 12 to 15. State image 2 is stored as 2 << 12 = 0x2000, and (state & 0xF000)
// >> 12 gives 2 back.
#define TVIS_OVERLAYMASK 0x0F00
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// Goes in cChildren in place of a count, and makes the control ask its parent through
// TVN_GETDISPINFO whether the item has children.
#define I_CHILDRENCALLBACK (-1)

// mask holds the TVIF_ bits of the fields in use, and hItem names the item to read or change.
// stateMask limits which bits of state count, so one state bit can be set without touching the
// others. For reading text, pszText is the caller's buffer and cchTextMax its size.
struct TVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
typedef TVITEMA* LPTVITEMA;
typedef TVITEMA TVITEM;
typedef TVITEMA TV_ITEM;
typedef LPTVITEMA LPTVITEM;

// hInsertAfter takes a sibling's handle or one of TVI_FIRST, TVI_LAST and TVI_SORT; hParent takes
// TVI_ROOT for a top-level item.
struct TVINSERTSTRUCTA {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEMA item;
};
typedef TVINSERTSTRUCTA* LPTVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCT;
typedef LPTVINSERTSTRUCTA LPTVINSERTSTRUCT;

#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABEL TVM_EDITLABELA

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Toggle has the bits of both collapse and expand (1 | 2 = 3), so mask with TVE_ACTIONMASK and
// compare for equality; testing the TVE_EXPAND bit alone would also match a toggle.
#define TVE_TOGGLE 0x0003
#define TVE_ACTIONMASK 0x0003
// A modifier outside the action mask, combined with TVE_COLLAPSE: 0x8001 & 0x0003 still gives the
// collapse action.
#define TVE_COLLAPSERESET 0x8000

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

// One code space serves two messages: TVM_GETNEXTITEM reads the code as a relation to follow,
// TVM_SELECTITEM as the role to give an item. The helpers below pass TVGN_CARET, TVGN_DROPHILITE
// and TVGN_FIRSTVISIBLE to both.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

// pt is the input, in client coordinates; flags and hItem are written by the control, so the
// record must be writable.
struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
typedef TVHITTESTINFO* LPTVHITTESTINFO;

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// Covers icon, label and state icon (0x02 | 0x04 | 0x40 = 0x46). A hit on the indent, the expand
// button or the space to the right does not count as on the item.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

// Receives the lParam values of the two items, not their handles, and then TVSORTCB's lParam. A
// negative result puts the first item before the second, a positive one after it.
typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

struct TVSORTCB {
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
};
typedef TVSORTCB* LPTVSORTCB;

// Notifications.
#define TVN_FIRST (0U - 400U)
// Unsigned wrap-around again: 0U - 400U is 0xFFFFFE70, so this code is 0xFFFFFE6F. Compare it with
// an unsigned value.
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_DELETEITEM TVN_DELETEITEMA

// hdr comes first so that the NMHDR pointer of WM_NOTIFY can be cast to this record. Which of the
// other members carry data depends on the notification code.
struct NMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
};
typedef NMTREEVIEWA* LPNMTREEVIEWA;
typedef NMTREEVIEWA NMTREEVIEW;
typedef NMTREEVIEWA NM_TREEVIEW;
typedef LPNMTREEVIEWA LPNMTREEVIEW;

// For TVN_GETDISPINFO, item.mask tells the parent which fields to supply, and the answer is
// written into this same record.
struct NMTVDISPINFOA {
  NMHDR hdr;
  TVITEMA item;
};
typedef NMTVDISPINFOA* LPNMTVDISPINFOA;
typedef NMTVDISPINFOA NMTVDISPINFO;
typedef NMTVDISPINFOA TV_DISPINFO;

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef NMTVKEYDOWN* LPNMTVKEYDOWN;
typedef NMTVKEYDOWN TV_KEYDOWN;

// Message helpers.
inline LRESULT TreeView_Send(HWND hwnd, UINT message, WPARAM wParam, const void* lParam) {
  // Carries either a handle value or the address of a record in lParam. The cast drops const, so
  // the compiler no longer stops the receiver from writing through it. Records on the caller's
  // stack work because SendMessageA returns only after the message is handled; a posted message
  // would outlive them.
  return SendMessageA(hwnd, message, wParam, reinterpret_cast<LPARAM>(lParam));
}
inline HTREEITEM TreeView_InsertItem(HWND hwnd, const TVINSERTSTRUCTA* insert) {
  return reinterpret_cast<HTREEITEM>(TreeView_Send(hwnd, TVM_INSERTITEMA, 0, insert));
}
inline BOOL TreeView_DeleteItem(HWND hwnd, HTREEITEM item) {
  // The handle converts to const void* by itself, so lParam holds the handle's value and not the
  // address of a variable.
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_DELETEITEM, 0, item));
}
// Passing TVI_ROOT instead of an item's handle stands for the whole tree.
inline BOOL TreeView_DeleteAllItems(HWND hwnd) { return TreeView_DeleteItem(hwnd, TVI_ROOT); }
inline BOOL TreeView_Expand(HWND hwnd, HTREEITEM item, UINT code) {
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_EXPAND, code, item));
}
inline UINT TreeView_GetCount(HWND hwnd) { return static_cast<UINT>(SendMessageA(hwnd, TVM_GETCOUNT, 0, 0)); }
inline UINT TreeView_GetIndent(HWND hwnd) { return static_cast<UINT>(SendMessageA(hwnd, TVM_GETINDENT, 0, 0)); }
inline BOOL TreeView_SetIndent(HWND hwnd, UINT indent) {
  return static_cast<BOOL>(SendMessageA(hwnd, TVM_SETINDENT, indent, 0));
}
inline HIMAGELIST TreeView_GetImageList(HWND hwnd, int kind) {
  // The static_cast compiles only while HIMAGELIST is not a pointer type; item handles need
  // reinterpret_cast instead. kind is one of the TVSIL_ values.
  return static_cast<HIMAGELIST>(SendMessageA(hwnd, TVM_GETIMAGELIST, static_cast<WPARAM>(kind), 0));
}
inline HIMAGELIST TreeView_SetImageList(HWND hwnd, HIMAGELIST list, int kind) {
  return static_cast<HIMAGELIST>(SendMessageA(hwnd, TVM_SETIMAGELIST, static_cast<WPARAM>(kind), static_cast<LPARAM>(list)));
}
inline HTREEITEM TreeView_GetNextItem(HWND hwnd, HTREEITEM item, UINT code) {
  // Shared by the navigation helpers below, which differ only in the TVGN_ code. The code travels
  // in wParam and the starting item in lParam; a null result means there is no such item.
  return reinterpret_cast<HTREEITEM>(TreeView_Send(hwnd, TVM_GETNEXTITEM, code, item));
}
inline HTREEITEM TreeView_GetChild(HWND hwnd, HTREEITEM item) { return TreeView_GetNextItem(hwnd, item, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND hwnd, HTREEITEM item) { return TreeView_GetNextItem(hwnd, item, TVGN_NEXT); }
inline HTREEITEM TreeView_GetPrevSibling(HWND hwnd, HTREEITEM item) {
  return TreeView_GetNextItem(hwnd, item, TVGN_PREVIOUS);
}
inline HTREEITEM TreeView_GetParent(HWND hwnd, HTREEITEM item) { return TreeView_GetNextItem(hwnd, item, TVGN_PARENT); }
// No starting item is needed, since the answer depends on the control as a whole; the selection,
// drop target, root and last-visible helpers pass null for the same reason.
inline HTREEITEM TreeView_GetFirstVisible(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_FIRSTVISIBLE); }
inline HTREEITEM TreeView_GetNextVisible(HWND hwnd, HTREEITEM item) {
  return TreeView_GetNextItem(hwnd, item, TVGN_NEXTVISIBLE);
}
inline HTREEITEM TreeView_GetPrevVisible(HWND hwnd, HTREEITEM item) {
  return TreeView_GetNextItem(hwnd, item, TVGN_PREVIOUSVISIBLE);
}
inline HTREEITEM TreeView_GetSelection(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_CARET); }
inline HTREEITEM TreeView_GetDropHilight(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_DROPHILITE); }
inline HTREEITEM TreeView_GetRoot(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_ROOT); }
inline HTREEITEM TreeView_GetLastVisible(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_LASTVISIBLE); }
inline BOOL TreeView_Select(HWND hwnd, HTREEITEM item, UINT code) {
  // code picks what happens to the item: TVGN_CARET selects it, TVGN_DROPHILITE marks it as drop
  // target, TVGN_FIRSTVISIBLE scrolls it towards the top.
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_SELECTITEM, code, item));
}
inline BOOL TreeView_SelectItem(HWND hwnd, HTREEITEM item) { return TreeView_Select(hwnd, item, TVGN_CARET); }
inline BOOL TreeView_SelectDropTarget(HWND hwnd, HTREEITEM item) { return TreeView_Select(hwnd, item, TVGN_DROPHILITE); }
inline BOOL TreeView_SelectSetFirstVisible(HWND hwnd, HTREEITEM item) {
  return TreeView_Select(hwnd, item, TVGN_FIRSTVISIBLE);
}
inline BOOL TreeView_GetItem(HWND hwnd, TVITEMA* item) {
  // Both mask and hItem must be set before the call, as the control reads them to know what to
  // fill in.
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_GETITEMA, 0, item));
}
inline BOOL TreeView_SetItem(HWND hwnd, const TVITEMA* item) {
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_SETITEMA, 0, item));
}
// The item goes in the rectangle's first bytes; the answer replaces it.
inline BOOL TreeView_GetItemRect(HWND hwnd, HTREEITEM item, RECT* rect, BOOL textOnly) {
  // Needed because the handle is written through rect before any message is sent.
  if (!rect) return FALSE;
  static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
  // Copying bytes avoids storing a pointer through a RECT, which may be less strictly aligned and
  // is an unrelated type. The old contents of rect are lost here, so use the rectangle only when
  // the call returns TRUE.
  __builtin_memcpy(rect, &item, sizeof item);
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), rect));
}
inline UINT TreeView_GetVisibleCount(HWND hwnd) {
  return static_cast<UINT>(SendMessageA(hwnd, TVM_GETVISIBLECOUNT, 0, 0));
}
inline HTREEITEM TreeView_HitTest(HWND hwnd, TVHITTESTINFO* info) {
  // The same item comes back as the result and in info->hItem, while info->flags tells which part
  // was hit.
  return reinterpret_cast<HTREEITEM>(TreeView_Send(hwnd, TVM_HITTEST, 0, info));
}
inline BOOL TreeView_SortChildren(HWND hwnd, HTREEITEM item, BOOL recurse) {
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_SORTCHILDREN, static_cast<WPARAM>(recurse), item));
}
inline BOOL TreeView_SortChildrenCB(HWND hwnd, const TVSORTCB* sort, BOOL recurse) {
  // sort, and whatever its lParam points to, need to live only until this call returns.
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_SORTCHILDRENCB, static_cast<WPARAM>(recurse), sort));
}
inline BOOL TreeView_EnsureVisible(HWND hwnd, HTREEITEM item) {
  return static_cast<BOOL>(TreeView_Send(hwnd, TVM_ENSUREVISIBLE, 0, item));
}
inline COLORREF TreeView_SetBkColor(HWND hwnd, COLORREF color) {
  // COLORREF is unsigned, so widening fills with zeros: 0xFFFFFFFF arrives in a 64-bit lParam as
  // 0x00000000FFFFFFFF. The result is narrowed back to 32 bits.
  return static_cast<COLORREF>(SendMessageA(hwnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}
inline COLORREF TreeView_SetTextColor(HWND hwnd, COLORREF color) {
  return static_cast<COLORREF>(SendMessageA(hwnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)));
}
inline COLORREF TreeView_GetBkColor(HWND hwnd) { return static_cast<COLORREF>(SendMessageA(hwnd, TVM_GETBKCOLOR, 0, 0)); }
inline COLORREF TreeView_GetTextColor(HWND hwnd) {
  return static_cast<COLORREF>(SendMessageA(hwnd, TVM_GETTEXTCOLOR, 0, 0));
}
inline int TreeView_GetItemHeight(HWND hwnd) { return static_cast<int>(SendMessageA(hwnd, TVM_GETITEMHEIGHT, 0, 0)); }
inline int TreeView_SetItemHeight(HWND hwnd, int height) {
  // A negative height wraps in the unsigned WPARAM: -1 arrives with all bits set and reads as -1
  // again once narrowed to int.
  return static_cast<int>(SendMessageA(hwnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(height), 0));
}
