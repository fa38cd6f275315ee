// Modal dialogs: the owner is disabled, the dialog's own message loop runs
// until EndDialog, and WM_QUIT is handed on to the caller's loop. Unattended,
// a dialog that would wait for input prints what it says and is cancelled.
#include "user/dialogs/dialog_create.h"
#include "user/dialogs/dialog_state.h"

#include <platform/user.h>
#include <platform/user/hooks.h>
#include <platform/user/message_box.h>

#include <strings.h>

#include <cstdio>
#include <string>

using namespace platform::user::dialogs;

namespace {

// The loop condition of RunModal, tested again after each step that can run a handler. IsWindow
// comes first, so the flags are read only from a window that still exists.
bool Running(HWND dialog) { return IsWindow(dialog) && !(Flags(dialog) & kEnded); }

std::string TextOf(HWND window) {
  char text[1024] = {};
  // Text beyond 1023 characters is cut off; a window without text gives an empty string.
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The caption, then the text of every static control that has one.
void PrintCancelled(HWND dialog) {
  std::string out = TextOf(dialog) + ":";
  // Only direct children are visited, so labels inside a nested panel are not printed.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    char kind[32] = {};
    GetClassNameA(child, kind, sizeof kind);
    const std::string text = TextOf(child);
    if (strcasecmp(kind, "Static") == 0 && !text.empty()) out += " " + text;
  }
  std::fprintf(stderr, "%s [cancelled: unattended]\n", out.c_str());
}

// Returns what EndDialog stored, -1 when there is no template or creation fails, and 0 when
// WM_QUIT or a plain DestroyWindow ended the loop.
INT_PTR RunModal(HINSTANCE instance, std::span<const BYTE> bytes, HWND parent, DLGPROC proc, LPARAM param) {
  if (bytes.empty()) return -1;
  const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : 0;
  // An owner that was already disabled, for example by an outer modal dialog, is left alone here
  // and so is not enabled too early on the way out.
  const bool disable_owner = owner && IsWindowEnabled(owner);
  if (disable_owner) EnableWindow(owner, FALSE);
  const HWND dialog = CreateFromTemplate(instance, bytes, parent, proc, param, true);
  if (!dialog) {
    if (disable_owner) EnableWindow(owner, TRUE);
    return -1;
  }
  SetFlags(dialog, kModal | (disable_owner ? kOwnerDisabled : 0));
  const bool idle_messages = !(GetWindowLongA(dialog, GWL_STYLE) & DS_NOIDLEMSG);
  bool shown = false;
  bool quit = false;
  WPARAM quit_code = 0;
  MSG msg;
  while (Running(dialog)) {
    // The peek only asks whether the queue is empty; GetMessageA below takes the message out.
    if (!PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) {
      if (!shown) {
        shown = true;
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        // Showing and painting can queue messages, so the queue is looked at again before the
        // owner is told of idleness.
        continue;
      }
      if (idle_messages && owner) SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, static_cast<LPARAM>(dialog));
      // The owner's WM_ENTERIDLE handler may have ended the dialog, and GetMessageA would then
      // wait for nothing.
      if (!Running(dialog)) break;
      // The second peek lets messages posted by the idle handler run before the dialog is
      // cancelled.
      if (platform::user::Unattended() && !PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) {
        PrintCancelled(dialog);
        EndDialog(dialog, IDCANCEL);
        break;
      }
    }
    if (!GetMessageA(&msg, 0, 0, 0)) {
      quit = true;
      quit_code = msg.wParam;
      break;
    }
    if (CallMsgFilterA(&msg, MSGF_DIALOGBOX)) continue;
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  INT_PTR result = 0;
  if (IsWindow(dialog)) {
    if (!quit) result = Result(dialog);
    // Works from the dialog's handle, so it has to run before DestroyWindow.
    ReleaseOwner(dialog);
    DestroyWindow(dialog);
  } else if (disable_owner && IsWindow(owner)) {
    // The dialog was destroyed without EndDialog.
    EnableWindow(owner, TRUE);
  }
  // Posted last, so that the caller's loop meets WM_QUIT only after the dialog is gone.
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
  return result;
}

}  // namespace

extern "C" {

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
  return RunModal(instance, dialogTemplate ? TemplateBytes(dialogTemplate) : std::span<const BYTE>{}, parent, proc,
                  param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  return RunModal(instance, TemplateResource(instance, templateName), parent, proc, param);
}

}  // extern "C"
