// Listing a folder into a list box (LB_DIR, CB_DIR, DlgDirList*).
#pragma once

#include <platform/user.h>

namespace platform::user::controls {

// Adds the entries `spec` names to `list` with `add_message` (LB_ADDSTRING
// or CB_ADDSTRING): files by name, folders as "[name]", drives as "[-c-]".
// The index of the last entry added; LB_ERR when none was.
LRESULT ListDirectory(HWND list, UINT add_message, UINT attributes, const char* spec);

}  // namespace platform::user::controls
