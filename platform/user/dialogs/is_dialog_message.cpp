// IsDialogMessageA: the keyboard interface of dialogs.
#include "user/dialogs/dialog_state.h"
#include "user/dialogs/mnemonics.h"

#include <platform/core.h>
#include <platform/user.h>

using namespace platform::user::dialogs;

namespace {

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool Belongs(HWND dialog, HWND hwnd) { return hwnd == dialog || IsChild(dialog, hwnd); }

bool IsDialogWindow(HWND hwnd) {
  char name[16] = {};
  return GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpA(name, WC_DIALOG) == 0;
}

// The dialog whose buttons Enter and Esc press: a panel nested in a dialog
// (a page of a tabbed dialog) answers for the dialog around it.
HWND ButtonDialog(HWND dialog) {
  HWND owner = dialog;
  while ((GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) && (GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
    const HWND parent = GetParent(owner);
    if (!parent || !IsDialogWindow(parent)) break;
    owner = parent;
  }
  return owner;
}

// Enter: the focused push button (told to its own dialog), else the
// default id, else IDOK.
void PressDefault(HWND dialog, HWND focus, UINT focus_code) {
  int id;
  HWND button;
  if (focus_code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    button = focus;
    id = GetDlgCtrlID(focus);
    if (const HWND parent = GetParent(focus)) dialog = parent;
  } else {
    const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
    button = GetDlgItem(dialog, id);
  }
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(button));
}

void MoveInGroup(HWND dialog, HWND focus, bool back) {
  const HWND next = GetNextDlgGroupItem(dialog, focus, back);
  if (!next || next == focus) return;
  const UINT code = DialogCode(next);
  FocusControl(dialog, next);
  if (code & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
}

// Key-downs the dialog takes for itself; false leaves the key to the control.
bool Navigate(HWND dialog, HWND root, const MSG& msg, UINT code) {
  switch (msg.wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      SendMessageA(root, WM_NEXTDLGCTL, Down(VK_SHIFT) ? 1 : 0, 0);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      MoveInGroup(dialog, msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
      return true;
    case VK_RETURN:
      PressDefault(ButtonDialog(dialog), msg.hwnd, code);
      return true;
    case VK_ESCAPE: {
      const HWND owner = ButtonDialog(dialog);
      SendMessageA(owner, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(GetDlgItem(owner, IDCANCEL)));
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" BOOL IsDialogMessageA(HWND dialog, LPMSG message) {
  if (!message || !IsWindow(dialog) || !message->hwnd || !Belongs(dialog, message->hwnd)) return FALSE;
  const MSG& msg = *message;
  const HWND root = NavigationRoot(dialog);
  switch (msg.message) {
    case WM_KEYDOWN: {
      if (msg.wParam == VK_TAB && Down(VK_CONTROL)) {
        // Ctrl+Tab belongs to whatever holds a child dialog (pages of a
        // tabbed dialog); a top-level dialog lets its control have it.
        if (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) return FALSE;
        break;
      }
      const UINT code = DialogCode(msg.hwnd, &msg);
      if (code & DLGC_WANTALLKEYS) break;
      if (Navigate(dialog, root, msg, code)) return TRUE;
      break;
    }
    case WM_CHAR: {
      const UINT code = DialogCode(msg.hwnd, &msg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) break;
      if (msg.wParam == '\t' && (code & DLGC_WANTTAB)) break;
      // The characters of keys the dialog took itself.
      if (msg.wParam == '\t' || msg.wParam == '\r' || msg.wParam == 0x1B) return TRUE;
      if (ActivateMnemonic(root, msg.hwnd, static_cast<char>(msg.wParam))) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (ActivateMnemonic(root, msg.hwnd, static_cast<char>(msg.wParam))) return TRUE;
      break;
  }
  TranslateMessage(message);
  DispatchMessageA(message);
  return TRUE;
}
