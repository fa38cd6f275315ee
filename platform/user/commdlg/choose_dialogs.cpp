/*
 * Runs the modal dialogs of this group from one of three template sources and holds the small
 * helpers their procedures share. A caller first passes its record through AcceptRecord, which
 * resets the extended error, and then calls RunTemplate, which blocks until the dialog ends. While
 * it runs, CallHook lets the caller's hook answer a message first, and ItemText with ParseInt
 * reads numbers from edits.
 */
#include "choose_dialogs.h"

#include "commdlg_error.h"

#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform::user::commdlg {
namespace {

// The address of a function in this code identifies the module that holds the built-in templates.
HMODULE OwnModule() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&RunTemplate)); }

}  // namespace

INT_PTR RunTemplate(const TemplateRequest& request, HWND owner, DLGPROC proc, LPARAM param) {
  // The memory block is tested first, so it wins when `named` is set as well.
  if (request.in_memory) {
    if (!request.module) {
      SetExtendedError(CDERR_NOHINSTANCE);
      return -1;
    }
    const auto* bytes = static_cast<LPCDLGTEMPLATE>(GlobalLock(request.module));
    if (!bytes) {
      SetExtendedError(CDERR_MEMLOCKFAILURE);
      return -1;
    }
    const INT_PTR result = DialogBoxIndirectParamA(0, bytes, owner, proc, param);
    GlobalUnlock(request.module);
    if (result == -1) SetExtendedError(CDERR_DIALOGFAILURE);
    return result;
  }
  if (request.named && (!request.module || !request.name)) {
    SetExtendedError(request.module ? CDERR_NOTEMPLATE : CDERR_NOHINSTANCE);
    return -1;
  }
  const HMODULE module = request.named ? request.module : OwnModule();
  const LPCDLGTEMPLATE bytes = FindDialogTemplate(module, request.named ? request.name : request.own_name);
  if (!bytes) return -1;
  const INT_PTR result = DialogBoxIndirectParamA(module, bytes, owner, proc, param);
  if (result == -1) SetExtendedError(CDERR_DIALOGFAILURE);
  return result;
}

bool CallHook(LPCCHOOKPROC hook, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& answer) {
  if (!hook) return false;
  const UINT_PTR handled = hook(dialog, message, wParam, lParam);
  answer = static_cast<INT_PTR>(handled);
  return handled != 0;
}

// Accepts " 12 " as 12 and refuses "", "-", "+5" and "12a". A number too large for long fails
// through errno, which is why it is cleared before the call; `value` may be overwritten even then.
bool ParseInt(const char* text, long& value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text)) && *text != '-') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  if (errno || end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

// Text longer than 255 characters is cut to fit the buffer.
std::string ItemText(HWND dialog, int id) {
  char buffer[256] = {};
  GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

bool AcceptRecord(bool right_size, bool hook_missing) {
  SetExtendedError(0);
  if (!right_size) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return false;
  }
  if (hook_missing) {
    SetExtendedError(CDERR_NOHOOK);
    return false;
  }
  return true;
}

void SendHelpRequest(HWND dialog, HWND owner, const void* record) {
  if (owner)
    SendMessageA(owner, RegisterWindowMessageA(HELPMSGSTRINGA), static_cast<WPARAM>(dialog),
                 reinterpret_cast<LPARAM>(record));
}

}  // namespace platform::user::commdlg
