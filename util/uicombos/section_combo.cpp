// The section combo box: items grouped in numbered sections, addressed by
// (item, section), each with a record of its section and a 32-bit value.
#include <qndul50/sectioncombo.h>

#include <platform/afx/dc.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(bxCSectionComboBox, CComboBox)

namespace {

int ItemOf(DWORD address) { return static_cast<short>(LOWORD(address)); }
int SectionOf(DWORD address) { return static_cast<short>(HIWORD(address)); }

// Byte-wise comparison, as the code page's multibyte order.
int CompareText(LPCSTR a, LPCSTR b) {
  const int order = std::strcmp(a ? a : "", b ? b : "");
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

bxCSectionComboBox::bxCSectionComboBox()
    : m_crText(::GetSysColor(COLOR_WINDOWTEXT)), m_crBack(::GetSysColor(COLOR_WINDOW)) {}

bxCSectionComboBox::~bxCSectionComboBox() { DestroyWindow(); }

BOOL bxCSectionComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT options) {
  return bxCNumberCombo::Create(style, rect, parent, id, options);
}

BOOL bxCSectionComboBox::HasStrings() const { return (GetStyle() & CBS_HASSTRINGS) != 0; }

void bxCSectionComboBox::SetSectionCount(int sections) { m_sections.resize(static_cast<size_t>(std::max(sections, 0)), 0); }

int bxCSectionComboBox::GetSectionItemCount(int section) const {
  if (section < 0) return GetCount();
  return section < GetSectionCount() ? m_sections[static_cast<size_t>(section)] : 0;
}

int bxCSectionComboBox::IndexOf(int item, int section) const {
  if (item < 0) return -1;
  int index = item;
  const int before = std::min(std::max(section, 0), GetSectionCount());
  for (int s = 0; s < before; ++s) index += m_sections[static_cast<size_t>(s)];
  return index;
}

int bxCSectionComboBox::IndexOf(DWORD address) const { return IndexOf(ItemOf(address), SectionOf(address)); }

DWORD bxCSectionComboBox::AddressOf(int index) const {
  if (index < 0) return BX_SECTION_NONE;
  int section = 0;
  while (section < GetSectionCount() && index >= m_sections[static_cast<size_t>(section)]) {
    index -= m_sections[static_cast<size_t>(section)];
    ++section;
  }
  return BX_SECTION_ADDRESS(index, section);
}

HWND bxCSectionComboBox::ListWindow() const {
  if (m_hListOf != m_hWnd) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    m_hList = ::GetComboBoxInfo(m_hWnd, &info) ? info.hwndList : 0;
    m_hListOf = m_hWnd;
  }
  return m_hList;
}

bxCSectionComboBox::Record* bxCSectionComboBox::RecordAt(int index) const {
  const auto data = static_cast<ULONG_PTR>(::SendMessageA(ListWindow(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  if (data == 0 || data == static_cast<ULONG_PTR>(CB_ERR)) return nullptr;
  return m_records.Find(data);
}

void bxCSectionComboBox::SyncOrder() {
  const int count = GetCount();
  if (count >= 0 && static_cast<int>(m_order.size()) == count) return;
  m_order.assign(static_cast<size_t>(std::max(count, 0)), nullptr);
  for (int i = 0; i < count; ++i) m_order[static_cast<size_t>(i)] = RecordAt(i);
}

int bxCSectionComboBox::Compare(int index, const Record* record, LPCSTR text) const {
  if (HasStrings()) {
    if (record) return CompareText(record->text.c_str(), text);
    CString item;
    CComboBox::GetLBText(index, item);
    return CompareText(item, text);
  }
  COMPAREITEMSTRUCT compare{ODT_COMBOBOX,
                            static_cast<UINT>(GetDlgCtrlID()),
                            m_hWnd,
                            static_cast<UINT>(-1),
                            reinterpret_cast<ULONG_PTR>(text),
                            static_cast<UINT>(index),
                            record ? record->value : 0,
                            0};
  // Item 1 is the new one: answer as the scanned item against it.
  return -const_cast<bxCSectionComboBox*>(this)->CompareSectionItems(&compare);
}

DWORD bxCSectionComboBox::AddString(int section, LPCSTR text) { return AddItem(section, text, std::nullopt); }

DWORD bxCSectionComboBox::AddString(int section, LPCSTR text, DWORD value) { return AddItem(section, text, value); }

DWORD bxCSectionComboBox::AddItem(int section, LPCSTR text, std::optional<DWORD> value) {
  if (section < 0) return BX_SECTION_NONE;
  if (section >= GetSectionCount()) SetSectionCount(section + 1);
  const int count = m_sections[static_cast<size_t>(section)];
  int item = count;
  const DWORD style = GetStyle();
  if (style & CBS_SORT) {
    // The section is kept in order: the first item not below the new text
    // (with own strings), or the first the compare operation puts after it.
    const int first = IndexOf(0, section);
    SyncOrder();
    int lo = 0;
    int hi = count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      const size_t at = static_cast<size_t>(first + mid);
      const int order = Compare(first + mid, at < m_order.size() ? m_order[at] : nullptr, text);
      const bool stop = (style & CBS_HASSTRINGS) ? order >= 0 : order > 0;
      if (stop) hi = mid;
      else lo = mid + 1;
    }
    item = lo;
  }
  return InsertItem(item, section, text, value, style);
}

DWORD bxCSectionComboBox::InsertString(int item, int section, LPCSTR text) {
  return InsertItem(item, section, text, std::nullopt, GetStyle());
}

DWORD bxCSectionComboBox::InsertItem(int item, int section, LPCSTR text, std::optional<DWORD> value, DWORD style) {
  if (section < 0 || item < 0) return BX_SECTION_NONE;
  if (section >= GetSectionCount()) SetSectionCount(section + 1);
  item = std::min<int>(item, m_sections[static_cast<size_t>(section)]);
  // The combo hands an insert to its list unchanged; the new item's record
  // goes on the list too, so both are sent there.
  const HWND list = ListWindow();
  if (list == 0) return BX_SECTION_NONE;
  const auto index = static_cast<int>(::SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(IndexOf(item, section)),
                                                     reinterpret_cast<LPARAM>(text)));
  if (index < 0) return BX_SECTION_NONE;
  ++m_sections[static_cast<size_t>(section)];
  Record* raw = m_records.Take(
      (style & CBS_HASSTRINGS)
          ? Record{static_cast<short>(section), 0, text ? text : ""}
          : Record{static_cast<short>(section), static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(text)), {}});
  if (value) raw->value = *value;
  if (static_cast<size_t>(index) <= m_order.size()) m_order.insert(m_order.begin() + index, raw);
  ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(raw));
  return AddressOf(index);
}

DWORD bxCSectionComboBox::InsertString(DWORD address, LPCSTR text) {
  return InsertString(ItemOf(address), SectionOf(address), text);
}

int bxCSectionComboBox::DeleteString(int item, int section) {
  if (section < 0 || item < 0 || section >= GetSectionCount() || item >= m_sections[static_cast<size_t>(section)]) {
    return CB_ERR;
  }
  const int answer = CComboBox::DeleteString(IndexOf(item, section));
  if (answer >= 0) --m_sections[static_cast<size_t>(section)];
  return answer;
}

int bxCSectionComboBox::DeleteString(DWORD address) { return DeleteString(ItemOf(address), SectionOf(address)); }

void bxCSectionComboBox::ResetContent() {
  m_bResetting = true;
  CComboBox::ResetContent();
  m_bResetting = false;
  std::fill(m_sections.begin(), m_sections.end(), WORD{0});
  m_records.Clear();
  m_order.clear();
}

DWORD bxCSectionComboBox::GetCurSel() const { return AddressOf(CComboBox::GetCurSel()); }

int bxCSectionComboBox::GetCurSel(short* item, short* section) const {
  const DWORD address = GetCurSel();
  if (item) *item = static_cast<short>(ItemOf(address));
  if (section) *section = static_cast<short>(SectionOf(address));
  return SectionOf(address);
}

int bxCSectionComboBox::SetCurSel(int item, int section) { return CComboBox::SetCurSel(IndexOf(item, section)); }
int bxCSectionComboBox::SetCurSel(DWORD address) { return CComboBox::SetCurSel(IndexOf(address)); }

DWORD bxCSectionComboBox::GetItemValue(int item, int section) const {
  const Record* record = RecordAt(IndexOf(item, section));
  return record ? record->value : 0;
}

DWORD bxCSectionComboBox::GetItemValue(DWORD address) const { return GetItemValue(ItemOf(address), SectionOf(address)); }

int bxCSectionComboBox::SetItemValue(int item, int section, DWORD value) {
  Record* record = RecordAt(IndexOf(item, section));
  if (!record) return CB_ERR;
  record->value = value;
  return 0;
}

int bxCSectionComboBox::SetItemValue(DWORD address, DWORD value) {
  return SetItemValue(ItemOf(address), SectionOf(address), value);
}

int bxCSectionComboBox::GetLBText(int item, int section, LPSTR text) const {
  return CComboBox::GetLBText(IndexOf(item, section), text);
}
int bxCSectionComboBox::GetLBText(DWORD address, LPSTR text) const { return CComboBox::GetLBText(IndexOf(address), text); }
void bxCSectionComboBox::GetLBText(int item, int section, CString& text) const {
  CComboBox::GetLBText(IndexOf(item, section), text);
}
void bxCSectionComboBox::GetLBText(DWORD address, CString& text) const { CComboBox::GetLBText(IndexOf(address), text); }
int bxCSectionComboBox::GetLBTextLen(int item, int section) const {
  return CComboBox::GetLBTextLen(IndexOf(item, section));
}
int bxCSectionComboBox::GetLBTextLen(DWORD address) const { return CComboBox::GetLBTextLen(IndexOf(address)); }

int bxCSectionComboBox::SetItemHeight(DWORD address, int height) {
  return CComboBox::SetItemHeight(IndexOf(address), static_cast<WORD>(height));
}
int bxCSectionComboBox::GetItemHeight(DWORD address) const { return CComboBox::GetItemHeight(IndexOf(address)); }

DWORD bxCSectionComboBox::FindString(DWORD start, LPCSTR text) const {
  return AddressOf(CComboBox::FindString(IndexOf(start), text));
}
DWORD bxCSectionComboBox::FindStringExact(DWORD start, LPCSTR text) const {
  return AddressOf(CComboBox::FindStringExact(IndexOf(start), text));
}
DWORD bxCSectionComboBox::SelectString(DWORD start, LPCSTR text) {
  return AddressOf(CComboBox::SelectString(IndexOf(start), text));
}

void bxCSectionComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  const Record* record = RecordAt(static_cast<int>(item->itemID));
  if (!record) return;
  DRAWITEMSTRUCT draw = *item;
  draw.itemData = record->value;
  DrawSectionItem(&draw);
  if (item->itemState & ODS_COMBOBOXEDIT) return;
  const DWORD address = AddressOf(static_cast<int>(item->itemID));
  if (ItemOf(address) == 0 && SectionOf(address) != 0) {
    DrawSectionSeparator(CDC::FromHandle(item->hDC), item->rcItem);
  }
}

void bxCSectionComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (!(GetStyle() & CBS_OWNERDRAWVARIABLE)) return;
  const Record* record = RecordAt(static_cast<int>(item->itemID));
  if (!record) {
    item->itemWidth = 0;
    item->itemHeight = 0;
    return;
  }
  MEASUREITEMSTRUCT measure = *item;
  measure.itemData = record->value;
  MeasureSectionItem(&measure);
  item->itemWidth = measure.itemWidth;
  item->itemHeight = measure.itemHeight;
}

void bxCSectionComboBox::FreeRecord(ULONG_PTR data) {
  if (Record* record = m_records.Find(data)) m_records.Give(record);
}

BOOL bxCSectionComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DELETEITEM) {
    auto* item = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam);
    const Record* record = m_records.Find(item->itemData);
    // A reset forgets the order and frees the records all at once.
    if (!m_bResetting && item->itemID < m_order.size()) m_order.erase(m_order.begin() + item->itemID);
    if (record) {
      DELETEITEMSTRUCT gone = *item;
      gone.itemData = record->value;
      DeleteSectionItem(&gone);
      if (!m_bResetting) FreeRecord(item->itemData);
    }
    if (result) *result = TRUE;
    return TRUE;
  }
  if (message == WM_COMPAREITEM) {
    const auto* item = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam);
    const Record* first = m_records.Find(item->itemData1);
    const Record* second = m_records.Find(item->itemData2);
    int order = 0;
    if (first && second) {
      if (first->section != second->section) {
        order = first->section < second->section ? -1 : 1;
      } else {
        COMPAREITEMSTRUCT compare = *item;
        compare.itemData1 = first->value;
        compare.itemData2 = second->value;
        order = CompareSectionItems(&compare);
      }
    }
    if (result) *result = order;
    return TRUE;
  }
  return bxCNumberCombo::OnChildNotify(message, wParam, lParam, result);
}

bxCSectionComboBox::Record* bxCSectionComboBox::RecordPool::Take(Record record) {
  if (m_free.empty()) {
    const size_t size = m_blocks.empty() ? 16 : m_blocks.back().size * 2;
    m_blocks.push_back(Block{std::make_unique<Record[]>(size), size});
    Record* records = m_blocks.back().records.get();
    for (size_t i = size; i > 0; --i) m_free.push_back(records + i - 1);
  }
  Record* taken = m_free.back();
  m_free.pop_back();
  *taken = std::move(record);
  taken->used = true;
  return taken;
}

void bxCSectionComboBox::RecordPool::Give(Record* record) {
  record->used = false;
  m_free.push_back(record);
}

bxCSectionComboBox::Record* bxCSectionComboBox::RecordPool::Find(ULONG_PTR data) const {
  for (const Block& block : m_blocks) {
    const auto first = reinterpret_cast<ULONG_PTR>(block.records.get());
    if (data < first || data >= first + block.size * sizeof(Record)) continue;
    if ((data - first) % sizeof(Record) != 0) return nullptr;
    Record* record = block.records.get() + (data - first) / sizeof(Record);
    return record->used ? record : nullptr;
  }
  return nullptr;
}

void bxCSectionComboBox::RecordPool::Clear() {
  m_free.clear();
  for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block)
    for (size_t i = block->size; i > 0; --i) {
      block->records[i - 1].used = false;
      m_free.push_back(&block->records[i - 1]);
    }
}

void bxCSectionComboBox::DrawSectionItem(LPDRAWITEMSTRUCT item) {
  if (!HasStrings()) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const RECT& r = item->rcItem;
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF oldText = dc->SetTextColor(selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_crText);
    const COLORREF oldBack = dc->SetBkColor(selected ? ::GetSysColor(COLOR_HIGHLIGHT) : m_crBack);
    CString text;
    CComboBox::GetLBText(static_cast<int>(item->itemID), text);
    TEXTMETRICA metrics{};
    dc->GetTextMetrics(&metrics);
    const int x = r.left + LOWORD(::GetDialogBaseUnits()) / 4 + 1;
    const int y = r.top + (r.bottom - r.top - metrics.tmHeight) / 2;
    dc->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &r, text, text.GetLength(), nullptr);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    if (item->itemState & ODS_FOCUS) dc->DrawFocusRect(&r);
  } else if (item->itemAction & ODA_FOCUS) {
    dc->DrawFocusRect(&r);
  }
}

void bxCSectionComboBox::MeasureSectionItem(LPMEASUREITEMSTRUCT) {}
int bxCSectionComboBox::CompareSectionItems(LPCOMPAREITEMSTRUCT) { return 0; }
void bxCSectionComboBox::DeleteSectionItem(LPDELETEITEMSTRUCT) {}

void bxCSectionComboBox::DrawSectionSeparator(CDC* dc, const RECT& item) {
  dc->MoveTo(item.left, item.top);
  dc->LineTo(item.right, item.top);
}
