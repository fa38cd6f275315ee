// A dialog with one list of lines to choose from ("IDDLG_MORE"): the lines
// come from a fill callback, each tagged with its running index after tabs.
#include <platform/core.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "errors/message_box.h"
#include "show/show.h"

namespace {

constexpr int kListId = 7250;
// Limits a line to 137 characters and its null; the 16 bytes added in Fill leave room for four
// tabs and the index.
constexpr size_t kLineBuffer = 138;

// Lives on uiListDialog's stack, which is enough because the dialog is modal.
struct ListRun {
  const CHAR* caption;
  uiListFill fill;
  void* data;
  CHAR* text;
};

void CentreOnDesktop(HWND dialog) {
  RECT box{};
  RECT owner{};
  GetWindowRect(dialog, &box);
  HWND parent = GetWindow(dialog, GW_OWNER);
  if (parent == 0 || !GetWindowRect(parent, &owner)) SetRect(&owner, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  int x = owner.left + (owner.right - owner.left - w) / 2;
  int y = owner.top + (owner.bottom - owner.top - h) / 2;
  // The outer max wins, so a dialog wider than the screen starts at its left edge.
  x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - w));
  y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - h));
  SetWindowPos(dialog, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Fill(HWND dialog, ListRun* run) {
  HWND list = GetDlgItem(dialog, kListId);
  CHAR line[kLineBuffer + 16];
  for (LONG index = 0;; ++index) {
    std::memset(line, 0, sizeof line);
    if (!run->fill(line, run->data)) break;
    line[kLineBuffer - 1] = 0;
    // A skipped line still uses up its index: lines "A", "" and "B" are tagged 0 and 2, so the
    // result counts fill calls, not list positions.
    if (line[0] == 0) continue;
    const size_t used = std::strlen(line);
    std::snprintf(line + used, sizeof line - used, "\t\t\t\t%ld", static_cast<long>(index));
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  // With no lines there is nothing to choose, so OK stays disabled.
  EnableWindow(GetDlgItem(dialog, IDOK), SendMessageA(list, LB_GETCOUNT, 0, 0) > 0);
}

INT_PTR Choose(HWND dialog, ListRun* run) {
  HWND list = GetDlgItem(dialog, kListId);
  const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return -1;
  // LB_GETTEXTLEN leaves out the terminating null, hence the extra byte; the clamp turns an error
  // of -1 into 0.
  std::string line(static_cast<size_t>(std::max<LRESULT>(SendMessageA(list, LB_GETTEXTLEN, selected, 0), 0)) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(line.data()));
  line.resize(std::strlen(line.c_str()));
  if (run->text != nullptr) {
    // The caller gets the text before the first tab, so its buffer must hold up to 138 bytes.
    const std::string before = line.substr(0, line.find('\t'));
    std::memcpy(run->text, before.c_str(), before.size() + 1);
  }
  // The index follows the last tab, so tabs inside the line itself do no harm: "Intro", four tabs
  // and "5" return 5.
  return std::atol(line.c_str() + line.rfind('\t') + 1);
}

INT_PTR CALLBACK ListProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until WM_INITDIALOG stores the pointer, which is why that case takes it from lparam.
  auto* run = reinterpret_cast<ListRun*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      run = reinterpret_cast<ListRun*>(lparam);
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      if (run->caption != nullptr) SetWindowTextA(dialog, run->caption);
      CentreOnDesktop(dialog);
      Fill(dialog, run);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: EndDialog(dialog, Choose(dialog, run)); return TRUE;
        case IDCANCEL: EndDialog(dialog, -1); return TRUE;
        case kListId:
          // A double click chooses the line as OK does.
          if (HIWORD(wparam) == LBN_DBLCLK) EndDialog(dialog, Choose(dialog, run));
          else if (HIWORD(wparam) == LBN_SELCHANGE)
            EnableWindow(GetDlgItem(dialog, IDOK), SendMessageA(GetDlgItem(dialog, kListId), LB_GETCURSEL, 0, 0) != LB_ERR);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// Returns the index of the chosen line's fill call, or -1 on cancel, without a selection, or when
// fill is null. On a choice, text receives the line unless it is null; on cancel it is left
// untouched.
LONG uiListDialog(HWND owner, const CHAR* caption, uiListFill fill, CHAR* text, void* data) {
  if (fill == nullptr) return -1;
  ListRun run{caption, fill, data, text};
  return static_cast<LONG>(DialogBoxParamA(engInstance(), "IDDLG_MORE", owner, ListProc, reinterpret_cast<LPARAM>(&run)));
}
