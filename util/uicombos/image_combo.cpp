// The image combo box: a table of item records parallel to the list items.
#include <qndul50/imagecombo.h>

#include <platform/afx/dc.h>
#include <platform/core.h>

#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(bxCImageComboBox, bxCNumberCombo)

bxCImageComboBox::~bxCImageComboBox() { DestroyWindow(); }

bxCImageComboBox::Record* bxCImageComboBox::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

int bxCImageComboBox::Insert(int index, LPCSTR text) {
  std::unique_ptr<Record> record(new (std::nothrow) Record{});
  if (!record) return -2;
  if (text) std::strncpy(record->text, text, BX_IMAGECOMBO_TEXT);
  const int count = static_cast<int>(m_items.size());
  if (index < 0 || index > count) index = count;
  Record* raw = record.get();
  // A sorted list picks its own place: the table follows the list's answer.
  const bool sorted = (GetStyle() & CBS_SORT) != 0;
  const auto data = reinterpret_cast<LPCSTR>(raw);
  const int placed = sorted ? CComboBox::AddString(data) : CComboBox::InsertString(index, data);
  if (placed < 0) return -1;
  index = placed;
  m_items.insert(m_items.begin() + std::min(index, count), std::move(record));
  return index;
}

int bxCImageComboBox::AddString(LPCSTR text) { return Insert(-1, text); }
int bxCImageComboBox::InsertString(int index, LPCSTR text) { return Insert(index, text); }

int bxCImageComboBox::DeleteString(int index) {
  if (!Entry(index)) return CB_ERR;
  m_items.erase(m_items.begin() + index);
  return CComboBox::DeleteString(index);
}

void bxCImageComboBox::ResetContent() {
  m_items.clear();
  CComboBox::ResetContent();
}

int bxCImageComboBox::SetItemImage(int index, int image) {
  Record* record = Entry(index);
  if (!record) return CB_ERR;
  record->image = image;
  return 1;
}

int bxCImageComboBox::GetItemImage(int index) const {
  const Record* record = Entry(index);
  return record ? record->image : -1;
}

int bxCImageComboBox::SetItemValue(int index, LONG value) {
  Record* record = Entry(index);
  if (!record) return CB_ERR;
  record->value = value;
  return 1;
}

LONG bxCImageComboBox::GetItemValue(int index) const {
  const Record* record = Entry(index);
  return record ? record->value : -1;
}

void* bxCImageComboBox::GetItemValuePtr(int index) const {
  const Record* record = Entry(index);
  return record ? reinterpret_cast<void*>(static_cast<intptr_t>(record->value)) : nullptr;
}

LPCSTR bxCImageComboBox::GetItemText(int index) const {
  const Record* record = Entry(index);
  return record ? record->text : nullptr;
}

CImageList* bxCImageComboBox::SetImageList(CImageList* list) {
  CImageList* previous = m_pImageList;
  m_pImageList = list;
  return previous;
}

bool bxCImageComboBox::ImageExists(int image) const {
  return m_pImageList && m_pImageList->GetSafeHandle() && image >= 0 && image < m_pImageList->GetImageCount();
}

void bxCImageComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item->CtlType != ODT_COMBOBOX) return;
  const Record* record = Entry(static_cast<int>(item->itemID));
  if (!record) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  COLORREF back = ::GetSysColor(COLOR_WINDOW);
  COLORREF fore = ::GetSysColor(COLOR_WINDOWTEXT);
  if (item->itemState & ODS_DISABLED) {
    back = ::GetSysColor(COLOR_BTNFACE);
    fore = ::GetSysColor(COLOR_GRAYTEXT);
  } else if (item->itemState & ODS_SELECTED) {
    back = ::GetSysColor(COLOR_HIGHLIGHT);
    fore = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  dc->FillSolidRect(&r, back);
  if (ImageExists(record->image)) {
    int cx = 0;
    int cy = 0;
    m_pImageList->GetIconSize(&cx, &cy);
    if (record->text[0] == '\0') {
      m_pImageList->Draw(dc, record->image, POINT{r.left + (r.right - r.left) / 2 - cx / 2, r.top}, ILD_NORMAL);
    } else {
      RECT textRect{r.left + cx + 5, r.top, r.right, r.bottom};
      const COLORREF oldText = dc->SetTextColor(fore);
      const int oldMode = dc->SetBkMode(TRANSPARENT);
      dc->DrawText(record->text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      dc->SetBkMode(oldMode);
      dc->SetTextColor(oldText);
      m_pImageList->Draw(dc, record->image, POINT{r.left, r.top}, ILD_NORMAL);
    }
  }
  if (item->itemState & ODS_FOCUS) dc->DrawFocusRect(&r);
}

void bxCImageComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  const Record* record = Entry(static_cast<int>(item->itemID));
  if (!record || !ImageExists(record->image)) return;
  int cx = 0;
  int cy = 0;
  if (m_pImageList->GetIconSize(&cx, &cy)) item->itemHeight = static_cast<UINT>(cy);
}

int bxCImageComboBox::CompareItem(LPCOMPAREITEMSTRUCT item) {
  // The records travel as the items' data: the new item has no index yet.
  const auto* first = reinterpret_cast<const Record*>(item->itemData1);
  const auto* second = reinterpret_cast<const Record*>(item->itemData2);
  if (!first || !second) return -1;
  const int order = lstrcmpiA(first->text, second->text);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

BOOL bxCImageComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMPAREITEM) {
    const int order = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    if (result) *result = order;
    return TRUE;
  }
  if (message == WM_DELETEITEM) {
    if (result) *result = TRUE;
    return TRUE;
  }
  return bxCNumberCombo::OnChildNotify(message, wParam, lParam, result);
}
