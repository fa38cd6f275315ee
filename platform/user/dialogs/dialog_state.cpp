// The dialog's private words and the focus steps shared by navigation,
// WM_NEXTDLGCTL and mnemonics.
#include "user/dialogs/dialog_state.h"

#include "user/dialogs/navigation.h"

#include <platform/user.h>

namespace platform::user::dialogs {

// Keeps a dialog's private state in its window's extra bytes and moves the focus together with the
// default-button look. FocusControl passes a focused push button to ShowDefaultLook, or null for
// other controls, and the look then returns to the button the dialog names through DM_GETDEFID.
// RememberDefaultButton records that id beforehand.
DWORD Word(HWND dialog, int index) { return static_cast<DWORD>(GetWindowLongA(dialog, index)); }

void SetWord(HWND dialog, int index, DWORD value) { SetWindowLongA(dialog, index, static_cast<LONG>(value)); }

DWORD Flags(HWND dialog) { return Word(dialog, kFlags); }

// Clears before it sets, so a bit named in both ends up set.
void SetFlags(HWND dialog, DWORD set, DWORD clear) { SetWord(dialog, kFlags, (Flags(dialog) & ~clear) | set); }

INT_PTR Result(HWND dialog) { return GetWindowLongPtrA(dialog, kResult); }

void SetResult(HWND dialog, INT_PTR result) { SetWindowLongPtrA(dialog, kResult, result); }

UINT DialogCode(HWND control, const MSG* message) {
  if (!control) return 0;
  const WPARAM key = message ? message->wParam : 0;
  return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(message)));
}

// Climbs only while the window is both a child and a control parent; a child dialog without
// WS_EX_CONTROLPARENT is its own root.
HWND NavigationRoot(HWND dialog) {
  HWND root = dialog;
  while ((GetWindowLongA(root, GWL_STYLE) & WS_CHILD) && (GetWindowLongA(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
    const HWND parent = GetParent(root);
    if (!parent) break;
    root = parent;
  }
  return root;
}

namespace {

constexpr UINT kPushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

struct LookChange {
  HWND keep;
};

BOOL CALLBACK DropDefaultLook(HWND control, LPARAM lParam) {
  const auto* change = reinterpret_cast<const LookChange*>(lParam);
  if (control != change->keep && (DialogCode(control) & DLGC_DEFPUSHBUTTON))
    SendMessageA(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  return TRUE;
}

// The push button carrying the dialog's default id, anywhere inside it.
HWND DefaultButton(HWND dialog) {
  const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(answer) != DC_HASDEFID) return 0;
  const int id = LOWORD(answer);
  // GetDlgItem sees direct children only; the enumeration below also finds a button inside a
  // nested panel.
  if (HWND direct = GetDlgItem(dialog, id)) return direct;
  struct Search {
    int id;
    HWND found;
  } search{id, 0};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void ShowDefaultLook(HWND dialog, HWND push_button) {
  HWND target = push_button ? push_button : DefaultButton(dialog);
  // The default id may belong to something other than a push button. The target is then dropped,
  // and the loop below takes the look from every button that has it.
  if (target && !(DialogCode(target) & kPushButton)) target = 0;
  LookChange change{target};
  EnumChildWindows(dialog, DropDefaultLook, reinterpret_cast<LPARAM>(&change));
  // The code is asked again so that a button already showing the look is not restyled and redrawn.
  if (target && (DialogCode(target) & DLGC_UNDEFPUSHBUTTON)) SendMessageA(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  const UINT code = DialogCode(control);
  // The range 0 to -1 selects the whole text.
  if (code & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  ShowDefaultLook(NavigationRoot(dialog), (code & kPushButton) ? control : 0);
}

// The first match in control order wins; without one, kHasDefaultId stays as it was.
void RememberDefaultButton(HWND dialog) {
  for (HWND control : ControlsInOrder(dialog)) {
    if (!(DialogCode(control) & DLGC_DEFPUSHBUTTON)) continue;
    SetWord(dialog, kDefaultId, static_cast<DWORD>(GetDlgCtrlID(control)));
    SetFlags(dialog, kHasDefaultId);
    return;
  }
}

void ReleaseOwner(HWND dialog) {
  if (!(Flags(dialog) & kOwnerDisabled)) return;
  // Clearing the flag makes a second call do nothing, and an owner the modal loop did not disable
  // is left alone.
  SetFlags(dialog, 0, kOwnerDisabled);
  EnableWindow(GetWindow(dialog, GW_OWNER), TRUE);
}

}  // namespace platform::user::dialogs
