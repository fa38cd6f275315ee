// Framework classes of the list view and its header: thin wrappers that
// send the controls' own messages to m_hWnd.
#pragma once

#include <platform/afx/collection_base.h>
#include <platform/afx/geometry.h>
#include <platform/afx/image_list.h>
#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/user/listview.h>

class PLATFORM_API CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  BOOL GetItem(int index, HDITEMA* item) const {
    return SendMessage(HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
  }
  BOOL SetItem(int index, HDITEMA* item) {
    return SendMessage(HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
  }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
  }
};

class PLATFORM_API CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEWA, nullptr, style, rect, parent, id);
  }

  // Items.
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  BOOL GetItem(LVITEMA* item) const { return SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)) != 0; }
  BOOL SetItem(const LVITEMA* item) { return SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)) != 0; }
  int InsertItem(const LVITEMA* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item))); }
  int InsertItem(int index, LPCSTR text);
  int InsertItem(int index, LPCSTR text, int image);
  int InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM param);
  BOOL DeleteItem(int index) { return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)) != 0; }
  BOOL DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
  BOOL SetItemText(int index, int subItem, LPCSTR text);
  // The text of an item or subitem: the length copied into `text`.
  int GetItemText(int index, int subItem, LPSTR text, int length) const;
  CString GetItemText(int index, int subItem) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  BOOL SetItemState(int index, LVITEMA* item) {
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
  }
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
  }
  BOOL SetCheck(int index, BOOL check = TRUE) { return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK); }
  BOOL GetCheck(int index) const { return (GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) == 2; }

  // Selection and search.
  int GetNextItem(int index, int flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(index), MAKELONG(flags, 0)));
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  // Walks the selected items: a position before the first one (0 when
  // none), then each index in turn until the position becomes 0.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  int FindItem(LVFINDINFOA* info, int start = -1) const {
    return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info)));
  }
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    return SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)) != 0;
  }
  int HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* info) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }

  // Columns.
  int InsertColumn(int column, const LVCOLUMNA* info) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
  }
  // width -1 leaves the column's width to the control; subItem -1 is the column itself.
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column) { return SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)) != 0; }
  BOOL GetColumn(int column, LVCOLUMNA* info) const {
    return SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)) != 0;
  }
  BOOL SetColumn(int column, const LVCOLUMNA* info) {
    return SendMessage(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)) != 0;
  }
  int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
  BOOL SetColumnWidth(int column, int cx) {
    return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELONG(cx, 0)) != 0;
  }
  // The header of a report view (a wrapper that lives with this object).
  CHeaderCtrl* GetHeaderCtrl() const;

  // View.
  BOOL EnsureVisible(int index, BOOL partialOK) {
    return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK) != 0;
  }
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
  BOOL Scroll(CSize size) { return SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy) != 0; }
  BOOL RedrawItems(int first, int last) { return SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last) != 0; }
  BOOL Update(int index) { return SendMessage(LVM_UPDATE, static_cast<WPARAM>(index)) != 0; }
  BOOL Arrange(UINT code) { return SendMessage(LVM_ARRANGE, code) != 0; }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
  int GetStringWidth(LPCSTR text) const {
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
  }
  // The previous list of that kind (LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE).
  CImageList* SetImageList(CImageList* list, int which);
  CImageList* GetImageList(int which) const;
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
  BOOL SetBkColor(COLORREF color) { return SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)) != 0; }
  COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
  BOOL SetTextColor(COLORREF color) { return SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)) != 0; }
  COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
  BOOL SetTextBkColor(COLORREF color) { return SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color)) != 0; }

 private:
  mutable CHeaderCtrl m_header;
};
