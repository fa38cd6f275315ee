// List box painting and input, and its window classes.
#include "control_common.h"
#include "list_box.h"
#include "user/system_classes.h"
#include "window_scroll_bars.h"

#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace platform::user::controls {

namespace {

// Letters typed within this time search on from what was typed before.
constexpr DWORD kTypeAheadMs = 1000;
// Default tab stops: every 32 dialog units.
constexpr int kDefaultTabDialogUnits = 32;

}  // namespace

// Text without tabs, or without LBS_USETABSTOPS, is drawn in one call. Otherwise each piece
// between tabs is drawn and measured in turn to find where the next one starts. DT_NOPREFIX keeps
// an ampersand visible as typed.
void ListBox::DrawLabel(HDC hdc, const std::string& text, RECT rect) const {
  if (!(style_ & LBS_USETABSTOPS) || text.find('\t') == std::string::npos) {
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  // Each tab moves the text to the next stop after the pen.
  const int start = rect.left;
  // Four horizontal dialog units make one average character width, so a width of 6 gives a stop
  // every 48 pixels.
  const int every = MulDiv(kDefaultTabDialogUnits, char_width_, 4);
  size_t from = 0;
  int x = start;
  while (true) {
    const size_t tab = text.find('\t', from);
    const std::string segment = text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    RECT r{x, rect.top, rect.right, rect.bottom};
    DrawTextA(hdc, segment.c_str(), static_cast<int>(segment.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (tab == std::string::npos) break;
    SIZE size{};
    GetTextExtentPoint32A(hdc, segment.c_str(), static_cast<int>(segment.size()), &size);
    const int pen = x + size.cx - start;
    int next = -1;
    // Several stops are searched in order for the first one past the pen, so tabs_ has to be
    // ascending. A single stop is instead an interval that repeats.
    if (tabs_.size() > 1) {
      for (int stop : tabs_)
        if (stop > pen) {
          next = stop;
          break;
        }
    }
    if (next < 0) {
      const int step = tabs_.size() == 1 ? std::max(tabs_[0], 1) : std::max(every, 1);
      // Moves strictly past the pen, even when it already sits on a stop: with a step of 48, a pen
      // at 60 or at 48 goes to 96.
      next = (pen / step + 1) * step;
    }
    x = start + next;
    from = tab + 1;
  }
}

// Accepts an index with no item: an owner-drawn list then reports the index as it is with data 0,
// and a plain one draws no text, only the highlight or focus the state asks for.
void ListBox::DrawItem(HDC hdc, int index, RECT rect, UINT state, bool combo_edit) const {
  const Item* item = index >= 0 && index < count() ? &items_[static_cast<size_t>(index)] : nullptr;
  if (owner_draw()) {
    DRAWITEMSTRUCT d{ctl_type(), ctl_id(), static_cast<UINT>(index), ODA_DRAWENTIRE,
                     state | (combo_edit ? ODS_COMBOBOXEDIT : 0U), item_window(), hdc, rect, item ? item->data : 0};
    if (HWND o = owner()) SendMessageA(o, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool disabled = (state & ODS_DISABLED) != 0;
  // Only a selected item fills its background. Otherwise the caller must have painted it, as Paint
  // does for the whole client.
  if (selected) FillRect(hdc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (item) {
    // Disabled wins over selected for the text color. An ordinary item keeps the color already in
    // the DC, so a color chosen in answer to WM_CTLCOLORLISTBOX carries through.
    const COLORREF old_color =
        SetTextColor(hdc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                                   : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(hdc));
    const int old_mode = SetBkMode(hdc, TRANSPARENT);
    RECT text = rect;
    text.left += 2;
    DrawLabel(hdc, item->text, text);
    SetBkMode(hdc, old_mode);
    SetTextColor(hdc, old_color);
  }
  if (state & ODS_FOCUS) DrawFocusRect(hdc, &rect);
}

void ListBox::Paint(HDC hdc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  SelectGuard font(hdc, ControlFont(font_));
  // Has to come before the items, since DrawItem takes its normal text color from the DC.
  const HBRUSH background = ControlBrush(hwnd_, hdc, WM_CTLCOLORLISTBOX);
  FillRect(hdc, &client, background);
  const bool enabled = IsWindowEnabled(combo_ ? combo_ : hwnd_);
  for (int i = top_; i < count(); ++i) {
    const RECT r = ItemRect(i);
    // Items run downward, or column by column to the right, so the first one wholly outside ends
    // the loop. One that is partly visible is still drawn.
    if (r.top >= client.bottom || r.left >= client.right) break;
    UINT state = 0;
    // Multiple-selection lists read each item's own flag; a single-selection list goes by cursel_
    // alone.
    if (multi() ? items_[static_cast<size_t>(i)].selected : i == cursel_) state |= ODS_SELECTED;
    if (focused_ && i == (multi() ? caret_ : cursel_)) state |= ODS_FOCUS;
    if (!enabled) state |= ODS_DISABLED;
    DrawItem(hdc, i, r, state, false);
  }
  // An empty list with the focus still shows where the caret is.
  if (focused_ && items_.empty() && !owner_draw()) {
    const RECT r{0, 0, client.right, item_height_};
    DrawFocusRect(hdc, &r);
  }
}

// Moves the caret and applies the selection rule for the held keys. In an extended list, Shift
// selects from anchor_ and leaves the anchor in place, Ctrl alone moves only the caret, and no key
// selects one item and re-anchors. A list with just LBS_MULTIPLESEL changes no selection here. The
// empty check must precede the clamp, whose upper bound would otherwise be -1.
void ListBox::MoveCaret(int index, bool shift, bool ctrl, bool by_user) {
  if (items_.empty()) return;
  index = std::clamp(index, 0, count() - 1);
  bool changed = false;
  if (!multi()) {
    changed = SelectOnly(index);
  } else if (extended() && shift) {
    changed = SelectRange(anchor_, index, !ctrl);
  } else if (extended() && !ctrl) {
    changed = SelectOnly(index);
    anchor_ = index;
  }
  caret_ = index;
  EnsureVisible(index);
  Invalidate();
  // Sent last, so an owner that queries the list from its handler finds the caret and scroll
  // position settled.
  if (changed && by_user) Notify(LBN_SELCHANGE);
}

// A click below the last item does nothing. With LBS_MULTIPLESEL each click toggles, whatever keys
// are held. Shift leaves anchor_ where it was, so with the anchor at 2, clicking 5 and then 3
// selects 2 to 5 and then 2 to 3.
void ListBox::Press(POINT p, WPARAM keys) {
  const int index = ItemAt(p);
  if (index < 0) return;
  bool changed = false;
  if (style_ & LBS_MULTIPLESEL) {
    changed = SetSel(index, !items_[static_cast<size_t>(index)].selected);
    caret_ = anchor_ = index;
  } else if (extended() && (keys & MK_SHIFT)) {
    changed = SelectRange(anchor_, index, !(keys & MK_CONTROL));
    caret_ = index;
  } else if (extended() && (keys & MK_CONTROL)) {
    changed = SetSel(index, !items_[static_cast<size_t>(index)].selected);
    caret_ = anchor_ = index;
  } else {
    changed = SelectOnly(index);
    anchor_ = index;
  }
  EnsureVisible(index);
  Invalidate();
  if (changed) Notify(LBN_SELCHANGE);
}

void ListBox::Drag(POINT p) {
  RECT client;
  GetClientRect(hwnd_, &client);
  // Clamped into the client so that a drag drifting off sideways still follows the row beside it.
  int index = ItemAt(POINT{std::clamp<int>(p.x, 0, std::max<int>(client.right - 1, 0)),
                           std::clamp<int>(p.y, 0, std::max<int>(client.bottom - 1, 0))});
  // Beyond the top or bottom edge, the target is the next item out of view, and EnsureVisible
  // scrolls to it. Each mouse move therefore advances the list a little, until the first or last
  // item.
  if (p.y < 0) index = top_ - 1;
  if (p.y >= client.bottom) index = std::min(top_ + Visible(), count() - 1);
  if (index < 0 || index >= count() || (style_ & LBS_MULTIPLESEL)) return;
  const bool changed = extended() ? SelectRange(anchor_, index, true) : SelectOnly(index);
  caret_ = index;
  EnsureVisible(index);
  if (changed) Notify(LBN_SELCHANGE);
}

void ListBox::KeyDown(WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // A single-selection list moves from its selected item, and from caret_ only when nothing is
  // selected.
  const int caret = multi() ? caret_ : (cursel_ >= 0 ? cursel_ : caret_);
  if (OwnerTakesKey(WM_VKEYTOITEM, vk, caret)) return;
  const int page = std::max(Visible() - 1, 1);
  // Left and Right step a column in a multi-column list, else an item.
  const int across = multicolumn() ? PerColumn() : 1;
  int target = -1;
  switch (vk) {
    case VK_LEFT: target = caret - across; break;
    case VK_RIGHT: target = caret + across; break;
    case VK_UP: target = caret - 1; break;
    // With nothing selected, Down picks the first item in view rather than stepping from the
    // caret.
    case VK_DOWN: target = (!multi() && cursel_ < 0) ? top_ : caret + 1; break;
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count() - 1; break;
    case VK_SPACE:
      // Space toggles the caret's item, and in an extended list only together with Ctrl. This is
      // how items reached by Ctrl and the arrows get selected. It returns without calling
      // MoveCaret, which could replace the selection.
      if ((style_ & LBS_MULTIPLESEL) || (extended() && ctrl)) {
        if (caret_ < count() && SetSel(caret_, !items_[static_cast<size_t>(caret_)].selected)) Notify(LBN_SELCHANGE);
        anchor_ = caret_;
      }
      return;
    default: return;
  }
  MoveCaret(std::max(target, 0), shift, ctrl, true);
}

bool ListBox::OwnerTakesKey(UINT message, WPARAM key, int caret) {
  if (!(style_ & LBS_WANTKEYBOARDINPUT)) return false;
  const HWND o = owner();
  // The low word holds the key and the high word the caret: key 0x41 at caret 3 is sent as
  // 0x00030041. Without an owner the answer is -1, which lets the list handle the key itself.
  const LRESULT answer =
      o ? SendMessageA(o, message, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(key, caret))),
                       static_cast<LPARAM>(hwnd_))
        : -1;
  if (answer >= 0) MoveCaret(static_cast<int>(answer), false, false, true);
  return answer >= 0 || answer == -2;
}

void ListBox::Char(WPARAM ch) {
  const int caret = multi() ? caret_ : cursel_;
  if (OwnerTakesKey(WM_CHARTOITEM, ch, caret)) return;
  if (!has_strings() || ch < 0x20 || items_.empty()) return;
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays correct when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
  // 512 ms, so the prefix is kept.
  if (now - typed_at_ > kTypeAheadMs) typed_.clear();
  typed_at_ = now;
  typed_.push_back(static_cast<char>(ch));
  // A fresh letter looks past the caret; a longer prefix may stay on it.
  const int start = typed_.size() == 1 ? caret : caret - 1;
  const LRESULT found = Find(start, typed_.c_str(), false);
  if (found != LB_ERR) MoveCaret(static_cast<int>(found), false, false, true);
}

LRESULT ListBox::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (platform::user::WindowScrollBarMouse(hwnd_, message, wParam, lParam)) return 0;
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(hwnd_, wParam);
      Paint(paint.get());
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint fills the whole client itself, so erasing first would only add flicker.
      return 1;
    case WM_CREATE:
      // The height is settled first, because the scroll bar's page size depends on it.
      FitWholeItems();
      UpdateScrollBar();
      return 0;
    case WM_SIZE:
      FitWholeItems();
      // A taller window lowers MaxTop, so the old top is clamped again. The scroll bar needs its
      // own call because SetTop skips it when the top doesn't change, though the page size may
      // have.
      SetTop(top_);
      UpdateScrollBar();
      return 0;
    case WM_SETFONT:
      font_ = static_cast<HFONT>(wParam);
      MeasureFont();
      UpdateScrollBar();
      if (LOWORD(lParam)) Invalidate();
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(font_);
    case WM_SETREDRAW:
      redraw_off_ = wParam == 0;
      // However many changes were held back, they end in one scroll bar update and one repaint.
      if (!redraw_off_ && held_) {
        held_ = false;
        UpdateScrollBar();
        Invalidate();
      }
      break;
    case WM_SETFOCUS:
      focused_ = true;
      Invalidate();
      Notify(LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      Invalidate();
      Notify(LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      Invalidate();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
        PressWindowScrollBar(hwnd_, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Each wheel notch is three items, and turning away from the user gives a positive delta:
      // one notch takes a single-column list from top 10 to 7.
      SetTop(top_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_LBUTTONDOWN: {
      // A combo box's list leaves the focus where it is, and below it takes no capture of its own
      // either.
      if (!combo_ && GetFocus() != hwnd_) SetFocus(hwnd_);
      if (!IsWindow(hwnd_)) return 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (combo_) {
        RECT client;
        GetClientRect(hwnd_, &client);
        if (!PtInRect(&client, p)) {
          Notify(LBN_SELCANCEL);
          return 0;
        }
      }
      dragging_ = true;
      if (!combo_) SetCapture(hwnd_);
      Press(p, wParam);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) Drag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEACTIVATE:
      // A dropped-down list never takes the activation from the dialog.
      if (combo_) return MA_NOACTIVATE;
      break;
    case WM_LBUTTONUP:
      if (dragging_) {
        // Cleared before the capture is released, since ReleaseCapture sends WM_CAPTURECHANGED
        // straight back to this window.
        dragging_ = false;
        if (!combo_ && GetCapture() == hwnd_) ReleaseCapture();
        if (combo_) Notify(kListPicked);
      }
      return 0;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      // Someone else took the mouse: the combo closes its list.
      if (combo_) Notify(LBN_SELCANCEL);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The second press of a double-click arrives here instead of as WM_LBUTTONDOWN, so dragging_
      // stays false and the button-up reports no pick. A combo's list therefore reports it from
      // here.
      if (ItemAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) >= 0) {
        Notify(LBN_DBLCLK);
        if (combo_ && IsWindow(hwnd_)) Notify(kListPicked);
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_CHAR:
      Char(wParam);
      return 0;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

namespace {

// One map per thread is enough without a lock, because a window's messages are handled on the
// thread that created it.
std::unordered_map<HWND, std::unique_ptr<ListBox>>& Lists() {
  thread_local std::unordered_map<HWND, std::unique_ptr<ListBox>> lists;
  return lists;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& lists = Lists();
  // The object exists from WM_NCCREATE to WM_NCDESTROY; messages outside that span get default
  // handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const DWORD style = static_cast<DWORD>(create->style);
    // The creation parameter is read as the combo's handle only when LBS_COMBOBOX is set.
    const HWND combo = (style & LBS_COMBOBOX) && create->lpCreateParams
                           ? static_cast<HWND>(reinterpret_cast<UINT_PTR>(create->lpCreateParams))
                           : 0;
    lists[hwnd] = std::make_unique<ListBox>(hwnd, style, combo);
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  auto it = lists.find(hwnd);
  if (it == lists.end() || !it->second) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Taken out of the map before the owner hears of the items, so a call that comes back
    // meanwhile finds no list box for this window. The object itself lives until this block
    // returns.
    std::unique_ptr<ListBox> list = std::move(it->second);
    lists.erase(it);
    list->ReleaseItems();
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // The map holds pointers, so this reference survives other lists being added while a message is
  // handled.
  ListBox& list = *it->second;
  if (std::optional<LRESULT> answer = list.Handle(message, wParam, lParam)) return *answer;
  return list.WindowMessage(message, wParam, lParam);
}

const SystemClassRegistrar list_box_class(ControlClass(WC_LISTBOXA, CS_DBLCLKS | CS_PARENTDC, ListBoxProc));
// A combo box's drop-down list: a list box that reports to its combo.
const SystemClassRegistrar combo_list_class(ControlClass("ComboLBox", CS_DBLCLKS | CS_PARENTDC | CS_SAVEBITS,
                                                         ListBoxProc));

}  // namespace

// The list box of a window of either class, for the combo box.
ListBox* ListBoxOf(HWND hwnd) {
  // Gives null for a window that isn't a list box or belongs to another thread. The map keeps
  // ownership, and the pointer is dead once the window has been destroyed.
  auto it = Lists().find(hwnd);
  return it == Lists().end() ? nullptr : it->second.get();
}

}  // namespace platform::user::controls
