// "SHELLDLL_DefView": the explorer-style dialog's view of a folder. It
// holds the list view (id 1) that the dialog fills, and tells the dialog
// which entry was selected or opened (each item's lParam is its entry).
#include "file_dialog.h"

namespace platform::user::commdlg {
namespace {

// Registers a window class whose client area is one list view, and turns that list's notifications
// into messages to the parent dialog. WM_CREATE makes the list, and WM_SIZE and WM_SETFOCUS hand
// size and focus on to it. Notifications pass from ShellViewProc to OnListNotify, which looks up
// the item's entry with EntryOf and reports it as kViewSelect or kViewActivate.
constexpr int kListId = 1;

// Gives -1 when the list can't return the item; OnListNotify drops negative entries.
LPARAM EntryOf(HWND list, int item) {
  LVITEMA query{};
  query.mask = LVIF_PARAM;
  query.iItem = item;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query))) return -1;
  return query.lParam;
}

LRESULT OnListNotify(HWND view, const NMHDR& header) {
  const HWND list = header.hwndFrom;
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // Only a step from unselected to selected counts, so deselection and focus changes tell the
      // dialog nothing.
      if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) {
        const LPARAM entry = EntryOf(list, change.iItem);
        if (entry >= 0) SendMessageA(GetParent(view), kViewSelect, static_cast<WPARAM>(entry), 0);
      }
      return 0;
    }
    case NM_DBLCLK:
    case LVN_ITEMACTIVATE: {
      const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
      const LPARAM entry = activate.iItem >= 0 ? EntryOf(list, activate.iItem) : -1;
      // Posted rather than sent, so the list's notification returns before the dialog acts on the
      // entry.
      if (entry >= 0) PostMessageA(GetParent(view), kViewActivate, static_cast<WPARAM>(entry), 0);
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT CALLBACK ShellViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(view, &client);
      const HWND list = CreateWindowExA(0, WC_LISTVIEWA, "",
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                        0, 0, client.right, client.bottom, view,
                                        static_cast<HMENU>(kListId), 0, nullptr);
      // Returning -1 makes the creation of the view itself fail.
      return list ? 0 : -1;
    }
    case WM_SIZE:
      if (HWND list = GetDlgItem(view, kListId)) MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (HWND list = GetDlgItem(view, kListId)) SetFocus(list);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kListId) return OnListNotify(view, *header);
      return 0;
    }
    default:
      return DefWindowProcA(view, message, wParam, lParam);
  }
}

}  // namespace

void RegisterShellViewClass() {
  // The static's initializer runs once, so later calls don't register again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ShellViewProc;
    wc.lpszClassName = kShellViewClass;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterClassA(&wc) != 0;
  }();
  static_cast<void>(registered);
}

}  // namespace platform::user::commdlg
