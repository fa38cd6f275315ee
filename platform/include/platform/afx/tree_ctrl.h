// The framework's tree view class: a thin wrapper that sends the control's
// own messages to m_hWnd.
#pragma once

#include <platform/afx/geometry.h>
#include <platform/afx/image_list.h>
#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/user/treeview.h>

class PLATFORM_API CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TREEVIEWA, nullptr, style, rect, parent, id);
  }

  // Items.
  HTREEITEM InsertItem(LPTVINSERTSTRUCTA insert) { return TreeView_InsertItem(m_hWnd, insert); }
  HTREEITEM InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM param, HTREEITEM parent, HTREEITEM after);
  HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item) { return TreeView_DeleteItem(m_hWnd, item); }
  BOOL DeleteAllItems() { return TreeView_DeleteAllItems(m_hWnd); }
  BOOL Expand(HTREEITEM item, UINT code) { return TreeView_Expand(m_hWnd, item, code); }
  UINT GetCount() const { return TreeView_GetCount(m_hWnd); }
  UINT GetVisibleCount() const { return TreeView_GetVisibleCount(m_hWnd); }
  UINT GetIndent() const { return TreeView_GetIndent(m_hWnd); }
  void SetIndent(UINT indent) { TreeView_SetIndent(m_hWnd, indent); }
  BOOL GetItem(TVITEMA* item) const { return TreeView_GetItem(m_hWnd, item); }
  BOOL SetItem(const TVITEMA* item) { return TreeView_SetItem(m_hWnd, item); }
  BOOL SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
               LPARAM param);
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCSTR text) { return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0); }
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage) {
    return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
  }
  UINT GetItemState(HTREEITEM item, UINT stateMask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask) {
    return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, stateMask, 0);
  }
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data) {
    return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
  }
  BOOL ItemHasChildren(HTREEITEM item) const;
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    return TreeView_GetItemRect(m_hWnd, item, rect, textOnly);
  }

  // The walk.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return TreeView_GetNextItem(m_hWnd, item, code); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return TreeView_GetChild(m_hWnd, item); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return TreeView_GetNextSibling(m_hWnd, item); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return TreeView_GetPrevSibling(m_hWnd, item); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return TreeView_GetParent(m_hWnd, item); }
  HTREEITEM GetFirstVisibleItem() const { return TreeView_GetFirstVisible(m_hWnd); }
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return TreeView_GetNextVisible(m_hWnd, item); }
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return TreeView_GetPrevVisible(m_hWnd, item); }
  HTREEITEM GetSelectedItem() const { return TreeView_GetSelection(m_hWnd); }
  HTREEITEM GetDropHilightItem() const { return TreeView_GetDropHilight(m_hWnd); }
  HTREEITEM GetRootItem() const { return TreeView_GetRoot(m_hWnd); }

  // Selection and scrolling.
  BOOL Select(HTREEITEM item, UINT code) { return TreeView_Select(m_hWnd, item, code); }
  BOOL SelectItem(HTREEITEM item) { return TreeView_SelectItem(m_hWnd, item); }
  BOOL SelectDropTarget(HTREEITEM item) { return TreeView_SelectDropTarget(m_hWnd, item); }
  BOOL SelectSetFirstVisible(HTREEITEM item) { return TreeView_SelectSetFirstVisible(m_hWnd, item); }
  BOOL EnsureVisible(HTREEITEM item) { return TreeView_EnsureVisible(m_hWnd, item); }
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* info) const { return TreeView_HitTest(m_hWnd, info); }
  BOOL SortChildren(HTREEITEM item) { return TreeView_SortChildren(m_hWnd, item, FALSE); }
  BOOL SortChildrenCB(LPTVSORTCB sort) { return TreeView_SortChildrenCB(m_hWnd, sort, FALSE); }

  // Look.
  CImageList* GetImageList(int kind) const;
  CImageList* SetImageList(CImageList* list, int kind);
  COLORREF SetBkColor(COLORREF color) { return TreeView_SetBkColor(m_hWnd, color); }
  COLORREF GetBkColor() const { return TreeView_GetBkColor(m_hWnd); }
  COLORREF SetTextColor(COLORREF color) { return TreeView_SetTextColor(m_hWnd, color); }
  COLORREF GetTextColor() const { return TreeView_GetTextColor(m_hWnd); }
  int GetItemHeight() const { return TreeView_GetItemHeight(m_hWnd); }
  int SetItemHeight(int height) { return TreeView_SetItemHeight(m_hWnd, height); }
};
