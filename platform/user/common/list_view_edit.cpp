// Label editing (LVS_EDITLABELS): an edit control over the label, asked
// for with LVN_BEGINLABELEDIT and ended with LVN_ENDLABELEDIT, whose
// non-zero answer keeps the new text.
#include "list_view.h"

#include <platform/core.h>

#include <algorithm>
#include <unordered_map>

namespace platform::user::common {

namespace {

constexpr int kLabelTextMax = 260;

// Ties an edit control to the list that opened it and to the window procedure it had before, which
// still does the actual editing.
struct EditHook {
  HWND list;
  WNDPROC previous;
};

std::unordered_map<HWND, EditHook>& Hooks() {
  thread_local std::unordered_map<HWND, EditHook> hooks;
  return hooks;
}

// Enter keeps the text, Escape drops it, and leaving the field keeps it.
LRESULT CALLBACK LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto it = Hooks().find(edit);
  if (it == Hooks().end()) return DefWindowProcA(edit, message, wParam, lParam);
  // Copied, not referenced: EndLabelEdit destroys the edit control, and WM_NCDESTROY then erases
  // this map entry while the outer call is still running.
  const EditHook hook = it->second;
  ListView* view = ListViewOf(hook.list);
  switch (message) {
    case WM_GETDLGCODE:
      // Inside a dialog, Enter and Escape would otherwise go to the default and cancel buttons and
      // never reach WM_KEYDOWN here.
      return DLGC_WANTALLKEYS | CallWindowProcA(hook.previous, edit, message, wParam, lParam);
    case WM_KEYDOWN:
      if ((wParam == VK_RETURN || wParam == VK_ESCAPE) && view) {
        view->EndLabelEdit(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_KILLFOCUS: {
      // The edit control handles the focus loss first, because EndLabelEdit destroys it.
      const LRESULT result = CallWindowProcA(hook.previous, edit, message, wParam, lParam);
      if (view) view->EndLabelEdit(true);
      return result;
    }
    case WM_NCDESTROY:
      Hooks().erase(edit);
      return CallWindowProcA(hook.previous, edit, message, wParam, lParam);
  }
  return CallWindowProcA(hook.previous, edit, message, wParam, lParam);
}

}  // namespace

HWND ListView::EditLabel(int index) {
  EndLabelEdit(true);
  if (!valid(index) || !(style_ & LVS_EDITLABELS)) return 0;
  // Text may ask the owner, and the notification below runs parent code. Either can sort or delete
  // items, so the id is kept and the index looked up again after each.
  const uint64_t id = items_[static_cast<size_t>(index)].id;
  std::string text = Text(index, 0);
  index = IndexOf(id);
  if (index < 0) return 0;
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  info.item.pszText = text.data();
  info.item.cchTextMax = static_cast<int>(text.size()) + 1;
  info.item.lParam = items_[static_cast<size_t>(index)].param;
  if (SendNotify(hwnd_, info.hdr, LVN_BEGINLABELEDITA)) return 0;
  index = IndexOf(id);
  if (index < 0 || !IsWindow(hwnd_)) return 0;
  EnsureVisible(index, false);
  RECT r = ItemRect(index, LVIR_LABEL);
  // Widens a narrow label to its text plus 16 pixels: a label 40 wide holding 60 pixels of text
  // gets a field 76 wide.
  r.right = std::max<LONG>(r.right, r.left + TextWidth(text) + 16);
  const HWND edit = CreateWindowExA(0, "EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                    r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd_, 0, 0, nullptr);
  if (!edit) return 0;
  SendMessageA(edit, WM_SETFONT, static_cast<WPARAM>(controls::ControlFont(font_)), 0);
  SendMessageA(edit, EM_LIMITTEXT, kLabelTextMax, 0);
  Hooks()[edit] = EditHook{hwnd_, reinterpret_cast<WNDPROC>(
                                      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc)))};
  edit_ = edit;
  edit_item_ = id;
  SendMessageA(edit, EM_SETSEL, 0, -1);
  // Focus comes last, when the hook and edit_ are in place, so a focus loss from here on finds the
  // edit it has to end.
  SetFocus(edit);
  return edit;
}

void ListView::EndLabelEdit(bool keep) {
  if (!edit_) return;
  // Cleared first: destroying the field takes its focus, which ends again.
  const HWND edit = edit_;
  edit_ = 0;
  char buffer[kLabelTextMax + 1] = {};
  GetWindowTextA(edit, buffer, sizeof buffer);
  const int index = IndexOf(edit_item_);
  if (index >= 0) {
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = index;
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = keep ? buffer : nullptr;
    info.item.cchTextMax = keep ? static_cast<int>(sizeof buffer) : 0;
    info.item.lParam = items_[static_cast<size_t>(index)].param;
    const bool accepted = SendNotify(hwnd_, info.hdr, LVN_ENDLABELEDITA) != 0;
    // The parent may have moved or removed the item while answering, so the text goes to wherever
    // the id is now.
    const int now = IndexOf(edit_item_);
    if (keep && accepted && now >= 0) {
      LVITEMA change{};
      change.mask = LVIF_TEXT;
      change.iItem = now;
      change.pszText = buffer;
      SetItem(change);
    }
  }
  // Read before the field is destroyed. The list takes focus back only if the field still had it,
  // so focus the user moved elsewhere stays there.
  const bool had_focus = GetFocus() == edit;
  DestroyWindow(edit);
  if (had_focus && IsWindow(hwnd_)) SetFocus(hwnd_);
}

}  // namespace platform::user::common
