// The framework's message boxes: over the main window, captioned with the
// application's name, answered through the application's DoMessageBox; and
// the "%1" / "%2" formatting of the framework's prompt strings.
#pragma once

#include <platform/afx/string.h>
#include <platform/user/message_box.h>

// The help context of a prompt on screen: this base plus the prompt's id.
#define HID_BASE_PROMPT 0x00030000UL

PLATFORM_API int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
// The string `promptId` of the resource chain (the framework's own last).
PLATFORM_API int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// `format` with each "%1" .. "%9" replaced by its argument (missing ones
// by nothing).
PLATFORM_API void AfxFormatStrings(CString& text, LPCSTR format, const LPCSTR* args, int count);
// The string `id` formatted with one or two arguments.
PLATFORM_API void AfxFormatString1(CString& text, UINT id, LPCSTR arg1);
PLATFORM_API void AfxFormatString2(CString& text, UINT id, LPCSTR arg1, LPCSTR arg2);
