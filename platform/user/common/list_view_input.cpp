// List view input (mouse selection, drags, keyboard navigation, type-ahead),
// the view messages, the window procedure and the "SysListView32" class.
#include "list_view.h"
#include "user/controls/window_scroll_bars.h"
#include "user/system_classes.h"

#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace platform::user::common {

namespace {

// Letters typed within this time search on from what was typed before.
constexpr DWORD kTypeAheadMs = 1000;
constexpr int kWheelLines = 3;

using Views = std::unordered_map<HWND, std::shared_ptr<ListView>>;

// One map per thread, matching window ownership: a window's messages run on the thread that
// created it, so no lock is needed.
Views& AllViews() {
  thread_local Views views;
  return views;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// GetKeyState sets the high bit of its short result while a key is down, hence the tests for a
// negative value.
UINT KeyFlags() {
  UINT flags = 0;
  if (GetKeyState(VK_CONTROL) < 0) flags |= LVKF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) flags |= LVKF_SHIFT;
  if (GetKeyState(VK_MENU) < 0) flags |= LVKF_ALT;
  return flags;
}

}  // namespace

// Null for a window that is not a list view of the calling thread, or whose WM_NCDESTROY has
// already been handled.
ListView* ListViewOf(HWND hwnd) {
  const auto it = AllViews().find(hwnd);
  return it == AllViews().end() ? nullptr : it->second.get();
}

// Returns -1 when nothing lies that way. Report and list views work from the index alone, while
// icon views compare stored positions, since items there can be placed freely.
int ListView::Neighbour(int from, UINT direction) {
  if (!valid(from)) return -1;
  const int n = count();
  if (report()) {
    if (direction & LVNI_ABOVE) return from > 0 ? from - 1 : -1;
    if (direction & LVNI_BELOW) return from + 1 < n ? from + 1 : -1;
    return -1;
  }
  if (view() == LVS_LIST) {
    const int rows = RowsPerColumn();
    // Items fill a column from top to bottom before the next begins. With 5 rows, item 5 heads the
    // second column (5 % 5 is 0), so nothing is above it, and item 4 ends the first, so nothing is
    // below it.
    if (direction & LVNI_ABOVE) return from % rows ? from - 1 : -1;
    if (direction & LVNI_BELOW) return (from + 1) % rows && from + 1 < n ? from + 1 : -1;
    if (direction & LVNI_TOLEFT) return from >= rows ? from - rows : -1;
    if (direction & LVNI_TORIGHT) return from + rows < n ? from + rows : -1;
    return -1;
  }
  // Icon views: the nearest item in that direction within the same row or
  // column of cells.
  const SIZE cell = CellSize();
  const POINT at = items_[static_cast<size_t>(from)].position;
  int best = -1;
  long best_distance = 0;
  for (int i = 0; i < n; ++i) {
    if (i == from) continue;
    const POINT p = items_[static_cast<size_t>(i)].position;
    const long dx = p.x - at.x, dy = p.y - at.y;
    long distance = -1;
    // A candidate must be less than one cell off to the side, and its distance counts only along
    // the direction. With cells 75 wide, an item 80 to the right is never "above", however near it
    // is.
    if ((direction & LVNI_ABOVE) && dy < 0 && std::labs(dx) < cell.cx) distance = -dy;
    if ((direction & LVNI_BELOW) && dy > 0 && std::labs(dx) < cell.cx) distance = dy;
    if ((direction & LVNI_TOLEFT) && dx < 0 && std::labs(dy) < cell.cy) distance = -dx;
    if ((direction & LVNI_TORIGHT) && dx > 0 && std::labs(dy) < cell.cy) distance = dx;
    // The strict comparison lets the lower index win when two items are equally far away.
    if (distance >= 0 && (best < 0 || distance < best_distance)) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

void ListView::ButtonDown(POINT p, WPARAM keys, bool right) {
  EndLabelEdit(true);
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  // Ending the edit and moving the focus both notify the parent, which may destroy this window in
  // response.
  if (!IsWindow(hwnd_)) return;
  UINT flags = 0;
  int sub = 0;
  const int index = ItemAt(p, &flags, &sub);
  const bool ctrl = keys & MK_CONTROL, shift = keys & MK_SHIFT;
  const bool single = style_ & LVS_SINGLESEL;
  if (right) {
    if (index >= 0) {
      // A right press on an unselected item selects it alone. On a selected item only the focus
      // moves, so a context menu can act on the whole selection.
      if (!(items_[static_cast<size_t>(index)].state & LVIS_SELECTED)) MoveFocus(index, false, false);
      else SetFocusItem(index);
    } else if (!ctrl && !shift) {
      SelectOnly(-1);
    }
    if (!IsWindow(hwnd_)) return;
    // With no item there is nothing to drag, so the click is reported on the press instead of
    // waiting for the release.
    if (index < 0) {
      RightClick(p);
      return;
    }
    pressed_ = right_pressed_ = true;
    defer_select_ = false;
    pressed_item_ = index;
    press_at_ = p;
    // Capture keeps moves and the release coming here even when the pointer leaves the window.
    SetCapture(hwnd_);
    return;
  }
  pressed_ = true;
  right_pressed_ = false;
  defer_select_ = false;
  pressed_item_ = index;
  press_at_ = p;
  SetCapture(hwnd_);
  if (index < 0) {
    if (!ctrl && !shift) SelectOnly(-1);
    return;
  }
  const Item& item = items_[static_cast<size_t>(index)];
  if (flags == LVHT_ONITEMSTATEICON && (ex_style_ & LVS_EX_CHECKBOXES)) {
    // The state image index sits in bits 12 to 15, where 1 is unchecked and 2 is checked. State
    // 0x2000 gives 2 and turns into 1; any other index turns into 2.
    const UINT checked = ((item.state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1U : 2U;
    ChangeState(index, INDEXTOSTATEIMAGEMASK(checked), LVIS_STATEIMAGEMASK);
    return;
  }
  if (ctrl && !single) {
    // The id is taken before ChangeState, because the parent is told of the change and may reorder
    // or delete items, after which neither the reference nor the index can be relied on.
    const uint64_t id = item.id;
    ChangeState(index, (item.state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    mark_ = id;
    SetFocusItem(IndexOf(id));
  } else if (shift && !single) {
    MoveFocus(index, true, false);
  } else if ((item.state & LVIS_SELECTED) && SelectedCount() > 1) {
    // The other selected items stay for a drag; a plain click drops them on release.
    defer_select_ = true;
    mark_ = item.id;
    SetFocusItem(index);
  } else {
    MoveFocus(index, false, false);
  }
}

// Turns a press into a drag once the pointer has moved beyond the system drag distance on either
// axis. With a distance of 4, a move of 4 pixels is still a click and 5 starts the drag. The
// notification carries the point of the press, not the current one.
void ListView::MouseMove(POINT p) {
  if (!pressed_ || pressed_item_ < 0) return;
  if (std::abs(p.x - press_at_.x) <= GetSystemMetrics(SM_CXDRAG) && std::abs(p.y - press_at_.y) <= GetSystemMetrics(SM_CYDRAG))
    return;
  // Cleared before the parent hears of the drag, so the release that ends it is not also reported
  // as a click. right_pressed_ is left alone because it still picks the notification below.
  pressed_ = false;
  defer_select_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (valid(pressed_item_))
    Notify(right_pressed_ ? LVN_BEGINRDRAG : LVN_BEGINDRAG, pressed_item_, 0, 0, 0, 0, press_at_);
}

void ListView::RightClick(POINT p) {
  UINT flags = 0;
  int sub = 0;
  const int index = ItemAt(p, &flags, &sub);
  if (!NotifyActivate(NM_RCLICK, index, sub, p, KeyFlags()) && IsWindow(hwnd_)) {
    POINT screen = p;
    ClientToScreen(hwnd_, &screen);
    // WM_CONTEXTMENU carries screen coordinates. WindowMessage has no case for it, so it reaches
    // DefWindowProcA, which passes it on to the parent.
    SendMessageA(hwnd_, WM_CONTEXTMENU, static_cast<WPARAM>(hwnd_), MAKELONG(screen.x, screen.y));
  }
}

void ListView::ButtonUp(POINT p, WPARAM) {
  // Right presses end in the WM_RBUTTONUP case. A left release without a pending press, as after a
  // drag or lost capture, does nothing.
  if (!pressed_ || right_pressed_) return;
  pressed_ = false;
  // Saved before the reset, since releasing the capture sends WM_CAPTURECHANGED, whose handler
  // clears these flags as well.
  const bool deferred = defer_select_;
  defer_select_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (deferred && valid(pressed_item_)) SelectOnly(pressed_item_);
  if (!IsWindow(hwnd_)) return;
  UINT flags = 0;
  int sub = 0;
  // The click is reported for whatever lies under the release point, which may differ from the
  // pressed item. Empty space is reported too, with index -1.
  const int index = ItemAt(p, &flags, &sub);
  NotifyActivate(NM_CLICK, index, sub, p, KeyFlags());
  if (index >= 0 && (ex_style_ & LVS_EX_ONECLICKACTIVATE) && IsWindow(hwnd_))
    NotifyActivate(LVN_ITEMACTIVATE, index, sub, p, KeyFlags());
}

// The second press of a double click arrives here instead of in ButtonDown, so pressed_ stays
// false and its release sends no second NM_CLICK. Selection was already settled by the first
// press.
void ListView::DoubleClick(POINT p, WPARAM) {
  UINT flags = 0;
  int sub = 0;
  const int index = ItemAt(p, &flags, &sub);
  NotifyActivate(NM_DBLCLK, index, sub, p, KeyFlags());
  if (index >= 0 && IsWindow(hwnd_)) NotifyActivate(LVN_ITEMACTIVATE, index, sub, p, KeyFlags());
}

void ListView::KeyDown(WPARAM vk) {
  NMLVKEYDOWN note{};
  note.wVKey = static_cast<WORD>(vk);
  // The parent hears of the key first and its answer is not used. It may change items or destroy
  // the window, so the focus and count are read only afterwards.
  SendNotify(hwnd_, note.hdr, LVN_KEYDOWN);
  if (!IsWindow(hwnd_) || items_.empty()) return;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  const int focus = Focused();
  const int n = count();
  int target = -1;
  // Takes up to `times` steps and stops at the last item reachable. Asked for 3 steps with only 2
  // possible, it returns the second.
  auto step = [&](UINT direction, int times) {
    int at = focus;
    for (int k = 0; k < times; ++k) {
      const int next = Neighbour(at, direction);
      if (next < 0) break;
      at = next;
    }
    return at;
  };
  // One row less than a full page, so a row of the old page stays in view: 10 visible rows move
  // the focus by 9. It never drops below 1, so the key still moves in a tiny window.
  const int page = std::max(CountPerPage() - 1, 1);
  switch (vk) {
    case VK_SPACE:
      if (focus < 0) return;
      // Ctrl+Space toggles the focused item and leaves the others as they are; otherwise the key
      // selects through MoveFocus.
      if (ctrl) ChangeState(focus, (items_[static_cast<size_t>(focus)].state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      else MoveFocus(focus, shift, false);
      return;
    case VK_RETURN: {
      NMHDR hdr{};
      SendNotify(hwnd_, hdr, NM_RETURN);
      if (focus >= 0 && IsWindow(hwnd_)) NotifyActivate(LVN_ITEMACTIVATE, focus, 0, POINT{}, KeyFlags());
      return;
    }
    case VK_F2:
      if (focus >= 0) EditLabel(focus);
      return;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    case VK_UP:
      // In list view Up and Down follow the index across columns. With 5 rows, Down on item 4 goes
      // to item 5 at the top of the next column, where Neighbour would stop.
      target = focus < 0 ? 0 : view() == LVS_LIST ? std::max(focus - 1, 0) : step(LVNI_ABOVE, 1);
      break;
    case VK_DOWN:
      target = focus < 0 ? 0 : view() == LVS_LIST ? std::min(focus + 1, n - 1) : step(LVNI_BELOW, 1);
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (report()) {
        // Rows have no left or right neighbour in report view, so these keys scroll the columns
        // and leave focus and selection alone.
        ScrollBar(SB_HORZ, vk == VK_LEFT ? SB_LINEUP : SB_LINEDOWN);
        return;
      }
      target = focus < 0 ? 0 : step(vk == VK_LEFT ? LVNI_TOLEFT : LVNI_TORIGHT, 1);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (focus < 0) target = 0;
      else if (icon_view()) target = step(vk == VK_PRIOR ? LVNI_ABOVE : LVNI_BELOW, std::max(RowsPerColumn() - 1, 1));
      else target = std::clamp(focus + (vk == VK_PRIOR ? -page : page), 0, n - 1);
      break;
    default:
      return;
  }
  if (target >= 0) MoveFocus(target, shift, ctrl);
}

void ListView::Char(WPARAM ch) {
  // Codes below 0x20 are control characters such as Backspace, Tab, Enter and Escape, which are no
  // part of a label prefix.
  if (ch < 0x20 || items_.empty()) return;
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (now - typed_at_ > kTypeAheadMs) typed_.clear();
  typed_at_ = now;
  typed_.push_back(static_cast<char>(ch));
  // A fresh letter looks past the focus; a longer prefix may stay on it.
  const int focus = Focused();
  // With focus on 7, the first letter starts from 7 and later ones from 6, so item 7 can match
  // again as the prefix grows. The lower bound of -1 covers focus on item 0 or on none.
  const int start = std::max(typed_.size() == 1 ? focus : focus - 1, -1);
  LVFINDINFOA info{};
  info.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
  info.psz = typed_.c_str();
  const int found = Find(start, info);
  if (found >= 0) MoveFocus(found, false, false);
}

void ListView::HeaderNotify(NMHDR* header, LRESULT* result) {
  // The parent hears what the header says and may refuse its changes.
  const HWND parent = GetParent(hwnd_);
  *result = parent ? SendMessageA(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header)) : 0;
  if (!IsWindow(hwnd_)) return;
  const auto* note = reinterpret_cast<NMHEADERA*>(header);
  const int column = note->iItem;
  const bool valid_column = column >= 0 && column < static_cast<int>(columns_.size());
  switch (header->code) {
    case HDN_ITEMCHANGEDA:
      // cxy means something only when HDI_WIDTH is set; other header changes leave the stored
      // width as it was.
      if (valid_column && note->pitem && (note->pitem->mask & HDI_WIDTH)) {
        columns_[static_cast<size_t>(column)].width = std::max(note->pitem->cxy, 0);
        UpdateScrollBars();
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      break;
    case HDN_ITEMCLICKA:
      // A column click concerns no item, so the index is -1 and the column travels as the subitem.
      if (valid_column) Notify(LVN_COLUMNCLICK, -1, column);
      break;
    case HDN_DIVIDERDBLCLICKA:
      if (valid_column) SetColumnWidth(column, LVSCW_AUTOSIZE);
      break;
  }
}

LRESULT ListView::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Read as an index by the view messages only. Going through the signed type keeps a wParam of -1
  // as -1.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    // ---- View messages
    case LVM_INSERTCOLUMNA: {
      const auto* in = reinterpret_cast<const LVCOLUMNA*>(lParam);
      // Failure is -1, because 0 is a valid column index.
      return in ? InsertColumn(index, *in) : -1;
    }
    case LVM_SETCOLUMNA: {
      const auto* in = reinterpret_cast<const LVCOLUMNA*>(lParam);
      return in && SetColumn(index, *in);
    }
    case LVM_GETCOLUMNA: {
      auto* out = reinterpret_cast<LVCOLUMNA*>(lParam);
      return out && GetColumn(index, *out);
    }
    case LVM_DELETECOLUMN:
      return DeleteColumn(index);
    case LVM_GETCOLUMNWIDTH:
      if (view() == LVS_LIST) return CellSize().cx;
      return report() && index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(index)].width : 0;
    case LVM_SETCOLUMNWIDTH:
      // The low word is taken as signed, so the special negative widths survive: 0xFFFF becomes
      // -1, which is LVSCW_AUTOSIZE.
      return SetColumnWidth(index, static_cast<short>(LOWORD(lParam)));
    case LVM_GETHEADER:
      return static_cast<LRESULT>(header_);
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // The caller passes the LVIR code in rect->left, so it is checked and used before the
      // rectangle is overwritten.
      if (!rect || !valid(index) || rect->left < LVIR_BOUNDS || rect->left > LVIR_SELECTBOUNDS) return FALSE;
      *rect = ItemRect(index, rect->left);
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // Here rect->top carries the subitem and rect->left the LVIR code. The limit is at least 1,
      // so subitem 0 can be asked for even without columns.
      if (!rect || !valid(index) || !report() || rect->top < 0 || rect->top >= std::max<LONG>(static_cast<LONG>(columns_.size()), 1))
        return FALSE;
      *rect = SubItemRect(index, rect->top, rect->left);
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      int sub = 0;
      info->iItem = ItemAt(info->pt, &info->flags, &sub);
      if (message == LVM_SUBITEMHITTEST) info->iSubItem = sub;
      return info->iItem;
    }
    case LVM_SETIMAGELIST: {
      if (index < LVSIL_NORMAL || index > LVSIL_STATE) return 0;
      HIMAGELIST old = images_[index];
      if (index == LVSIL_STATE && own_state_images_) {
        // The check box images were the control's own: they go, unseen.
        if (old) ImageList_Destroy(old);
        old = 0;
        own_state_images_ = false;
      }
      images_[index] = static_cast<HIMAGELIST>(lParam);
      // Image sizes feed into the layout, so the cached label width is dropped and everything
      // measured again before the repaint.
      widest_label_ = -1;
      Measure();
      Layout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return index >= LVSIL_NORMAL && index <= LVSIL_STATE ? static_cast<LRESULT>(images_[index]) : 0;
    case LVM_GETTOPINDEX:
      return TopIndex();
    case LVM_GETCOUNTPERPAGE:
      return CountPerPage();
    case LVM_SCROLL:
      ScrollBy(index, static_cast<int>(lParam));
      return TRUE;
    case LVM_ENSUREVISIBLE:
      return EnsureVisible(index, lParam != 0);
    case LVM_REDRAWITEMS:
      // The range is clamped to existing items, so a caller may pass a last index beyond the end.
      for (int i = std::max(index, 0); i <= std::min(static_cast<int>(lParam), count() - 1); ++i) InvalidateItem(i);
      return TRUE;
    case LVM_UPDATE:
      if (!valid(index)) return FALSE;
      if (style_ & LVS_AUTOARRANGE) Arrange();
      InvalidateItem(index);
      return TRUE;
    case LVM_ARRANGE:
      if (!icon_view()) return FALSE;
      for (Item& item : items_) item.placed = false;
      Arrange();
      UpdateScrollBars();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = ex_style_;
      // A mask of 0 means all bits. Otherwise only masked bits change: old 0x5 with mask 0x4 and
      // value 0 gives 0x1.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      ex_style_ = (ex_style_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // The XOR leaves only the bits that differ, so check boxes are set up or removed only on a
      // real change.
      if ((old ^ ex_style_) & LVS_EX_CHECKBOXES) SetCheckBoxes(ex_style_ & LVS_EX_CHECKBOXES);
      if (header_ && ((old ^ ex_style_) & LVS_EX_HEADERDRAGDROP)) {
        const LONG header_style = GetWindowLongA(header_, GWL_STYLE);
        SetWindowLongA(header_, GWL_STYLE,
                       (ex_style_ & LVS_EX_HEADERDRAGDROP) ? header_style | HDS_DRAGDROP : header_style & ~HDS_DRAGDROP);
      }
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return ex_style_;
    case LVM_GETBKCOLOR: return bk_color_;
    case LVM_GETTEXTCOLOR: return text_color_;
    case LVM_GETTEXTBKCOLOR: return text_bk_color_;
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR:
      (message == LVM_SETBKCOLOR ? bk_color_ : message == LVM_SETTEXTCOLOR ? text_color_ : text_bk_color_) =
          static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case LVM_GETSTRINGWIDTHA:
      return lParam ? TextWidth(reinterpret_cast<LPCSTR>(lParam)) : 0;
    case LVM_GETORIGIN: {
      auto* out = reinterpret_cast<POINT*>(lParam);
      if (!out || !icon_view()) return FALSE;
      *out = origin_;
      return TRUE;
    }
    case LVM_GETVIEWRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || !icon_view()) return FALSE;
      *out = RECT{};
      for (int i = 0; i < count(); ++i) {
        const RECT r = ItemRect(i, LVIR_BOUNDS);
        // UnionRect ignores an empty rectangle, so starting from zeros does not pull the client
        // origin into the result.
        UnionRect(out, out, &r);
      }
      return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
      if (!valid(index) || !icon_view()) return FALSE;
      POINT p{};
      // The older message packs two signed 16-bit coordinates into lParam; the 32 variant passes a
      // pointer to a POINT.
      if (message == LVM_SETITEMPOSITION) p = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      else if (lParam) p = *reinterpret_cast<const POINT*>(lParam);
      else return FALSE;
      // Positions come in client coordinates, like those LVM_GETITEMPOSITION gives.
      const RECT area = ListArea();
      Item& item = items_[static_cast<size_t>(index)];
      // Adds the scroll offset so the stored place does not depend on scrolling: client x 30,
      // scrolled by 100 with the area at 0, is stored as 130. LVM_GETITEMPOSITION does the
      // reverse.
      item.position = POINT{p.x + origin_.x - area.left, p.y + origin_.y - area.top};
      item.placed = true;
      if (style_ & LVS_AUTOARRANGE) Arrange();
      UpdateScrollBars();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMPOSITION: {
      auto* out = reinterpret_cast<POINT*>(lParam);
      if (!out || !valid(index)) return FALSE;
      const RECT area = ListArea();
      const POINT v = ViewPosition(index);
      *out = POINT{area.left + v.x - origin_.x, area.top + v.y - origin_.y};
      return TRUE;
    }
    case LVM_GETITEMSPACING: {
      const SIZE cell = CellSize();
      return MAKELONG(cell.cx, cell.cy);
    }
    case LVM_GETEDITCONTROL:
      return static_cast<LRESULT>(edit_);
    case LVM_EDITLABELA:
      return static_cast<LRESULT>(EditLabel(index));

    // ---- Window messages
    case WM_CREATE: {
      // Must come first: view() and the other style tests read style_, and it is still 0 until
      // this line.
      style_ = StyleOf(hwnd_);
      DWORD header_style = WS_CHILD | HDS_HORZ;
      if (!(style_ & LVS_NOSORTHEADER)) header_style |= HDS_BUTTONS;
      header_ = CreateWindowExA(0, WC_HEADERA, "", header_style, 0, 0, 0, 0, hwnd_, 0, 0, nullptr);
      Measure();
      Layout();
      return 0;
    }
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        const DWORD old_view = view();
        style_ = reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew;
        // A scroll offset measured in one view's geometry means nothing in another, so the new
        // view starts at its top left.
        if (view() != old_view) origin_ = POINT{};
        if (header_) {
          const LONG header_style = GetWindowLongA(header_, GWL_STYLE);
          SetWindowLongA(header_, GWL_STYLE,
                         (style_ & LVS_NOSORTHEADER) ? header_style & ~HDS_BUTTONS : header_style | HDS_BUTTONS);
        }
        widest_label_ = -1;
        Measure();
        if (icon_view() && view() != old_view)
          for (Item& item : items_) item.placed = false;
        Layout();
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      return 0;
    case WM_SIZE:
      Layout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd_, wParam);
      RECT client;
      GetClientRect(hwnd_, &client);
      Paint(paint.get(), client);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased so that nothing fills it before WM_PAINT, where Paint is
      // given the whole client area. This avoids flicker.
      return 1;
    case WM_SETFONT:
      font_ = static_cast<HFONT>(wParam);
      if (header_) SendMessageA(header_, WM_SETFONT, wParam, 0);
      widest_label_ = -1;
      Measure();
      Layout();
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(font_);
    case WM_SETFOCUS: {
      focused_ = true;
      InvalidateRect(hwnd_, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd_, hdr, NM_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      focused_ = false;
      InvalidateRect(hwnd_, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd_, hdr, NM_KILLFOCUS);
      return 0;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      // Claims arrows and characters from a dialog for navigation and type-ahead. Tab, Enter and
      // Escape are not claimed and stay with the dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ScrollBar(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      // A positive delta means the wheel turned away from the user, which scrolls up, hence the
      // minus: a delta of 120 gives -3 lines.
      const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines;
      // List view scrolls sideways by one column per notch, so the line factor is divided out
      // again: -3 lines become -1 column.
      if (view() == LVS_LIST) ScrollBy(lines / kWheelLines * std::max<int>(CellSize().cx, 1), 0);
      else ScrollBy(0, lines * (report() ? row_height_ : text_height_));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      ButtonDown(PointOf(lParam), wParam, message == WM_RBUTTONDOWN);
      return 0;
    case WM_RBUTTONUP:
      // pressed_ is false after a drag or lost capture, so such a release brings up no context
      // menu.
      if (pressed_ && right_pressed_) {
        pressed_ = false;
        if (GetCapture() == hwnd_) ReleaseCapture();
        RightClick(PointOf(lParam));
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      DoubleClick(PointOf(lParam), wParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(PointOf(lParam), wParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken by another window abandons the press. ReleaseCapture also ends up here, with
      // no new owner, which is why its callers save or reset the flags beforehand.
      if (static_cast<HWND>(lParam) != hwnd_) {
        pressed_ = false;
        defer_select_ = false;
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_CHAR:
      Char(wParam);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Only the list's own header is handled; notifications from other windows, such as the label
      // edit, go to the default procedure.
      if (!header || header->hwndFrom != header_ || !header_) break;
      LRESULT result = 0;
      HeaderNotify(header, &result);
      return result;
    }
    case WM_DESTROY:
      // Comes before DeleteAll, because ending the edit looks the item up by id to notify the
      // parent. The typed text is dropped.
      EndLabelEdit(false);
      // The owner frees what it keeps with each item.
      DeleteAll();
      break;
    case WM_NCDESTROY:
      // With LVS_SHAREIMAGELISTS the lists belong to the caller and are left alone. The control's
      // own check box images are skipped by the loop and destroyed below whatever the style.
      if (!(style_ & LVS_SHAREIMAGELISTS)) {
        for (int i = LVSIL_NORMAL; i <= LVSIL_STATE; ++i)
          if (images_[i] && !(i == LVSIL_STATE && own_state_images_)) ImageList_Destroy(images_[i]);
      }
      if (own_state_images_ && images_[LVSIL_STATE]) ImageList_Destroy(images_[LVSIL_STATE]);
      images_[LVSIL_NORMAL] = images_[LVSIL_SMALL] = images_[LVSIL_STATE] = 0;
      own_state_images_ = false;
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

namespace {

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Views& views = AllViews();
  // The object is made on WM_NCCREATE. Messages that arrive before it find no entry and get
  // default handling.
  if (message == WM_NCCREATE) views[hwnd] = std::make_shared<ListView>(hwnd);
  const auto it = views.find(hwnd);
  if (it == views.end()) return DefWindowProcA(hwnd, message, wParam, lParam);
  // Held for the call: the owner may destroy the window while it is told something.
  const std::shared_ptr<ListView> view = it->second;
  if (platform::user::WindowScrollBarMouse(hwnd, message, wParam, lParam)) return 0;
  if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) {
    // Handle gets the first look at list view messages; those it leaves unanswered go on to
    // WindowMessage, which holds the view and geometry ones.
    if (std::optional<LRESULT> answer = view->Handle(message, wParam, lParam)) return *answer;
  }
  const LRESULT result = view->WindowMessage(message, wParam, lParam);
  // Removes the map's reference after the last message. The local pointer keeps the object alive
  // until this call returns.
  if (message == WM_NCDESTROY) views.erase(hwnd);
  return result;
}

// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive; without it a double click would come as two
// plain presses and activate nothing.
const SystemClassRegistrar registrar(ControlClass(WC_LISTVIEWA, CS_DBLCLKS, ListViewProc));

}  // namespace

}  // namespace platform::user::common
