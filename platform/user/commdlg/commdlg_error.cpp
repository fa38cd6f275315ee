// One extended error per thread, as each thread runs its own dialogs.
#include "commdlg_error.h"

#include <platform/user/commdlg.h>

namespace platform::user::commdlg {
namespace {

thread_local DWORD extended_error = 0;

}  // namespace

void SetExtendedError(DWORD code) { extended_error = code; }

}  // namespace platform::user::commdlg

extern "C" DWORD CommDlgExtendedError() { return platform::user::commdlg::extended_error; }
