// One extended error per thread, as each thread runs its own dialogs; the
// template lookup that sets it.
#include "commdlg_error.h"

#include <platform/resources.h>
#include <platform/user/commdlg.h>

namespace platform::user::commdlg {
namespace {

thread_local DWORD extended_error = 0;

}  // namespace

void SetExtendedError(DWORD code) { extended_error = code; }

LPCDLGTEMPLATE FindDialogTemplate(HMODULE module, LPCSTR name) {
  const HRSRC found = FindResourceA(module, name, RT_DIALOG);
  if (!found) {
    SetExtendedError(CDERR_FINDRESFAILURE);
    return nullptr;
  }
  const HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) {
    SetExtendedError(CDERR_LOADRESFAILURE);
    return nullptr;
  }
  const auto* bytes = static_cast<LPCDLGTEMPLATE>(LockResource(loaded));
  if (!bytes) SetExtendedError(CDERR_LOCKRESFAILURE);
  return bytes;
}

}  // namespace platform::user::commdlg

extern "C" DWORD CommDlgExtendedError() { return platform::user::commdlg::extended_error; }
