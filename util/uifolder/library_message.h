// Messages of the folder browser.
#pragma once

#include <platform/types.h>

namespace bx_folder {

// Shows one of the library's strings in a message box with an OK button.
void ShowLibraryMessage(HWND owner, UINT stringId);

}  // namespace bx_folder
