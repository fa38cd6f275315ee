// List view items: insertion (sorted by the style), changes, states and the
// notifications about them, deletion, search and sorting; the LVM_*
// messages.
#include "list_view.h"

#include <platform/core.h>

#include <algorithm>
#include <cstring>

namespace platform::user::common {

namespace {

// The longest text the owner may give for a callback cell.
constexpr int kDispTextMax = 260;

// Uses the same comparison as SortedIndex, so searching and sorted insertion agree on which texts
// are equal.
bool EqualNoCase(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// Cuts the text to the prefix's length before comparing: "Report" and "rep" compare as "Rep" and
// "rep" and match. An empty prefix matches any text.
bool PrefixNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return text.size() >= n && lstrcmpiA(text.substr(0, n).c_str(), prefix) == 0;
}

}  // namespace

ListView::ListView(HWND hwnd)
    : hwnd_(hwnd),
      style_(StyleOf(hwnd)),
      bk_color_(GetSysColor(COLOR_WINDOW)),
      text_color_(GetSysColor(COLOR_WINDOWTEXT)),
      text_bk_color_(GetSysColor(COLOR_WINDOW)) {}

// Finds an item again after a notification. The owner is called synchronously and may insert,
// delete or sort, so an index or reference taken earlier may be wrong, while the id stays with its
// item. Returns -1 for an item that is gone. The value 0 stands for "no item" in mark_ and
// SelectOnly.
int ListView::IndexOf(uint64_t id) const {
  for (int i = 0; i < count(); ++i)
    if (items_[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

// The owner's param is filled in only for a valid index, so -1 can be passed for a notice about
// the whole list. What a nonzero answer means depends on the code, and the callers interpret it.
LRESULT ListView::Notify(UINT code, int index, int sub, UINT changed, UINT new_state, UINT old_state, POINT at) {
  NMLISTVIEW note{};
  note.iItem = index;
  note.iSubItem = sub;
  note.uNewState = new_state;
  note.uOldState = old_state;
  note.uChanged = changed;
  note.ptAction = at;
  if (valid(index)) note.lParam = items_[static_cast<size_t>(index)].param;
  return SendNotify(hwnd_, note.hdr, code);
}

LRESULT ListView::NotifyActivate(UINT code, int index, int sub, POINT at, UINT keys) {
  NMITEMACTIVATE note{};
  note.iItem = index;
  note.iSubItem = sub;
  note.ptAction = at;
  note.uKeyFlags = keys;
  if (valid(index)) {
    note.lParam = items_[static_cast<size_t>(index)].param;
    note.uNewState = note.uOldState = items_[static_cast<size_t>(index)].state;
  }
  return SendNotify(hwnd_, note.hdr, code);
}

int ListView::SortedIndex(const std::string& text) const {
  const bool descending = style_ & LVS_SORTDESCENDING;
  // After the items that sort before or equal to it, so equal texts keep
  // their insertion order.
  for (int i = 0; i < count(); ++i) {
    const Cell& cell = items_[static_cast<size_t>(i)].cells[0];
    // A callback cell holds no text of its own to compare with, so it is passed over.
    if (cell.callback) continue;
    const int order = lstrcmpiA(text.c_str(), cell.text.c_str());
    // Descending, with "d" and "b" present, "c" stops at "b" and goes to index 1. Ascending, "C"
    // goes after an existing "c" because they compare equal.
    if (descending ? order > 0 : order < 0) return i;
  }
  return count();
}

int ListView::Insert(const LVITEMA& in) {
  // Only a main item can be inserted; the texts of its sub-items follow through SetItem.
  if (in.iItem < 0 || in.iSubItem != 0) return -1;
  Item item;
  item.id = next_id_++;
  // Cell 0 exists from here on; SortedIndex and SetItem read it without a check.
  item.cells.resize(1);
  if (in.mask & LVIF_TEXT) {
    if (in.pszText == LPSTR_TEXTCALLBACKA) item.cells[0].callback = true;
    else if (in.pszText) item.cells[0].text = in.pszText;
  }
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.param = in.lParam;
  if (in.mask & LVIF_INDENT) item.indent = std::max(in.iIndent, 0);
  // State image 1 is the unchecked box. It is set before LVIF_STATE is applied, so a caller whose
  // mask covers those bits can override it.
  if (ex_style_ & LVS_EX_CHECKBOXES) item.state = INDEXTOSTATEIMAGEMASK(1U);
  if (in.mask & LVIF_STATE) item.state = (item.state & ~in.stateMask) | (in.state & in.stateMask);
  const UINT state = item.state;
  const bool sorted = (style_ & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !item.cells[0].callback;
  // A sorting style ignores the requested index, except for a callback text, which cannot be
  // compared. Otherwise an index past the end appends.
  const int at = sorted ? SortedIndex(item.cells[0].text) : std::min(in.iItem, count());
  const uint64_t id = item.id;
  // A new item takes the focus, or the only selection, from the others.
  std::vector<uint64_t> losers;
  // Collected as ids before the insertion: the indices are about to shift, and each ChangeState
  // below calls the owner.
  for (const Item& other : items_) {
    if ((state & LVIS_FOCUSED) && (other.state & LVIS_FOCUSED)) losers.push_back(other.id);
    else if ((state & LVIS_SELECTED) && (style_ & LVS_SINGLESEL) && (other.state & LVIS_SELECTED)) losers.push_back(other.id);
  }
  items_.insert(items_.begin() + at, std::move(item));
  // Reset wherever items or main texts change, so that a width measured from the old labels is not
  // kept.
  widest_label_ = -1;
  if (icon_view()) Arrange();
  UpdateScrollBars();
  InvalidateRect(hwnd_, nullptr, TRUE);
  // If an earlier notification removed this item, IndexOf gives -1 and ChangeState turns it away.
  for (uint64_t loser : losers) ChangeState(IndexOf(loser), 0, state & (LVIS_FOCUSED | LVIS_SELECTED));
  // The new item's own state is told after its insertion, never asked.
  int now = IndexOf(id);
  if (now >= 0) Notify(LVN_INSERTITEM, now);
  // Looked up again because the LVN_INSERTITEM handler may have moved or deleted the new item.
  now = IndexOf(id);
  if (now >= 0 && (state & (LVIS_FOCUSED | LVIS_SELECTED))) Notify(LVN_ITEMCHANGED, now, 0, LVIF_STATE, state, 0);
  return at;
}

bool ListView::Delete(int index) {
  if (!valid(index)) return false;
  const uint64_t id = items_[static_cast<size_t>(index)].id;
  // Sent while the item still exists, so the notice can carry its param and the owner can release
  // what belongs to it.
  Notify(LVN_DELETEITEM, index);
  // The owner may have changed the list while it was told.
  index = IndexOf(id);
  // The owner has already removed the item, which is the result that was asked for.
  if (index < 0) return true;
  InvalidateRect(hwnd_, nullptr, TRUE);
  const bool had_focus = items_[static_cast<size_t>(index)].state & LVIS_FOCUSED;
  items_.erase(items_.begin() + index);
  widest_label_ = -1;
  if (mark_ == id) mark_ = 0;
  // The focus passes to the item that moved into the gap, or to the new last one: deleting index 2
  // of 3 gives it to index 1. The bit is set directly, so no state notification goes out.
  if (had_focus && !items_.empty()) items_[static_cast<size_t>(std::min(index, count() - 1))].state |= LVIS_FOCUSED;
  if (icon_view() && (style_ & LVS_AUTOARRANGE)) Arrange();
  ScrollTo(origin_);
  UpdateScrollBars();
  return true;
}

bool ListView::DeleteAll() {
  // A nonzero answer spares the owner the notice for each item; the items are deleted either way.
  const bool spared = Notify(LVN_DELETEALLITEMS, -1) != 0;
  // From the last item to the first, each told before it goes.
  while (!items_.empty()) {
    const int last = count() - 1;
    if (!spared) {
      const uint64_t id = items_.back().id;
      Notify(LVN_DELETEITEM, last);
      // If the handler already removed this item, nothing more is erased and the loop goes on with
      // whatever is last now.
      const int now = IndexOf(id);
      if (now >= 0) items_.erase(items_.begin() + now);
    } else {
      items_.pop_back();
    }
  }
  mark_ = 0;
  widest_label_ = -1;
  origin_ = POINT{};
  UpdateScrollBars();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

// Changes the bits in `mask` and leaves the others. The order is: ask with LVN_ITEMCHANGING, take
// the focus or single selection from other items, write the state, then tell with LVN_ITEMCHANGED.
// False means a bad index, a refusal or an item that vanished on the way.
bool ListView::ChangeState(int index, UINT state, UINT mask) {
  if (!valid(index)) return false;
  Item& item = items_[static_cast<size_t>(index)];
  const UINT old_state = item.state;
  // With the focused bit 1 and the selected bit 2, an old state of 3, a mask of 2 and a state of 0
  // give 1.
  const UINT new_state = (old_state & ~mask) | (state & mask);
  // No change counts as success and sends nothing.
  if (new_state == old_state) return true;
  const uint64_t id = item.id;
  if (Notify(LVN_ITEMCHANGING, index, 0, LVIF_STATE, new_state, old_state)) return false;
  index = IndexOf(id);
  if (index < 0) return false;
  // One item holds the focus; a single-selection list one selection.
  const UINT gained = new_state & ~old_state;
  // The nested calls only clear bits and so gain nothing themselves, which keeps the recursion one
  // level deep within this code.
  if (gained & LVIS_FOCUSED) {
    for (int i = 0; i < count(); ++i)
      if (i != index && (items_[static_cast<size_t>(i)].state & LVIS_FOCUSED)) ChangeState(i, 0, LVIS_FOCUSED);
  }
  if ((gained & LVIS_SELECTED) && (style_ & LVS_SINGLESEL)) {
    for (int i = 0; i < count(); ++i)
      if (i != index && (items_[static_cast<size_t>(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
  }
  // The nested calls notified the owner too, so the index has to be found once more.
  index = IndexOf(id);
  if (index < 0) return false;
  Item& now = items_[static_cast<size_t>(index)];
  const UINT before = now.state;
  // Worked out again from the present state and not taken from new_state, so bits outside the mask
  // that a handler changed meanwhile are kept.
  now.state = (before & ~mask) | (state & mask);
  InvalidateItem(index);
  Notify(LVN_ITEMCHANGED, index, 0, LVIF_STATE, now.state, before);
  return true;
}

bool ListView::SetStateAll(UINT state, UINT mask) {
  // Every item can be selected or cleared at once, but only one focused.
  if (state & mask & LVIS_FOCUSED) return false;
  bool all = true;
  std::vector<uint64_t> ids;
  // A snapshot of ids keeps the walk steady while handlers change the list. Items that vanish are
  // skipped without counting as a failure; a refusal makes the result false, but the remaining
  // items are still changed.
  for (const Item& item : items_) ids.push_back(item.id);
  for (uint64_t id : ids) {
    const int index = IndexOf(id);
    if (index >= 0 && !ChangeState(index, state, mask)) all = false;
  }
  return all;
}

bool ListView::SetItem(const LVITEMA& in) {
  if (!valid(in.iItem) || in.iSubItem < 0) return false;
  const int index = in.iItem;
  if (in.iSubItem > 0) {
    // A sub-item has only text here, so other fields are ignored and the call succeeds. Its
    // changes are made without notifying the parent.
    if (!(in.mask & LVIF_TEXT)) return true;
    Item& item = items_[static_cast<size_t>(index)];
    // Setting sub-item 3 of an item with one cell grows it to four, with empty cells in between.
    if (item.cells.size() <= static_cast<size_t>(in.iSubItem)) item.cells.resize(static_cast<size_t>(in.iSubItem) + 1);
    Cell& cell = item.cells[static_cast<size_t>(in.iSubItem)];
    cell.callback = in.pszText == LPSTR_TEXTCALLBACKA;
    cell.text = cell.callback || !in.pszText ? "" : in.pszText;
    InvalidateItem(index);
    return true;
  }
  // The main item: the parent hears about and may refuse changes of its
  // text, image and data as it does for states.
  UINT changed = 0;
  const Item& item = items_[static_cast<size_t>(index)];
  const bool text_callback = (in.mask & LVIF_TEXT) && in.pszText == LPSTR_TEXTCALLBACKA;
  // A copy, so the new text no longer depends on the caller's buffer once the parent is called.
  const std::string text = (in.mask & LVIF_TEXT) && in.pszText && !text_callback ? in.pszText : "";
  // Compared with the stored value, so writing the same text again is neither asked nor told.
  if ((in.mask & LVIF_TEXT) && (text_callback != item.cells[0].callback || text != item.cells[0].text))
    changed |= LVIF_TEXT;
  if ((in.mask & LVIF_IMAGE) && in.iImage != item.image) changed |= LVIF_IMAGE;
  if ((in.mask & LVIF_PARAM) && in.lParam != item.param) changed |= LVIF_PARAM;
  const uint64_t id = item.id;
  if (changed) {
    if (Notify(LVN_ITEMCHANGING, index, 0, changed)) return false;
    const int now = IndexOf(id);
    if (now < 0) return false;
    Item& target = items_[static_cast<size_t>(now)];
    if (changed & LVIF_TEXT) {
      target.cells[0] = Cell{text, text_callback};
      widest_label_ = -1;
    }
    if (changed & LVIF_IMAGE) target.image = in.iImage;
    if (changed & LVIF_PARAM) target.param = in.lParam;
    InvalidateItem(now);
    Notify(LVN_ITEMCHANGED, now, 0, changed);
  }
  // Looked up again after LVN_ITEMCHANGED. The indent and state below are handled even when text,
  // image and data stayed the same.
  int now = IndexOf(id);
  if (now < 0) return false;
  if (in.mask & LVIF_INDENT) {
    items_[static_cast<size_t>(now)].indent = std::max(in.iIndent, 0);
    InvalidateItem(now);
  }
  // The state has its own question and notice in ChangeState. If it is refused the result is
  // false, although changes made above stay.
  if (in.mask & LVIF_STATE) return ChangeState(now, in.state, in.stateMask);
  return true;
}

// Returns the stored text or, for a callback cell, asks the owner. Asking sends a notification, so
// callers must treat their item references and indices as possibly outdated afterwards.
std::string ListView::Text(int index, int sub) {
  if (!valid(index) || sub < 0) return {};
  const Item& item = items_[static_cast<size_t>(index)];
  if (static_cast<size_t>(sub) >= item.cells.size()) return {};
  const Cell& cell = item.cells[static_cast<size_t>(sub)];
  if (!cell.callback) return cell.text;
  // One byte longer than the size told to the owner and zero-filled, so a full buffer still ends
  // in a null.
  char buffer[kDispTextMax + 1] = {};
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  info.item.iSubItem = sub;
  info.item.pszText = buffer;
  info.item.cchTextMax = kDispTextMax;
  info.item.lParam = item.param;
  // Taken before the call, since `item` and `cell` may no longer refer to anything valid after it.
  const uint64_t id = item.id;
  SendNotify(hwnd_, info.hdr, LVN_GETDISPINFOA);
  // The owner fills the buffer or points at its own text.
  std::string text;
  if (info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACKA) {
    const char* p = info.item.pszText;
    // The length is bounded in the local buffer; text at the owner's own address must end in a
    // null.
    text.assign(p, p == buffer ? strnlen(buffer, kDispTextMax) : std::strlen(p));
  }
  const int now = IndexOf(id);
  // With LVIF_DI_SETITEM the answer is stored and the cell stops being a callback, so the owner is
  // not asked for it again.
  if ((info.item.mask & LVIF_DI_SETITEM) && now >= 0 && items_[static_cast<size_t>(now)].cells.size() > static_cast<size_t>(sub)) {
    items_[static_cast<size_t>(now)].cells[static_cast<size_t>(sub)] = Cell{text, false};
    if (sub == 0) widest_label_ = -1;
  }
  return text;
}

int ListView::Image(int index) {
  if (!valid(index)) return -1;
  const Item& item = items_[static_cast<size_t>(index)];
  if (item.image != I_IMAGECALLBACK) return item.image;
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_IMAGE;
  info.item.iItem = index;
  info.item.iImage = I_IMAGECALLBACK;
  info.item.lParam = item.param;
  const uint64_t id = item.id;
  SendNotify(hwnd_, info.hdr, LVN_GETDISPINFOA);
  const int now = IndexOf(id);
  if ((info.item.mask & LVIF_DI_SETITEM) && now >= 0) items_[static_cast<size_t>(now)].image = info.item.iImage;
  // An owner that leaves the field alone makes this return I_IMAGECALLBACK.
  return info.item.iImage;
}

bool ListView::GetItem(LVITEMA& out) {
  if (!valid(out.iItem) || out.iSubItem < 0) return false;
  const int index = out.iItem;
  if (out.mask & LVIF_TEXT) {
    if (out.pszText && out.cchTextMax > 0) lstrcpynA(out.pszText, Text(index, out.iSubItem).c_str(), out.cchTextMax);
    // Text may have called the owner, who may have shortened the list.
    if (!valid(index)) return false;
  }
  const Item& item = items_[static_cast<size_t>(index)];
  if (out.iSubItem > 0) return true;
  if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
  if (out.mask & LVIF_PARAM) out.lParam = item.param;
  if (out.mask & LVIF_INDENT) out.iIndent = item.indent;
  // Comes last because Image may call the owner, after which `item` must not be used.
  if (out.mask & LVIF_IMAGE) out.iImage = Image(index);
  return true;
}

// Searches from the item after `start`, so -1 begins at the first. With LVFI_PARAM the text flags
// are ignored. Returns -1 for no match and also for a search without a usable criterion.
int ListView::Find(int start, const LVFINDINFOA& info) {
  if (start < -1 || (!(info.flags & LVFI_PARAM) && !(info.flags & (LVFI_STRING | LVFI_PARTIAL)))) return -1;
  if ((info.flags & (LVFI_STRING | LVFI_PARTIAL)) && !(info.flags & LVFI_PARAM) && !info.psz) return -1;
  const int n = count();
  auto matches = [&](int i) {
    if (info.flags & LVFI_PARAM) return items_[static_cast<size_t>(i)].param == info.lParam;
    const std::string text = Text(i, 0);
    return (info.flags & LVFI_PARTIAL) ? PrefixNoCase(text, info.psz) : EqualNoCase(text, info.psz);
  };
  // `n` is the count at the start, while count() is checked each time because fetching a callback
  // text may let the owner delete items.
  for (int i = start + 1; i < n; ++i)
    if (i < count() && matches(i)) return i;
  // Ends with the starting item itself: five items and a start of 2 are searched as 3, 4, 0, 1, 2.
  if (info.flags & LVFI_WRAP)
    for (int i = 0; i <= std::min(start, n - 1); ++i)
      if (i < count() && matches(i)) return i;
  return -1;
}

int ListView::Focused() const {
  for (int i = 0; i < count(); ++i)
    if (items_[static_cast<size_t>(i)].state & LVIS_FOCUSED) return i;
  return -1;
}

int ListView::SelectedCount() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.state & LVIS_SELECTED; }));
}

// Returns the next item that has all the wanted state bits; with none wanted, any item matches. A
// direction walks from neighbour to neighbour and needs a valid start, while without one the
// search goes by index and may start at -1.
int ListView::NextItem(int start, UINT flags) {
  const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  const UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
  auto has = [&](int i) { return (items_[static_cast<size_t>(i)].state & wanted) == wanted; };
  if (direction) {
    if (!valid(start)) return -1;
    for (int i = Neighbour(start, direction); i >= 0; i = Neighbour(i, direction))
      if (has(i)) return i;
    return -1;
  }
  for (int i = std::max(start + 1, 0); i < count(); ++i)
    if (has(i)) return i;
  return -1;
}

bool ListView::Sort(PFNLVCOMPARE compare, LPARAM data) {
  if (!compare) return false;
  // Sorts a copy, so items_ stays whole while the caller's compare function runs. States and ids
  // travel with the items, which keeps the focus and the selection mark on the same ones.
  std::vector<Item> sorted = items_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Item& a, const Item& b) { return compare(a.param, b.param, data) < 0; });
  items_ = std::move(sorted);
  if (icon_view()) Arrange();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

void ListView::SetFocusItem(int index) {
  if (!valid(index)) return;
  // The result is not checked, so the item is scrolled into view even if the owner refuses the
  // focus.
  ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
  EnsureVisible(index, false);
}

// An invalid index clears the whole selection. The kept item is left out of the clearing, so if it
// is already selected no notification goes out for it.
void ListView::SelectOnly(int index) {
  const uint64_t keep = valid(index) ? items_[static_cast<size_t>(index)].id : 0;
  std::vector<uint64_t> selected;
  for (const Item& item : items_)
    if ((item.state & LVIS_SELECTED) && item.id != keep) selected.push_back(item.id);
  for (uint64_t id : selected) ChangeState(IndexOf(id), 0, LVIS_SELECTED);
  if (keep) ChangeState(IndexOf(keep), LVIS_SELECTED, LVIS_SELECTED);
}

void ListView::SelectRange(int from, int to, bool keep_others) {
  if (from > to) std::swap(from, to);
  // Decided in full before anyone is notified. With items 1 and 3 selected, a range from 4 to 2
  // without keep_others clears 1, sets 2 and 4, and leaves 3 untouched.
  std::vector<std::pair<uint64_t, bool>> changes;
  for (int i = 0; i < count(); ++i) {
    const Item& item = items_[static_cast<size_t>(i)];
    const bool in = i >= from && i <= to;
    if (in && !(item.state & LVIS_SELECTED)) changes.emplace_back(item.id, true);
    if (!in && !keep_others && (item.state & LVIS_SELECTED)) changes.emplace_back(item.id, false);
  }
  for (const auto& [id, on] : changes) ChangeState(IndexOf(id), on ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Applies a move with its modifiers. Shift extends the selection from mark_, which stays put so
// that the next extension starts at the same item; Ctrl alone moves only the focus; a plain move
// selects one item and marks it. In a single-selection list Shift makes no difference.
void ListView::MoveFocus(int index, bool shift, bool ctrl) {
  if (!valid(index)) return;
  const uint64_t id = items_[static_cast<size_t>(index)].id;
  const bool single = style_ & LVS_SINGLESEL;
  if (shift && !single) {
    const int anchor = mark_ ? IndexOf(mark_) : -1;
    SelectRange(anchor >= 0 ? anchor : index, index, ctrl);
  } else if (!ctrl) {
    SelectOnly(index);
    mark_ = id;
  }
  SetFocusItem(IndexOf(id));
}

std::optional<LRESULT> ListView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case LVM_GETITEMCOUNT:
      return count();
    case LVM_SETITEMCOUNT:
      // Only reserves room; no items are created and the count stays the same.
      items_.reserve(static_cast<size_t>(std::max(index, 0)));
      return TRUE;
    case LVM_INSERTITEMA: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lParam);
      return in ? Insert(*in) : -1;
    }
    case LVM_SETITEMA: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lParam);
      return in && SetItem(*in);
    }
    case LVM_GETITEMA: {
      auto* out = reinterpret_cast<LVITEMA*>(lParam);
      return out && GetItem(*out);
    }
    case LVM_SETITEMTEXTA: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lParam);
      if (!in) return FALSE;
      // The message names the item in wParam and changes only text, so the index and mask in the
      // caller's structure are replaced in a copy.
      LVITEMA change = *in;
      change.mask = LVIF_TEXT;
      change.iItem = index;
      return SetItem(change);
    }
    case LVM_GETITEMTEXTA: {
      auto* out = reinterpret_cast<LVITEMA*>(lParam);
      if (!out || !out->pszText || out->cchTextMax <= 0 || !valid(index)) return 0;
      lstrcpynA(out->pszText, Text(index, out->iSubItem).c_str(), out->cchTextMax);
      // The length of what was copied, which is shorter than the item's text when the buffer was
      // too small.
      return lstrlenA(out->pszText);
    }
    case LVM_DELETEITEM:
      return Delete(index);
    case LVM_DELETEALLITEMS:
      return DeleteAll();
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lParam);
      if (!in) return FALSE;
      // An index of -1 addresses all items.
      return index == -1 ? SetStateAll(in->state, in->stateMask) : ChangeState(index, in->state, in->stateMask);
    }
    case LVM_GETITEMSTATE:
      return valid(index) ? static_cast<LRESULT>(items_[static_cast<size_t>(index)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETSELECTEDCOUNT:
      return SelectedCount();
    case LVM_GETNEXTITEM:
      return NextItem(index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_FINDITEMA: {
      const auto* info = reinterpret_cast<const LVFINDINFOA*>(lParam);
      return info ? Find(index, *info) : -1;
    }
    case LVM_SORTITEMS:
      return Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_GETCALLBACKMASK:
      return callback_mask_;
    case LVM_SETCALLBACKMASK:
      callback_mask_ = static_cast<UINT>(wParam);
      return TRUE;
    case LVM_GETSELECTIONMARK:
      return mark_ ? IndexOf(mark_) : -1;
    case LVM_SETSELECTIONMARK: {
      const int old = mark_ ? IndexOf(mark_) : -1;
      const int at = static_cast<int>(lParam);
      // Kept as an id, so the mark follows its item when the list is sorted. An index out of range
      // clears it.
      mark_ = valid(at) ? items_[static_cast<size_t>(at)].id : 0;
      return old;
    }
  }
  return std::nullopt;
}

}  // namespace platform::user::common
