// The extended error of the common dialogs: each dialog call clears it on
// entry and sets it when it fails; CommDlgExtendedError reads it.
#pragma once

#include <platform/types.h>

namespace platform::user::commdlg {

void SetExtendedError(DWORD code);

}  // namespace platform::user::commdlg
