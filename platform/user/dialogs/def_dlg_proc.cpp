// The dialog class: DefDlgProcA, the default button, focus kept across
// activation, and EndDialog.
#include "user/dialogs/dialog_state.h"
#include "user/dialogs/navigation.h"
#include "user/system_classes.h"

#include <platform/gdi.h>
#include <platform/user.h>

using namespace platform::user;
using namespace platform::user::dialogs;

namespace {

// Messages whose answer is the dialog procedure's own result rather than
// DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  // The colour messages answer with a brush handle, which the procedure returns as its own result.
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
         message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
         message == WM_QUERYDRAGICON;
}

bool Inside(HWND dialog, HWND control) { return control && control != dialog && IsChild(dialog, control); }

// Focus outside the dialog, or on the dialog itself, leaves the previously saved control in place.
void SaveFocus(HWND dialog) {
  const HWND focus = GetFocus();
  if (Inside(dialog, focus)) SetWord(dialog, kSavedFocus, focus);
}

void RestoreFocus(HWND dialog) {
  HWND saved = Word(dialog, kSavedFocus);
  // The saved control may have been destroyed or become unreachable since; the first tab stop then
  // takes its place.
  if (!Inside(dialog, saved) || !Reachable(saved)) saved = GetNextDlgTabItem(dialog, 0, FALSE);
  if (saved) FocusControl(dialog, saved);
}

// A push button with the default look, anywhere in the dialog.
HWND FindDefaultLook(HWND dialog) {
  for (HWND control : ControlsInOrder(dialog))
    if (DialogCode(control) & DLGC_DEFPUSHBUTTON) return control;
  return 0;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  const HWND root = NavigationRoot(dialog);
  HWND target;
  // With a nonzero low word wParam is the control itself; otherwise it is a direction, nonzero for
  // the previous tab stop.
  if (LOWORD(lParam)) {
    target = static_cast<HWND>(wParam);
  } else {
    const HWND focus = GetFocus();
    target = GetNextDlgTabItem(root, Inside(root, focus) ? focus : 0, wParam != 0);
  }
  if (Inside(root, target)) FocusControl(root, target);
  return 0;
}

// Stores the id even if no control has it; DefaultId then reports it ahead of any button that
// merely looks default.
LRESULT SetDefaultId(HWND dialog, WPARAM id) {
  SetWord(dialog, kDefaultId, static_cast<DWORD>(id));
  SetFlags(dialog, kHasDefaultId);
  const HWND focus = GetFocus();
  // A focused push button keeps the look; it comes back to the default one
  // when the focus leaves.
  if (Inside(dialog, focus) && (DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return TRUE;
  ShowDefaultLook(dialog, 0);
  return TRUE;
}

LRESULT DefaultId(HWND dialog) {
  // The id goes in the low word and the marker in the high word, so 0 can mean that there is no
  // default button.
  if (Flags(dialog) & kHasDefaultId) return MAKELONG(Word(dialog, kDefaultId), DC_HASDEFID);
  if (HWND button = FindDefaultLook(dialog)) return MAKELONG(GetDlgCtrlID(button), DC_HASDEFID);
  return 0;
}

LRESULT Erase(HWND dialog, HDC hdc) {
  // The dialog asks itself, so its procedure can supply the brush; otherwise DefWindowProcA gives
  // the COLOR_3DFACE one.
  const auto brush = static_cast<HBRUSH>(
      SendMessageA(dialog, WM_CTLCOLORDLG, static_cast<WPARAM>(hdc), static_cast<LPARAM>(dialog)));
  if (!brush) return 0;
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(hdc, &client, brush);
  return 1;
}

LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return Erase(dialog, static_cast<HDC>(wParam));
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE)
        SaveFocus(dialog);
      else
        RestoreFocus(dialog);
      // Returning here matters: DefWindowProcA would put the focus on the dialog itself if no
      // child had it.
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(dialog);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) SaveFocus(dialog);
      break;
    case WM_CLOSE: {
      const HWND cancel = GetDlgItem(dialog, IDCANCEL);
      // Closing only posts a Cancel command and destroys nothing; the program decides what
      // follows. A disabled Cancel button blocks it, while a missing one still posts, with a null
      // control.
      if (!cancel || IsWindowEnabled(cancel))
        PostMessageA(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_NCDESTROY:
      // Only a font flagged as the dialog's own is deleted; any other belongs to someone else.
      if (Flags(dialog) & kOwnsFont) {
        DeleteObject(Word(dialog, kFont));
        SetFlags(dialog, 0, kOwnsFont);
      }
      break;
    case WM_GETFONT:
      return static_cast<LRESULT>(Word(dialog, kFont));
    case WM_NEXTDLGCTL:
      return NextControl(dialog, wParam, lParam);
    case DM_GETDEFID:
      return DefaultId(dialog);
    case DM_SETDEFID:
      return SetDefaultId(dialog, wParam);
    case DM_REPOSITION:
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command can carry a hit code, so they are masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_CONTEXTHELP) {
        RunContextHelpMode(dialog);
        return 0;
      }
      break;
  }
  return DefWindowProcA(dialog, message, wParam, lParam);
}

LRESULT CALLBACK DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcA(dialog, message, wParam, lParam);
}

const SystemClassRegistrar registrar([] {
  WNDCLASSEXA wc = ControlClass(WC_DIALOG, CS_DBLCLKS | CS_SAVEBITS, DialogClassProc);
  // The extra bytes hold the DWLP_ words that DefDlgProcA reads and writes, so the class must
  // reserve them.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  return wc;
}());

}  // namespace

extern "C" {

// The dialog procedure sees each message first, and DialogDefault runs only when it answers 0. A
// nonzero answer means handled, and the real result is then usually taken from DWLP_MSGRESULT.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(dialog)) return 0;
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  // Cleared first, so that a procedure that sets no result answers 0 and not a value left from an
  // earlier message.
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
  const INT_PTR handled = proc ? proc(dialog, message, wParam, lParam) : 0;
  if (handled) {
    if (AnswersDirectly(message)) return handled;
    // The procedure may have destroyed the dialog, and its window words with it.
    return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
  }
  if (!IsWindow(dialog)) return 0;
  return DialogDefault(dialog, message, wParam, lParam);
}

// Records the result and marks the dialog as ended without destroying it. A modal one is also
// hidden and its owner released; for a modeless one nothing more happens here.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsWindow(dialog)) return FALSE;
  SetResult(dialog, result);
  SetFlags(dialog, kEnded);
  if (Flags(dialog) & kModal) {
    // The owner comes back first so that it takes the activation.
    const HWND owner = GetWindow(dialog, GW_OWNER);
    // Read before hiding, since hiding can itself move the activation.
    const bool was_active = GetActiveWindow() == dialog;
    ReleaseOwner(dialog);
    ShowWindow(dialog, SW_HIDE);
    if (was_active && owner && IsWindowEnabled(owner) && GetActiveWindow() != owner) SetActiveWindow(owner);
    // Wakes a loop that waits in GetMessage.
    PostMessageA(dialog, WM_NULL, 0, 0);
  }
  return TRUE;
}

}  // extern "C"
