// List box contents, selection and messages.
#include "list_box.h"

#include "control_common.h"
#include "dir_list.h"

#include <platform/core.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::user::controls {

ListBox::ListBox(HWND hwnd, DWORD style, HWND combo) : hwnd_(hwnd), style_(style), combo_(combo) {
  // A list that draws its own items keeps no strings unless it says so.
  if (!owner_draw()) style_ |= LBS_HASSTRINGS;
  if (style_ & LBS_MULTIPLESEL) style_ &= ~LBS_EXTENDEDSEL;
  bars_ = style & (WS_VSCROLL | WS_HSCROLL);
  MeasureFont();
  if (owner_draw() && !variable()) item_height_ = Measure(0, 0);
}

bool ListBox::has_strings() const { return (style_ & LBS_HASSTRINGS) != 0; }

HWND ListBox::owner() const { return combo_ ? GetParent(combo_) : GetParent(hwnd_); }

UINT ListBox::ctl_id() const { return static_cast<UINT>(GetDlgCtrlID(item_window())); }

void ListBox::Notify(WORD code) const {
  if (combo_) {
    SendMessageA(combo_, WM_COMMAND, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(GetDlgCtrlID(hwnd_), code))),
                 static_cast<LPARAM>(hwnd_));
    return;
  }
  if ((style_ & LBS_NOTIFY) || code == static_cast<WORD>(LBN_ERRSPACE)) NotifyParent(hwnd_, code);
}

int ListBox::Measure(int index, ULONG_PTR data) const {
  MEASUREITEMSTRUCT m{ctl_type(), ctl_id(), static_cast<UINT>(index), 0, static_cast<UINT>(item_height_), data};
  if (HWND o = owner()) SendMessageA(o, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  return std::clamp(static_cast<int>(m.itemHeight), 1, 255);
}

void ListBox::SendDeleteItem(int index, const Item& item, HWND to, UINT id) const {
  if (!to || (!owner_draw() && item.data == 0)) return;
  DELETEITEMSTRUCT d{ctl_type(), id, static_cast<UINT>(index), item_window(), item.data};
  SendMessageA(to, WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

int ListBox::SortedIndex(LPARAM value) {
  // The first item not below the new one: equal items go after it.
  int lo = 0, hi = count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    int order;
    if (has_strings()) {
      order = lstrcmpiA(items_[static_cast<size_t>(mid)].text.c_str(), reinterpret_cast<LPCSTR>(value));
    } else {
      COMPAREITEMSTRUCT c{ctl_type(), ctl_id(), item_window(), static_cast<UINT>(mid),
                          items_[static_cast<size_t>(mid)].data, static_cast<UINT>(-1), static_cast<ULONG_PTR>(value), 0};
      const HWND o = owner();
      order = o ? static_cast<int>(SendMessageA(o, WM_COMPAREITEM, c.CtlID, reinterpret_cast<LPARAM>(&c))) : 0;
    }
    if (order < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

LRESULT ListBox::Insert(int index, LPARAM value, bool sorted) {
  if (has_strings() && !value) value = reinterpret_cast<LPARAM>("");
  if (sorted) index = SortedIndex(value);
  if (index < 0 || index > count()) index = count();
  try {
    Item item;
    if (has_strings()) item.text = reinterpret_cast<LPCSTR>(value);
    else item.data = static_cast<ULONG_PTR>(value);
    item.height = item_height_;
    items_.insert(items_.begin() + index, std::move(item));
  } catch (const std::bad_alloc&) {
    Notify(static_cast<WORD>(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  if (variable()) items_[static_cast<size_t>(index)].height = Measure(index, items_[static_cast<size_t>(index)].data);
  if (cursel_ >= index) ++cursel_;
  if (count() > 1 && caret_ >= index) ++caret_;
  if (count() > 1 && anchor_ >= index) ++anchor_;
  UpdateScrollBar();
  Invalidate();
  return index;
}

LRESULT ListBox::Delete(int index) {
  if (!valid(static_cast<WPARAM>(index))) return LB_ERR;
  const Item gone = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  SendDeleteItem(index, gone, owner(), ctl_id());
  if (cursel_ == index) cursel_ = -1;
  else if (cursel_ > index) --cursel_;
  if (caret_ > index || caret_ >= count()) caret_ = std::max(caret_ - 1, 0);
  if (anchor_ > index || anchor_ >= count()) anchor_ = std::max(anchor_ - 1, 0);
  SetTop(top_);
  UpdateScrollBar();
  Invalidate();
  return count();
}

void ListBox::ReleaseItems() {
  std::vector<Item> gone;
  gone.swap(items_);
  if (gone.empty()) return;
  // The owner and the id are looked up once for the whole batch.
  const HWND to = owner();
  const UINT id = ctl_id();
  for (size_t i = 0; i < gone.size(); ++i) SendDeleteItem(static_cast<int>(i), gone[i], to, id);
}

void ListBox::Reset() {
  ReleaseItems();
  top_ = 0;
  cursel_ = -1;
  caret_ = anchor_ = 0;
  UpdateScrollBar();
  Invalidate();
}

bool ListBox::Matches(const Item& item, LPCSTR text, bool exact) const {
  if (!has_strings()) return item.data == reinterpret_cast<ULONG_PTR>(text);
  if (exact) return lstrcmpiA(item.text.c_str(), text) == 0;
  const size_t n = static_cast<size_t>(lstrlenA(text));
  if (item.text.size() < n) return false;
  const std::string head = item.text.substr(0, n);
  return lstrcmpiA(head.c_str(), text) == 0;
}

LRESULT ListBox::Find(int start, LPCSTR text, bool exact) const {
  if (items_.empty() || (has_strings() && !text)) return LB_ERR;
  // From the item after `start`, round to `start` itself.
  const int n = count();
  const int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (Matches(items_[static_cast<size_t>(i)], text, exact)) return i;
  }
  return LB_ERR;
}

bool ListBox::SelectOnly(int index) {
  bool changed = false;
  if (!multi()) {
    changed = cursel_ != index;
    cursel_ = index;
  } else {
    for (int i = 0; i < count(); ++i) {
      const bool want = i == index;
      changed |= items_[static_cast<size_t>(i)].selected != want;
      items_[static_cast<size_t>(i)].selected = want;
    }
  }
  if (index >= 0) caret_ = index;
  if (changed) Invalidate();
  return changed;
}

bool ListBox::SelectRange(int from, int to, bool clear_others) {
  if (from > to) std::swap(from, to);
  bool changed = false;
  for (int i = 0; i < count(); ++i) {
    const bool inside = i >= from && i <= to;
    if (!inside && !clear_others) continue;
    changed |= items_[static_cast<size_t>(i)].selected != inside;
    items_[static_cast<size_t>(i)].selected = inside;
  }
  if (changed) Invalidate();
  return changed;
}

bool ListBox::SetSel(int index, bool on) {
  bool changed = false;
  for (int i = 0; i < count(); ++i) {
    if (index != -1 && i != index) continue;
    changed |= items_[static_cast<size_t>(i)].selected != on;
    items_[static_cast<size_t>(i)].selected = on;
  }
  if (changed) Invalidate();
  return changed;
}

LRESULT ListBox::GetSelItems(WPARAM max, LPINT out) const {
  if (!multi()) return LB_ERR;
  if (!out) return 0;
  int n = 0;
  for (int i = 0; i < count() && static_cast<WPARAM>(n) < max; ++i)
    if (items_[static_cast<size_t>(i)].selected) out[n++] = i;
  return n;
}

std::optional<LRESULT> ListBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case LB_ADDSTRING:
      return Insert(-1, lParam, (style_ & LBS_SORT) != 0);
    case LB_INSERTSTRING:
      return Insert(index, lParam, false);
    case LB_DELETESTRING:
      return Delete(index);
    case LB_RESETCONTENT:
      Reset();
      return LB_OKAY;
    case LB_GETCOUNT:
      return count();
    case LB_GETTEXTLEN:
      if (!valid(wParam)) return LB_ERR;
      return has_strings() ? static_cast<LRESULT>(items_[wParam].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETTEXT:
      if (!valid(wParam) || !lParam) return LB_ERR;
      if (!has_strings()) {
        std::memcpy(reinterpret_cast<void*>(lParam), &items_[wParam].data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
      }
      std::memcpy(reinterpret_cast<char*>(lParam), items_[wParam].text.c_str(), items_[wParam].text.size() + 1);
      return static_cast<LRESULT>(items_[wParam].text.size());
    case LB_GETITEMDATA:
      if (!valid(wParam)) return LB_ERR;
      return static_cast<LRESULT>(items_[wParam].data);
    case LB_SETITEMDATA:
      if (!valid(wParam)) return LB_ERR;
      items_[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_SETCURSEL:
      if (multi()) return LB_ERR;
      if (!valid(wParam)) {
        SelectOnly(-1);
        return LB_ERR;
      }
      SelectOnly(index);
      EnsureVisible(index);
      return index;
    case LB_GETCURSEL:
      return multi() ? (items_.empty() ? LB_ERR : caret_) : cursel_;
    case LB_SETSEL: {
      const int which = static_cast<int>(lParam);
      if (!multi() || (which != -1 && !valid(static_cast<WPARAM>(which)))) return LB_ERR;
      SetSel(which, wParam != 0);
      if (which >= 0) caret_ = anchor_ = which;
      return LB_OKAY;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!multi()) return LB_ERR;
      // LB_SELITEMRANGEEX selects first..last, or clears last..first when
      // they come the other way round.
      int first = message == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
      int last = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
      bool on = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      if (first > last) std::swap(first, last);
      for (int i = std::max(first, 0); i <= last && i < count(); ++i) SetSel(i, on);
      return LB_OKAY;
    }
    case LB_SETCOLUMNWIDTH:
      if (static_cast<int>(wParam) <= 0) return LB_ERR;
      column_width_ = static_cast<int>(wParam);
      SetTop(top_);
      UpdateScrollBar();
      Invalidate();
      return LB_OKAY;
    case LB_DIR:
      return ListDirectory(hwnd_, LB_ADDSTRING, static_cast<UINT>(wParam), reinterpret_cast<LPCSTR>(lParam));
    case LB_GETSEL:
      if (!valid(wParam)) return LB_ERR;
      return multi() ? items_[wParam].selected : index == cursel_;
    case LB_GETSELCOUNT: {
      if (!multi()) return LB_ERR;
      return std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; });
    }
    case LB_GETSELITEMS:
      return GetSelItems(wParam, reinterpret_cast<LPINT>(lParam));
    case LB_FINDSTRING:
      return Find(index, reinterpret_cast<LPCSTR>(lParam), false);
    case LB_FINDSTRINGEXACT:
      return Find(index, reinterpret_cast<LPCSTR>(lParam), true);
    case LB_SELECTSTRING: {
      const LRESULT found = Find(index, reinterpret_cast<LPCSTR>(lParam), false);
      if (found == LB_ERR) return LB_ERR;
      if (multi()) {
        SetSel(static_cast<int>(found), true);
        caret_ = anchor_ = static_cast<int>(found);
      } else {
        SelectOnly(static_cast<int>(found));
      }
      EnsureVisible(static_cast<int>(found));
      return found;
    }
    case LB_SETTOPINDEX:
      if (!valid(wParam) && !(wParam == 0 && items_.empty())) return LB_ERR;
      SetTop(index);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return top_;
    case LB_SETCARETINDEX:
      if (!valid(wParam)) return LB_ERR;
      if (!multi()) {
        SelectOnly(index);
      } else {
        caret_ = index;
        Invalidate();
      }
      EnsureVisible(index);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return multi() ? caret_ : (cursel_ >= 0 ? cursel_ : caret_);
    case LB_SETANCHORINDEX:
      if (!valid(wParam)) return LB_ERR;
      anchor_ = index;
      return LB_OKAY;
    case LB_GETANCHORINDEX:
      return anchor_;
    case LB_GETITEMRECT: {
      if (!lParam || (!valid(wParam) && !(wParam == 0 && items_.empty()))) return LB_ERR;
      *reinterpret_cast<LPRECT>(lParam) = ItemRect(index);
      return LB_OKAY;
    }
    case LB_SETITEMHEIGHT: {
      const int height = static_cast<int>(LOWORD(lParam));
      if (height <= 0 || height > 255) return LB_ERR;
      if (variable()) {
        if (!valid(wParam)) return LB_ERR;
        items_[wParam].height = height;
      } else {
        item_height_ = height;
        for (Item& item : items_) item.height = height;
      }
      SetTop(top_);
      UpdateScrollBar();
      Invalidate();
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (variable()) return valid(wParam) ? items_[wParam].height : LB_ERR;
      return item_height_;
    case LB_ITEMFROMPOINT: {
      if (items_.empty()) return MAKELONG(0, 1);
      RECT client;
      GetClientRect(hwnd_, &client);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int at = ItemAt(p);
      const bool outside = !PtInRect(&client, p) || at < 0;
      const int nearest = at >= 0 ? at : (p.y < 0 ? top_ : count() - 1);
      return MAKELONG(nearest, outside ? 1 : 0);
    }
    case LB_SETTABSTOPS: {
      const auto* stops = reinterpret_cast<const int*>(lParam);
      if (wParam > 0 && !stops) return FALSE;
      tabs_.clear();
      // Tab stops come in dialog units: a quarter of the average character.
      for (WPARAM i = 0; i < wParam; ++i) tabs_.push_back(MulDiv(stops[i], char_width_, 4));
      Invalidate();
      return TRUE;
    }
    case LB_INITSTORAGE:
      try {
        items_.reserve(items_.size() + static_cast<size_t>(wParam));
      } catch (const std::exception&) {
        return LB_ERRSPACE;
      }
      return static_cast<LRESULT>(items_.capacity());
    case LB_GETHORIZONTALEXTENT:
    case LB_GETLOCALE:
    case LB_SETLOCALE:
      return 0;
  }
  return std::nullopt;
}

}  // namespace platform::user::controls
