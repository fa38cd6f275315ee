// The combo box: a selection field (an "Edit" child, or the selected item
// drawn in place for CBS_DROPDOWNLIST) over a "ComboLBox" list that is a
// child (CBS_SIMPLE) or a popup dropped down below the field.
#include "control_common.h"
#include "list_box.h"
#include "user/system_classes.h"

#include <platform/core.h>

#include <algorithm>
#include <string>

namespace platform::user::controls {

namespace {

// Joins a field, an optional edit child and a list window into one control whose ComboState lives
// from WM_NCCREATE to WM_NCDESTROY. The list holds the items and the selection: CB_* requests are
// passed to it, and its notifications come back through WM_COMMAND to FromList, which updates the
// field and tells the parent. DropDown and CloseUp open and close the popup, with `dropped`
// guarding against doing either twice. Keys reach Key from the combo or from its subclassed edit.
// Most calls here can run the parent's code, so the state is often looked up again by handle
// before further use.
constexpr int kListId = 1000;
constexpr int kEditId = 1001;
constexpr int kBorder = 2;

struct ComboState {
  HWND list = 0;
  HWND edit = 0;
  WNDPROC edit_proc = nullptr;  // the edit's own procedure under ours
  DWORD style = 0;
  // Full height of the field, borders included; CB_GETITEMHEIGHT takes the extra off again.
  int field_height = 0;
  // Tallest the popup may get. CreateParts replaces it with what the creation height leaves below
  // the field.
  int drop_height = 100;
  int dropped_width = 0;  // CB_SETDROPPEDWIDTH; never narrower than the combo
  // Selection when the list opened, which CloseUp puts back on a cancel.
  int sel_at_drop = -1;
  bool dropped = false;
  bool extended_ui = false;
  // Whether the parent has been told of the focus; it keeps moves between combo and edit from
  // sending further focus notices.
  bool focused = false;
  // Set while ShowSelection writes the edit, so the EN_UPDATE and EN_CHANGE this causes are not
  // reported as the user's typing.
  bool quiet = false;  // setting the edit's text ourselves
  HFONT font = 0;
};

StateStore<ComboState>& States() {
  thread_local StateStore<ComboState> store;
  return store;
}

DWORD Kind(const ComboState& s) { return s.style & 0x3; }
bool IsDropDownList(const ComboState& s) { return Kind(s) == CBS_DROPDOWNLIST; }
bool HasButton(const ComboState& s) { return Kind(s) != CBS_SIMPLE; }

void Notify(HWND hwnd, int code) { NotifyParent(hwnd, static_cast<WORD>(code)); }

// Answers CB_ERR when there is no list. Callers can use that as it is: for CurSel it means no
// selection, and the height and count readers raise it to 1.
LRESULT ToList(const ComboState& s, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return s.list ? SendMessageA(s.list, message, wParam, lParam) : CB_ERR;
}

int CurSel(const ComboState& s) { return static_cast<int>(ToList(s, LB_GETCURSEL)); }

RECT FieldRect(HWND hwnd, const ComboState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  return RECT{0, 0, client.right, s.field_height};
}

// As wide as a vertical scroll bar, at the field's right edge inside the border.
RECT ButtonRect(HWND hwnd, const ComboState& s) {
  const RECT field = FieldRect(hwnd, s);
  return RECT{field.right - kBorder - GetSystemMetrics(SM_CXVSCROLL), kBorder, field.right - kBorder,
              field.bottom - kBorder};
}

RECT TextRect(HWND hwnd, const ComboState& s) {
  RECT r = FieldRect(hwnd, s);
  InflateRect(&r, -kBorder, -kBorder);
  if (HasButton(s)) r.right = ButtonRect(hwnd, s).left;
  return r;
}

// The field shows the selected item's text.
void ShowSelection(HWND hwnd, ComboState& s) {
  const int sel = CurSel(s);
  std::string text;
  if (sel >= 0) {
    // A list without strings holds only item data, so the field is given empty text.
    if (ListBox* list = ListBoxOf(s.list); list && list->has_strings()) text = std::string(list->text(sel));
  }
  if (s.edit) {
    s.quiet = true;
    SetWindowTextA(s.edit, text.c_str());
    // Setting the text sends notifications at once, during which the combo may be destroyed, so
    // the flag is cleared through a fresh lookup.
    if (ComboState* again = States().find(hwnd)) again->quiet = false;
    SendMessageA(s.edit, EM_SETSEL, 0, -1);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The edit fills the text area. Only a simple combo's list is placed here, below the field; a
// popup list gets its place from DropDown.
void PlaceChildren(HWND hwnd, ComboState& s) {
  const RECT text = TextRect(hwnd, s);
  if (s.edit) MoveWindow(s.edit, text.left, text.top, text.right - text.left, text.bottom - text.top, TRUE);
  if (Kind(s) == CBS_SIMPLE && s.list) {
    RECT client;
    GetClientRect(hwnd, &client);
    MoveWindow(s.list, 0, s.field_height, client.right, std::max<int>(client.bottom - s.field_height, 0), TRUE);
  }
}

void MeasureField(HWND hwnd, ComboState& s) {
  // Starts from the list's item height, so the list must exist and have its font before this is
  // called.
  int height = static_cast<int>(ToList(s, LB_GETITEMHEIGHT, 0));
  if (s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    // The owner sizes the selection field as item -1.
    MEASUREITEMSTRUCT m{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(-1), 0,
                        static_cast<UINT>(std::max(height, 1)), 0};
    SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    height = static_cast<int>(m.itemHeight);
  }
  // An item height of 13 gives 13 + 2 * 2 + 2 = 19. CB_SETITEMHEIGHT and CB_GETITEMHEIGHT use the
  // same sum for item -1, so the three must change together.
  s.field_height = std::max(height, 1) + 2 * kBorder + 2;
}

void DropDown(HWND hwnd) {
  ComboState* s = States().find(hwnd);
  if (!s || s->dropped || !HasButton(*s)) return;
  Notify(hwnd, CBN_DROPDOWN);
  // CBN_DROPDOWN often makes the parent fill the list, or may destroy the combo, so the count and
  // selection are read only after it.
  if (!(s = States().find(hwnd)) || !s->list) return;
  s->sel_at_drop = CurSel(*s);
  RECT r;
  GetWindowRect(hwnd, &r);
  const int count = std::max(static_cast<int>(ToList(*s, LB_GETCOUNT)), 1);
  const int item = std::max(static_cast<int>(ToList(*s, LB_GETITEMHEIGHT, 0)), 1);
  // Shrinks the popup to its items up to drop_height. With a limit of 100 and items 13 high, 3
  // items give 41 and 20 items give 100; an empty list counts as one item and gives 15.
  const int height = std::min(s->drop_height, count * item + 2);
  s->dropped = true;
  // Uses screen coordinates, since the list is a popup and not a child. The second limit keeps
  // room for one item even when drop_height is very small.
  SetWindowPos(s->list, HWND_TOP, r.left, r.bottom, std::max<int>(r.right - r.left, s->dropped_width),
               std::max(height, item + 2),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (s->sel_at_drop >= 0) ToList(*s, LB_SETTOPINDEX, static_cast<WPARAM>(s->sel_at_drop));
  // With the capture, the list also gets clicks outside itself, which it needs to know when to
  // close.
  SetCapture(s->list);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Closes the list: `end` 1 keeps the selection (CBN_SELENDOK), 0 puts back
// the one from before the drop (CBN_SELENDCANCEL), -1 only closes.
void CloseUp(HWND hwnd, int end) {
  ComboState* s = States().find(hwnd);
  if (!s || !s->dropped) return;
  // Cleared before the capture is released and the parent notified, so a nested CloseUp from
  // either returns at once.
  s->dropped = false;
  if (GetCapture() == s->list) ReleaseCapture();
  if (!(s = States().find(hwnd))) return;
  ShowWindow(s->list, SW_HIDE);
  // Selection and field are put back before CBN_SELENDCANCEL, so a parent that reads them then
  // sees the old item.
  if (end == 0 && CurSel(*s) != s->sel_at_drop) {
    ToList(*s, LB_SETCURSEL, static_cast<WPARAM>(s->sel_at_drop));
    ShowSelection(hwnd, *s);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  if (end >= 0) Notify(hwnd, end ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // The notification above may have destroyed the combo; the parent hears CBN_CLOSEUP only if it
  // still exists.
  if (IsWindow(hwnd)) Notify(hwnd, CBN_CLOSEUP);
}

void Toggle(HWND hwnd, const ComboState& s) {
  if (s.dropped) CloseUp(hwnd, 1);
  else DropDown(hwnd);
}

// Keys for the combo, whether it or its edit has the focus; true when used.
bool Key(HWND hwnd, UINT message, WPARAM vk, LPARAM lParam) {
  ComboState* s = States().find(hwnd);
  if (!s) return false;
  // Alt shows either in the message itself or in the context bit of the key data.
  const bool alt = message == WM_SYSKEYDOWN || (HIWORD(lParam) & KF_ALTDOWN);
  if (HasButton(*s)) {
    // F4 with Alt is left alone, so it can still close the window. The extended interface gives up
    // F4 and opens with a plain Down instead.
    if ((vk == VK_F4 && !s->extended_ui && !alt) || (alt && (vk == VK_DOWN || vk == VK_UP))) {
      Toggle(hwnd, *s);
      return true;
    }
    if (!s->dropped && s->extended_ui && vk == VK_DOWN) {
      DropDown(hwnd);
      return true;
    }
    // With the list closed, Return and Escape are not used here and go on to the edit or the
    // default procedure.
    if (s->dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
      CloseUp(hwnd, vk == VK_RETURN ? 1 : 0);
      return true;
    }
  }
  if (message != WM_KEYDOWN) return false;
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // The list moves its own selection; its LBN_SELCHANGE then updates the field through
      // FromList.
      ToList(*s, WM_KEYDOWN, vk, lParam);
      return true;
    case VK_HOME:
    case VK_END:
      // With the list closed, Home and End move the caret in the edit; once it is open they move
      // through the items.
      if (s->edit && !s->dropped) return false;
      ToList(*s, WM_KEYDOWN, vk, lParam);
      return true;
  }
  return false;
}

// Claims Return and Escape only while the list is open, so that they close it instead of pressing
// a dialog's default or cancel button. `lParam` is null when the caller asks about no particular
// message.
LRESULT DialogCode(const ComboState& s, LPARAM lParam, LRESULT base) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (s.dropped && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    base |= DLGC_WANTMESSAGE;
  return base;
}

// The edit child hands the combo the keys that work the list.
LRESULT CALLBACK EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND combo = GetParent(edit);
  ComboState* s = States().find(combo);
  // The state or the old procedure may be absent while the combo is being set up or torn down; the
  // default procedure then answers.
  if (!s || !s->edit_proc) return DefWindowProcA(edit, message, wParam, lParam);
  // Read before Key runs, since that can destroy the combo and with it the state.
  const WNDPROC base = s->edit_proc;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (Key(combo, message, wParam, lParam)) return 0;
      break;
    case WM_CHAR:
      if (s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return 0;
      break;
    case WM_GETDLGCODE:
      return DialogCode(*s, lParam, CallWindowProcA(base, edit, message, wParam, lParam));
  }
  return CallWindowProcA(base, edit, message, wParam, lParam);
}

// Makes the list and the edit field; false when either cannot be made.
bool CreateParts(HWND hwnd, ComboState& s, const CREATESTRUCTA& create) {
  s.style = static_cast<DWORD>(create.style);
  // The combo's own styles are translated one by one, because CBS_ and LBS_ flags have different
  // values.
  DWORD list_style = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT;
  if (s.style & CBS_SORT) list_style |= LBS_SORT;
  if (s.style & CBS_OWNERDRAWFIXED) list_style |= LBS_OWNERDRAWFIXED;
  if (s.style & CBS_OWNERDRAWVARIABLE) list_style |= LBS_OWNERDRAWVARIABLE;
  if (s.style & CBS_HASSTRINGS) list_style |= LBS_HASSTRINGS;
  if (s.style & CBS_DISABLENOSCROLL) list_style |= LBS_DISABLENOSCROLL;
  const bool simple = Kind(s) == CBS_SIMPLE;
  list_style |= simple ? (WS_CHILD | WS_VISIBLE) : WS_POPUP;
  // The combo's handle travels as the creation parameter. A popup has an owner rather than a
  // parent, and so cannot find its combo the way a child would.
  void* self = reinterpret_cast<void*>(static_cast<UINT_PTR>(hwnd));
  s.list = CreateWindowExA(simple ? 0 : WS_EX_TOOLWINDOW, "ComboLBox", "", list_style, 0, 0, create.cx, 0, hwnd,
                           simple ? static_cast<HMENU>(kListId) : 0, create.hInstance,
                           self);
  // Needs the list made above, and drop_height needs the result: a creation height of 120 with a
  // field of 19 leaves 101 for the list.
  MeasureField(hwnd, s);
  s.drop_height = std::max(create.cy - s.field_height, 0);
  if (!IsDropDownList(s)) {
    DWORD edit_style = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (s.style & CBS_AUTOHSCROLL) edit_style |= ES_AUTOHSCROLL;
    if (s.style & CBS_UPPERCASE) edit_style |= ES_UPPERCASE;
    if (s.style & CBS_LOWERCASE) edit_style |= ES_LOWERCASE;
    s.edit = CreateWindowExA(0, WC_EDITA, create.lpszName ? create.lpszName : "", edit_style, 0, 0, 0, 0, hwnd,
                             static_cast<HMENU>(kEditId), create.hInstance, nullptr);
    if (!s.edit) {
      // A popup list is no child of the combo, so it is destroyed explicitly when the edit cannot
      // be made.
      if (s.list) DestroyWindow(s.list);
      return false;
    }
    // Puts EditSubclass in front of the edit. The procedure it replaces is kept for the messages
    // that are passed on.
    s.edit_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclass)));
  }
  return s.list != 0;
}

void Paint(HWND hwnd, ComboState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  SelectGuard font(hdc, ControlFont(s.font));
  RECT field = FieldRect(hwnd, s);
  const bool enabled = IsWindowEnabled(hwnd);
  const HBRUSH background = ControlBrush(hwnd, hdc, IsDropDownList(s) ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT);
  FillRect(hdc, &field, background);
  DrawEdge(hdc, &field, EDGE_SUNKEN, BF_RECT);
  if (HasButton(s)) {
    RECT button = ButtonRect(hwnd, s);
    DrawFrameControl(hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (enabled ? 0U : static_cast<UINT>(DFCS_INACTIVE)) |
                         (s.dropped ? static_cast<UINT>(DFCS_PUSHED | DFCS_FLAT) : 0U));
  }
  // With an edit child the text area is the edit's own to paint.
  if (!IsDropDownList(s)) return;
  RECT text = TextRect(hwnd, s);
  InflateRect(&text, -1, -1);
  {
    // The highlight shows only while the list is closed; once open, the list itself shows the
    // selected item.
    const bool lit = s.focused && !s.dropped;
    UINT state = (lit ? ODS_SELECTED | ODS_FOCUS : 0U) | (enabled ? 0U : ODS_DISABLED);
    if (lit) FillRect(hdc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    const int sel = CurSel(s);
    // The list draws the item, so the field looks like its row, owner-drawn items included. With
    // no selection a focused field gets just the focus rectangle.
    if (ListBox* list = ListBoxOf(s.list); list && sel >= 0) list->DrawItem(hdc, sel, text, state, true);
    else if (lit) DrawFocusRect(hdc, &text);
  }
}

LRESULT FromList(HWND hwnd, ComboState& s, WORD code) {
  switch (code) {
    case LBN_SELCHANGE:
      // The field is updated first, so a parent that reads the text during CBN_SELCHANGE gets the
      // new item.
      ShowSelection(hwnd, s);
      Notify(hwnd, CBN_SELCHANGE);
      break;
    case LBN_DBLCLK:
      if (!HasButton(s)) Notify(hwnd, CBN_DBLCLK);
      break;
    case kListPicked: CloseUp(hwnd, 1); break;
    case LBN_SELCANCEL: CloseUp(hwnd, 0); break;
    // LBN_ERRSPACE is negative, while the code arrives as an unsigned word: -2 comes in as 0xFFFE,
    // hence the cast.
    case static_cast<WORD>(LBN_ERRSPACE): Notify(hwnd, CBN_ERRSPACE); break;
  }
  return 0;
}

LRESULT FromEdit(HWND hwnd, ComboState& s, WORD code) {
  switch (code) {
    case EN_CHANGE:
      if (!s.quiet) Notify(hwnd, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      if (!s.quiet) Notify(hwnd, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      if (!s.focused) {
        s.focused = true;
        Notify(hwnd, CBN_SETFOCUS);
      }
      break;
    case EN_KILLFOCUS: {
      const HWND now = GetFocus();
      // Focus that stays within the combo is no loss: the list stays open and the parent hears
      // nothing.
      if (now == hwnd || now == s.edit) break;
      s.focused = false;
      // Leaving the control with the list open counts as a cancel, so the earlier selection comes
      // back.
      CloseUp(hwnd, 0);
      if (IsWindow(hwnd)) Notify(hwnd, CBN_KILLFOCUS);
      break;
    }
  }
  return 0;
}

// Combo messages that the list answers (CB_* to LB_*).
LRESULT ListMessage(HWND hwnd, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING: return ToList(s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return ToList(s, LB_DELETESTRING, wParam, lParam);
    case CB_GETCOUNT: return ToList(s, LB_GETCOUNT);
    case CB_GETLBTEXT: return ToList(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(s, LB_GETTEXTLEN, wParam);
    case CB_GETCURSEL: return ToList(s, LB_GETCURSEL);
    case CB_FINDSTRING: return ToList(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA: return ToList(s, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return ToList(s, LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX: return ToList(s, LB_GETTOPINDEX);
    // The list's success value is not promised to be zero, so anything but an error becomes 0.
    case CB_SETTOPINDEX: return ToList(s, LB_SETTOPINDEX, wParam) == LB_ERR ? CB_ERR : 0;
    case CB_INITSTORAGE: return ToList(s, LB_INITSTORAGE, wParam, lParam);
    case CB_DIR: return ToList(s, LB_DIR, wParam, lParam);
    case CB_RESETCONTENT:
      ToList(s, LB_RESETCONTENT);
      if (IsDropDownList(s)) InvalidateRect(hwnd, nullptr, FALSE);
      return CB_OKAY;
    case CB_SETCURSEL: {
      const LRESULT r = ToList(s, LB_SETCURSEL, wParam);
      // Also runs when the list answers with an error, because index -1 clears the selection with
      // that same answer and the field must be emptied. The parent gets no CBN_SELCHANGE from
      // here.
      ShowSelection(hwnd, s);
      return r;
    }
    case CB_SELECTSTRING: {
      const LRESULT r = ToList(s, LB_SELECTSTRING, wParam, lParam);
      // When no item matches, the selection and the field's text stay as they were.
      if (r != LB_ERR) ShowSelection(hwnd, s);
      return r;
    }
  }
  return CB_ERR;
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* s = States().find(hwnd);
  if (message == WM_NCCREATE) s = &States().create(hwnd);
  if (!s) return DefWindowProcA(hwnd, message, wParam, lParam);
  // The CB_* messages used here lie between these two numbers. Those not handled in the switch go
  // to ListMessage, which answers CB_ERR for any it does not know.
  if (message >= CB_GETEDITSEL && message <= CB_INITSTORAGE) {
    switch (message) {
      case CB_SHOWDROPDOWN:
        if (wParam) DropDown(hwnd);
        else CloseUp(hwnd, -1);
        return TRUE;
      case CB_GETDROPPEDSTATE:
        return s->dropped;
      case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<LPRECT>(lParam);
        if (!r) return CB_ERR;
        GetWindowRect(hwnd, r);
        if (HasButton(*s)) {
          // Reports the full drop height, although DropDown may open a shorter list when there are
          // few items.
          r->bottom += s->drop_height;
          r->right = std::max<LONG>(r->right, r->left + s->dropped_width);
        }
        return CB_OKAY;
      }
      case CB_SETDROPPEDWIDTH:
      case CB_GETDROPPEDWIDTH: {
        // Both messages answer with the width in effect: on a combo 120 wide, setting 80 returns
        // 120 and setting 200 returns 200.
        if (message == CB_SETDROPPEDWIDTH) s->dropped_width = static_cast<int>(wParam);
        RECT r;
        GetWindowRect(hwnd, &r);
        return std::max<LRESULT>(r.right - r.left, s->dropped_width);
      }
      case CB_SETITEMHEIGHT:
        // Item -1 is the selection field; other indexes are rows of the list. A height of 20 makes
        // the field 26 high.
        if (static_cast<int>(wParam) == -1) {
          if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
          s->field_height = LOWORD(lParam) + 2 * kBorder + 2;
          // A combo with a drop-down list stays as tall as its field.
          if (HasButton(*s)) {
            RECT r;
            GetWindowRect(hwnd, &r);
            SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, s->field_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Resizing sends WM_SIZE and other messages, so the state is looked up again before
            // the children are placed.
            if (!(s = States().find(hwnd))) return CB_OKAY;
          }
          PlaceChildren(hwnd, *s);
          InvalidateRect(hwnd, nullptr, TRUE);
          return CB_OKAY;
        }
        return ToList(*s, LB_SETITEMHEIGHT, wParam, lParam);
      case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) return s->field_height - 2 * kBorder - 2;
        return ToList(*s, LB_GETITEMHEIGHT, wParam);
      case CB_SETEXTENDEDUI:
        s->extended_ui = wParam != 0;
        return CB_OKAY;
      case CB_GETEXTENDEDUI:
        return s->extended_ui;
      case CB_LIMITTEXT:
        if (IsDropDownList(*s)) return CB_ERR;
        SendMessageA(s->edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
      case CB_SETEDITSEL:
        if (IsDropDownList(*s)) return CB_ERR;
        // The halves are signed: an end of 0xFFFF must reach the edit as -1, which means the end
        // of the text, and not as 65535.
        SendMessageA(s->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                       static_cast<short>(HIWORD(lParam)));
        return TRUE;
      case CB_GETEDITSEL: {
        if (IsDropDownList(*s)) return CB_ERR;
        DWORD start = 0, end = 0;
        SendMessageA(s->edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (wParam) *reinterpret_cast<LPDWORD>(wParam) = start;
        if (lParam) *reinterpret_cast<LPDWORD>(lParam) = end;
        return MAKELONG(start, end);
      }
      default:
        return ListMessage(hwnd, *s, message, wParam, lParam);
    }
  }
  switch (message) {
    case WM_NCCREATE:
      // Returning FALSE makes CreateWindowEx fail, so a combo never exists without its list.
      if (!CreateParts(hwnd, *s, *reinterpret_cast<const CREATESTRUCTA*>(lParam))) return FALSE;
      // Scroll-bar styles in a template are meant for the list, which has
      // its own bar; the field itself never shows one.
      SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CREATE:
      // A combo with a drop-down list is as tall as its field.
      if (HasButton(*s)) {
        RECT r;
        GetWindowRect(hwnd, &r);
        SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, s->field_height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if ((s = States().find(hwnd))) PlaceChildren(hwnd, *s);
      return 0;
    case WM_SIZE:
      PlaceChildren(hwnd, *s);
      return 0;
    case WM_SETREDRAW:
      // A combo being filled fills its list: the list holds back its redraw too.
      if (s->list) SendMessageA(s->list, WM_SETREDRAW, wParam, 0);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_DESTROY:
      if (s->dropped && GetCapture() == s->list) ReleaseCapture();
      // A dropped-down list is a popup of its own, not a child.
      if ((s = States().find(hwnd)) && HasButton(*s) && IsWindow(s->list)) DestroyWindow(s->list);
      return 0;
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, *s, wParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      if (s->edit) SendMessageA(s->edit, WM_SETFONT, wParam, lParam);
      if ((s = States().find(hwnd)) && s->list) SendMessageA(s->list, WM_SETFONT, wParam, lParam);
      // Each WM_SETFONT may run other code, hence the repeated lookups. Measuring comes last
      // because it relies on the list already having the new font.
      if ((s = States().find(hwnd))) {
        MeasureField(hwnd, *s);
        PlaceChildren(hwnd, *s);
      }
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(s->font);
    case WM_SETTEXT:
      if (s->edit) return SendMessageA(s->edit, message, wParam, lParam);
      if (IsDropDownList(*s)) {
        // A drop-down list has no free text: setting it selects the item with exactly that text,
        // searched from the start, and fails if there is none.
        const LRESULT at = ToList(*s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (at == LB_ERR) return CB_ERR;
        ToList(*s, LB_SETCURSEL, static_cast<WPARAM>(at));
        ShowSelection(hwnd, *s);
        return TRUE;
      }
      return CB_ERR;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (s->edit) return SendMessageA(s->edit, message, wParam, lParam);
      const int sel = CurSel(*s);
      ListBox* list = ListBoxOf(s->list);
      const std::string text = sel >= 0 && list && list->has_strings() ? std::string(list->text(sel)) : std::string();
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      if (!lParam || wParam == 0) return 0;
      lstrcpynA(reinterpret_cast<LPSTR>(lParam), text.c_str(), static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
      // The text is cut to the buffer and ended with a zero, and the length returned is what
      // fitted: "Monday" in a buffer of 4 gives "Mon" and 3.
      return lstrlenA(reinterpret_cast<LPSTR>(lParam));
    }
    case WM_COMMAND: {
      const HWND from = static_cast<HWND>(lParam);
      // Menu commands have no window, and `edit` is 0 for a drop-down list; the test for a null
      // handle keeps the two from matching.
      if (from && from == s->list) return FromList(hwnd, *s, HIWORD(wParam));
      if (from && from == s->edit) return FromEdit(hwnd, *s, HIWORD(wParam));
      return 0;
    }
    case WM_SETFOCUS:
      if (s->edit) {
        // The field's whole text is selected, so that typing replaces it.
        const HWND edit = s->edit;
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        return 0;
      }
      s->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      Notify(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS: {
      if (s->edit) return 0;  // the edit reports its own loss of focus
      s->focused = false;
      CloseUp(hwnd, 0);
      InvalidateRect(hwnd, nullptr, FALSE);
      if (IsWindow(hwnd)) Notify(hwnd, CBN_KILLFOCUS);
      return 0;
    }
    case WM_ENABLE:
      // Enabling the combo does not enable its child, so the edit is switched along with it.
      if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wParam));
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(*s, lParam, DLGC_WANTCHARS | DLGC_WANTARROWS);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (Key(hwnd, message, wParam, lParam)) return 0;
      break;
    case WM_CHAR:
      if (IsDropDownList(*s)) ToList(*s, WM_CHAR, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // An edit that already has the focus keeps it, which avoids a needless focus change and
      // selecting its whole text again.
      if (GetFocus() != hwnd && !(s->edit && GetFocus() == s->edit)) SetFocus(hwnd);
      if (!(s = States().find(hwnd)) || !HasButton(*s)) return 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT button = ButtonRect(hwnd, *s);
      // A drop-down list opens from a click anywhere in the field, a combo with an edit only from
      // the arrow button.
      if (IsDropDownList(*s) || PtInRect(&button, p)) Toggle(hwnd, *s);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar(ControlClass(WC_COMBOBOXA, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC,
                                                  ComboProc));

}  // namespace

}  // namespace platform::user::controls

// Looks up the combo in this thread's store, so a window of another thread is refused like one
// that is no combo. `cbSize` must match exactly, and on failure nothing is written to `info`.
// Rectangles are in the combo's client coordinates; a simple combo has an empty button rectangle
// with the invisible state, and `hwndItem` is 0 for a drop-down list.
extern "C" BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  using namespace platform::user::controls;
  ComboState* s = States().find(combo);
  if (!s || !info || info->cbSize != sizeof(COMBOBOXINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->rcItem = TextRect(combo, *s);
  info->rcButton = HasButton(*s) ? ButtonRect(combo, *s) : RECT{};
  info->stateButton = !HasButton(*s) ? STATE_SYSTEM_INVISIBLE : s->dropped ? STATE_SYSTEM_PRESSED : 0;
  info->hwndCombo = combo;
  info->hwndItem = s->edit;
  info->hwndList = s->list;
  return TRUE;
}
