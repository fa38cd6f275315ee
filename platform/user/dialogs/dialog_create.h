// Building a dialog window and its controls from template bytes.
#pragma once

#include <platform/user/dialogs.h>

#include <span>

namespace platform::user::dialogs {

// The bytes of a template handed in by address: a global memory block's
// size when the address is one, else as far as the template itself says.
std::span<const BYTE> TemplateBytes(LPCDLGTEMPLATEA dialog_template);
// The bytes of an RT_DIALOG resource found through the resource chain;
// empty with the error set when there is none.
std::span<const BYTE> TemplateResource(HINSTANCE instance, LPCSTR name);

// A modal dialog is left hidden for its loop to show.
HWND CreateFromTemplate(HINSTANCE instance, std::span<const BYTE> bytes, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal);

}  // namespace platform::user::dialogs
