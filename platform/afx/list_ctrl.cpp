// CListCtrl members that build records or walk the selection.
#include <platform/afx/list_ctrl.h>

#include <string>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

int CListCtrl::InsertItem(int index, LPCSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int index, LPCSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int index, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM param) {
  LVITEMA item{};
  item.mask = mask;
  item.iItem = index;
  item.state = state;
  item.stateMask = stateMask;
  item.pszText = const_cast<LPSTR>(text);
  item.iImage = image;
  item.lParam = param;
  return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCSTR text) {
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<LPSTR>(text);
  return SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != 0;
}

int CListCtrl::GetItemText(int index, int subItem, LPSTR text, int length) const {
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = text;
  item.cchTextMax = length;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  // Grow the buffer until the text fits with room to spare.
  std::string buffer(256, '\0');
  for (;;) {
    const int copied = GetItemText(index, subItem, buffer.data(), static_cast<int>(buffer.size()));
    if (copied < static_cast<int>(buffer.size()) - 1) return CString(buffer.c_str());
    buffer.assign(buffer.size() * 2, '\0');
  }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  item.stateMask = mask;
  return SetItemState(index, &item);
}

// A position holds the index of the next selected item plus one.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  const int index = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
  const int next = GetNextItem(index, LVNI_SELECTED);
  position = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
  return index;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = point;
  const int index = HitTest(&info);
  if (flags) *flags = info.flags;
  return index;
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  LVCOLUMNA info{};
  info.mask = LVCF_FMT | LVCF_TEXT;
  info.fmt = format;
  info.pszText = const_cast<LPSTR>(heading);
  if (width != -1) {
    info.mask |= LVCF_WIDTH;
    info.cx = width;
  }
  if (subItem != -1) {
    info.mask |= LVCF_SUBITEM;
    info.iSubItem = subItem;
  }
  return InsertColumn(column, &info);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  const HWND header = static_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!header) return nullptr;
  if (auto* attached = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header))) return attached;
  m_header.m_hWnd = header;
  return &m_header;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  rect->left = static_cast<LONG>(code);
  return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
  const LRESULT old = SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which),
                                  static_cast<LPARAM>(list ? list->GetSafeHandle() : 0));
  return CImageList::FromHandle(static_cast<HIMAGELIST>(old));
}

CImageList* CListCtrl::GetImageList(int which) const {
  return CImageList::FromHandle(static_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which))));
}
