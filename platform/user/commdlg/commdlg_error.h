// The extended error of the common dialogs: each dialog call clears it on
// entry and sets it when it fails; CommDlgExtendedError reads it.
#pragma once

#include <platform/types.h>
#include <platform/user/dialogs.h>

namespace platform::user::commdlg {

void SetExtendedError(DWORD code);

// The dialog template `name` among the resources of `module`, or null with
// the extended error set (not found, not loaded or not locked).
LPCDLGTEMPLATE FindDialogTemplate(HMODULE module, LPCSTR name);

}  // namespace platform::user::commdlg
