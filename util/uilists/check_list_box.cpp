// The check list box: check records behind the items, their images, and
// the mouse and keys that change states.
#include <qndul50/checklist.h>

#include <platform/afx/dc.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/libresources.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(bxCCheckListBox, CListBox)

const bxControlClassInfo bxCCheckListBox::kClassInfo{"bxCCheckListBox", CS_DBLCLKS, TRUE, "LISTBOX"};

namespace {

// The three check images, loaded on first use and freed at unload.
struct CheckImages {
  HBITMAP bitmap = 0;
  int width = 11;
  int height = 11;
  CheckImages() {
    bitmap = LoadBitmapA(bxLibraryInstance(), "IDBM_COMMON_CHECKLISTBOX");
    BITMAP info{};
    if (bitmap && GetObjectA(bitmap, sizeof info, &info)) {
      width = info.bmWidth / 3;
      height = info.bmHeight;
    }
  }
  ~CheckImages() {
    if (bitmap) DeleteObject(bitmap);
  }
};

const CheckImages& Images() {
  static const CheckImages images;
  return images;
}

}  // namespace

bxCCheckListBox::~bxCCheckListBox() { DestroyWindow(); }

BOOL bxCCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!(style & LBS_OWNERDRAWVARIABLE)) style |= LBS_OWNERDRAWFIXED;
  if (!CListBox::Create(style, rect, parent, id)) return FALSE;
  DefWindowProc(LB_SETITEMHEIGHT, 0, MinItemHeight());
  return TRUE;
}

int bxCCheckListBox::MinItemHeight() {
  const int image = Images().height + 1;
  if ((GetStyle() & LBS_OWNERDRAWFIXED) && HasStrings()) {
    CClientDC dc(this);
    HGDIOBJ old = 0;
    if (const auto font = static_cast<HFONT>(SendMessage(WM_GETFONT))) old = ::SelectObject(dc.GetSafeHdc(), font);
    TEXTMETRICA metrics{};
    if (dc.GetTextMetrics(&metrics)) m_cyText = metrics.tmHeight;
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
    return std::max(m_cyText, image);
  }
  return image;
}

bxCCheckListBox::Record* bxCCheckListBox::RecordAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  const auto data = static_cast<DWORD_PTR>(
      const_cast<bxCCheckListBox*>(this)->DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  const auto found = m_records.find(reinterpret_cast<const Record*>(data));
  return found == m_records.end() ? nullptr : found->second.get();
}

bxCCheckListBox::Record* bxCCheckListBox::NewRecord(DWORD_PTR userData) {
  auto record = std::make_unique<Record>();
  record->userData = userData;
  Record* raw = record.get();
  m_records.emplace(raw, std::move(record));
  return raw;
}

bxCCheckListBox::Record* bxCCheckListBox::EnsureRecord(int index) {
  if (Record* record = RecordAt(index)) return record;
  if (index < 0 || index >= GetCount()) return nullptr;
  const auto previous = static_cast<DWORD_PTR>(DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  Record* record = NewRecord(HasStrings() ? previous : 0);
  if (DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(record)) == LB_ERR) {
    m_records.erase(record);
    return nullptr;
  }
  return record;
}

int bxCCheckListBox::SetCheck(int index, int state) {
  if (state == 2 && (m_nStyle == 2 || m_nStyle == 3)) return 0;
  if (index < 0 || index >= GetCount()) return LB_ERR;
  Record* record = EnsureRecord(index);
  if (!record) return LB_ERR;
  record->state = state;
  InvalidateCheck(index);
  return 0;
}

int bxCCheckListBox::GetCheck(int index) const {
  const Record* record = RecordAt(index);
  return record ? record->state : 0;
}

void bxCCheckListBox::Enable(int index, BOOL enabled) {
  Record* record = EnsureRecord(index);
  if (!record) return;
  record->enabled = enabled;
  RECT r{};
  if (GetItemRect(index, &r) != LB_ERR) InvalidateRect(&r, FALSE);
}

BOOL bxCCheckListBox::IsEnabled(int index) const {
  const Record* record = RecordAt(index);
  return record ? record->enabled : TRUE;
}

void bxCCheckListBox::OnGetCheckPosition(const RECT&, RECT&) {}

RECT bxCCheckListBox::CheckRect(const RECT& item) {
  const CheckImages& images = Images();
  const int top = item.top + 1 + std::max(0, static_cast<int>(item.bottom - item.top - images.height) / 2);
  RECT check{item.left + 1, top, item.left + 1 + images.width, top + images.height};
  OnGetCheckPosition(item, check);
  return check;
}

void bxCCheckListBox::InvalidateCheck(int index) {
  RECT item{};
  if (GetItemRect(index, &item) == LB_ERR) return;
  const RECT check = CheckRect(item);
  InvalidateRect(&check, FALSE);
}

int bxCCheckListBox::NextState(int state) const {
  if (m_nStyle == 6) return (state + 1) % 3;
  return state == 0 ? 1 : 0;
}

void bxCCheckListBox::NotifyParent() {
  if (HWND parent = ::GetParent(m_hWnd)) {
    ::SendMessageA(parent, WM_COMMAND, MAKELONG(GetDlgCtrlID(), BX_CLBN_CHKCHANGE), static_cast<LPARAM>(m_hWnd));
  }
}

void bxCCheckListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  const int index = static_cast<int>(item->itemID);
  const Record* record = RecordAt(index);
  const CheckImages& images = Images();
  DRAWITEMSTRUCT draw = *item;
  const bool valid = index >= 0 && index < GetCount();
  const bool drawable = IsWindowEnabled() && (!record || record->enabled);
  if (valid && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    const COLORREF back =
        (item->itemState & ODS_SELECTED) && drawable ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_WINDOW);
    CDC* dc = CDC::FromHandle(item->hDC);
    dc->FillSolidRect(item->rcItem.left, item->rcItem.top, images.width + 2, item->rcItem.bottom - item->rcItem.top,
                      back);
    const RECT check = CheckRect(item->rcItem);
    if (images.bitmap) {
      HDC memory = ::CreateCompatibleDC(item->hDC);
      const HGDIOBJ old = ::SelectObject(memory, images.bitmap);
      const int state = record ? std::clamp<int>(record->state, 0, 2) : 0;
      ::BitBlt(item->hDC, check.left, check.top, images.width, images.height, memory, state * images.width, 0, SRCCOPY);
      ::SelectObject(memory, old);
      ::DeleteDC(memory);
    }
  }
  draw.rcItem.left += images.width + 2;
  draw.itemData = record ? record->userData : item->itemData;
  if (!HasStrings()) {
    CListBox::DrawItem(&draw);
    return;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  if (valid && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    const bool selected = (item->itemState & ODS_SELECTED) && drawable;
    const COLORREF text = !drawable ? RGB(128, 128, 128)
                          : selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                     : ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_WINDOW);
    const COLORREF oldText = dc->SetTextColor(text);
    const COLORREF oldBack = dc->SetBkColor(back);
    CString caption;
    GetText(index, caption);
    const int y = draw.rcItem.top + std::max(0, static_cast<int>(draw.rcItem.bottom - draw.rcItem.top - m_cyText) / 2);
    dc->ExtTextOut(draw.rcItem.left, y, ETO_OPAQUE | ETO_CLIPPED, &draw.rcItem, caption, nullptr);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
  }
  if ((item->itemAction & ODA_FOCUS) || ((item->itemState & ODS_FOCUS) && (item->itemAction & ODA_DRAWENTIRE))) {
    dc->DrawFocusRect(&draw.rcItem);
  }
}

void bxCCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  const Record* record = RecordAt(static_cast<int>(item->itemID));
  if (record) item->itemData = record->userData;
  item->itemHeight = std::max<UINT>(item->itemHeight, static_cast<UINT>(MinItemHeight()));
}

int bxCCheckListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void bxCCheckListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL bxCCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DELETEITEM) {
    auto* item = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam);
    const auto found = m_records.find(reinterpret_cast<const Record*>(item->itemData));
    DELETEITEMSTRUCT gone = *item;
    if (found != m_records.end()) gone.itemData = found->second->userData;
    DeleteItem(&gone);
    if (found != m_records.end()) m_records.erase(found);
    if (result) *result = TRUE;
    return TRUE;
  }
  if (message == WM_COMPAREITEM) {
    COMPAREITEMSTRUCT compare = *reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam);
    for (ULONG_PTR* data : {&compare.itemData1, &compare.itemData2}) {
      const auto found = m_records.find(reinterpret_cast<const Record*>(*data));
      if (found != m_records.end()) *data = found->second->userData;
    }
    const int order = CompareItem(&compare);
    if (result) *result = order;
    return TRUE;
  }
  return CListBox::OnChildNotify(message, wParam, lParam, result);
}

int bxCCheckListBox::ItemAt(POINT point) const {
  const int count = GetCount();
  if (GetStyle() & LBS_OWNERDRAWVARIABLE) {
    for (int i = GetTopIndex(); i < count; ++i) {
      RECT r{};
      if (GetItemRect(i, &r) != LB_ERR && ::PtInRect(&r, point)) return i;
    }
    return count;
  }
  const int height = std::max(1, GetItemHeight(0));
  return GetTopIndex() + point.y / height;
}

LRESULT bxCCheckListBox::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  SetFocus();
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int index = ItemAt(point);
  if (index < 0 || index >= GetCount()) return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
  if (!IsEnabled(index)) return 0;
  const bool multiple = (GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
  const int caret = GetCaretIndex();
  const bool range = (wParam & MK_SHIFT) && multiple && caret >= 0;
  const bool inStrip = point.x < Images().width + 2;
  bool changed = false;
  if (UserChangesStates() && (inStrip || range)) {
    if (range) {
      const int state = GetCheck(caret);
      for (int i = std::min(index, caret); i <= std::max(index, caret); ++i) {
        if (Record* record = EnsureRecord(i)) {
          record->state = state;
          InvalidateCheck(i);
        }
      }
    } else if (Record* record = EnsureRecord(index)) {
      record->state = NextState(record->state);
      InvalidateCheck(index);
    }
    changed = true;
  }
  const LRESULT answer = DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
  if (changed) {
    SetCaretIndex(index);
    NotifyParent();
  }
  return answer;
}

LRESULT bxCCheckListBox::OnSpace(WPARAM wParam, LPARAM lParam) {
  const int caret = GetCaretIndex();
  if (caret < 0 || !UserChangesStates()) return DefWindowProc(WM_KEYDOWN, wParam, lParam);
  bool changed = false;
  if (GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
    std::vector<int> selected(static_cast<size_t>(std::max(GetSelCount(), 0)));
    if (!selected.empty()) GetSelItems(static_cast<int>(selected.size()), selected.data());
    for (int i : selected) {
      if (!IsEnabled(i)) {
        SetSel(i, FALSE);
      } else if (Record* record = EnsureRecord(i)) {
        record->state = NextState(record->state);
        InvalidateCheck(i);
        changed = true;
      }
    }
    if (changed) NotifyParent();
    return DefWindowProc(WM_KEYDOWN, wParam, lParam);
  }
  if (!IsEnabled(caret)) {
    SetCurSel(-1);
  } else if (Record* record = EnsureRecord(caret)) {
    record->state = NextState(record->state);
    InvalidateCheck(caret);
    NotifyParent();
  }
  return 0;
}

LRESULT bxCCheckListBox::FindUserData(int start, DWORD_PTR data, bool select) {
  for (int i = std::max(start, 0); i < GetCount(); ++i) {
    const Record* record = RecordAt(i);
    const auto value = record ? record->userData
                              : static_cast<DWORD_PTR>(DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    if (value != data) continue;
    if (select) DefWindowProc(LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    return i;
  }
  return LB_ERR;
}

LRESULT bxCCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      if (HasStrings()) break;
      Record* record = NewRecord(static_cast<DWORD_PTR>(lParam));
      const LRESULT answer = DefWindowProc(message, wParam, reinterpret_cast<LPARAM>(record));
      if (answer < 0) m_records.erase(record);
      return answer;
    }
    case LB_GETITEMDATA: {
      if (const Record* record = RecordAt(static_cast<int>(wParam))) return static_cast<LRESULT>(record->userData);
      break;
    }
    case LB_SETITEMDATA: {
      Record* record = EnsureRecord(static_cast<int>(wParam));
      if (!record) return LB_ERR;
      record->userData = static_cast<DWORD_PTR>(lParam);
      return 0;
    }
    case LB_FINDSTRING:
    case LB_SELECTSTRING:
      if (HasStrings()) break;
      return FindUserData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam), message == LB_SELECTSTRING);
    case LB_SETITEMHEIGHT: {
      const int wanted = std::max<int>(LOWORD(lParam), MinItemHeight());
      return DefWindowProc(message, wParam, wanted);
    }
    case WM_SETFONT: {
      const LRESULT answer = CListBox::WindowProc(message, wParam, lParam);
      DefWindowProc(LB_SETITEMHEIGHT, 0, std::max(GetItemHeight(0), MinItemHeight()));
      return answer;
    }
    case WM_LBUTTONDOWN:
      return OnButtonDown(wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (GET_X_LPARAM(lParam) < Images().width) return OnButtonDown(wParam, lParam);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) return OnSpace(wParam, lParam);
      break;
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
