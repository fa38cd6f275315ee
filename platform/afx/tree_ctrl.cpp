// CTreeCtrl members that build item records.
#include <platform/afx/tree_ctrl.h>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM param, HTREEITEM parent, HTREEITEM after) {
  // The mask tells the control which fields to read, so callers pass zeros for those they leave
  // out. The cast is needed because the record's text pointer also serves for reading text back;
  // on insertion the control only reads it.
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = mask;
  insert.item.pszText = const_cast<LPSTR>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = param;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, after);
}

BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state,
                        UINT stateMask, LPARAM param) {
  // Fields outside the mask are ignored and keep their old value in the item.
  TVITEMA record{};
  record.hItem = item;
  record.mask = mask;
  record.pszText = const_cast<LPSTR>(text);
  record.iImage = image;
  record.iSelectedImage = selectedImage;
  record.state = state;
  record.stateMask = stateMask;
  record.lParam = param;
  return SetItem(&record);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  // The control writes into this buffer, so a longer text is cut to 259 characters and the
  // terminator. A failed query gives an empty string, just like an item without text.
  char text[MAX_PATH] = {};
  TVITEMA record{};
  record.hItem = item;
  record.mask = TVIF_TEXT;
  record.pszText = text;
  record.cchTextMax = sizeof text;
  return GetItem(&record) ? CString(text) : CString();
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TVITEMA record{};
  record.hItem = item;
  record.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  // On failure both outputs keep what the caller had in them.
  if (!GetItem(&record)) return FALSE;
  image = record.iImage;
  selectedImage = record.iSelectedImage;
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const {
  TVITEMA record{};
  record.hItem = item;
  record.mask = TVIF_STATE;
  record.stateMask = stateMask;
  // The control may report state bits that were not asked for, hence the second masking. A result
  // of 0 means either that none of the bits is set or that the query failed.
  return GetItem(&record) ? record.state & stateMask : 0;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMA record{};
  record.hItem = item;
  record.mask = TVIF_PARAM;
  // A failed query and a stored value of 0 look the same to the caller.
  return GetItem(&record) ? static_cast<DWORD_PTR>(record.lParam) : 0;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  TVITEMA record{};
  record.hItem = item;
  record.mask = TVIF_CHILDREN;
  // cChildren is a flag and not a count, so it is only tested against zero.
  return GetItem(&record) && record.cChildren != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO info{point, 0, nullptr};
  // The control fills in info.flags even when the point hits no item, so a caller can still learn
  // where the point lies when the result is null.
  HTREEITEM item = HitTest(&info);
  if (flags) *flags = info.flags;
  return item;
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
  return CImageList::FromHandle(TreeView_GetImageList(m_hWnd, kind));
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  // A null list takes the present one away. The result is the list that was set before, which the
  // control does not destroy.
  return CImageList::FromHandle(TreeView_SetImageList(m_hWnd, list ? list->GetSafeHandle() : 0, kind));
}
