// Registration of the utility library's window classes.
#pragma once

#include <platform/user.h>
#include <qndul50/export.h>

extern "C" {

// Registers `className` with `style` plus CS_GLOBALCLASS, no class extra
// bytes, `windowExtra` window bytes, the cursor given (the arrow when 0), the
// window-colour background and no menu. TRUE when the class is registered,
// also when it already was with the same window procedure.
QNDUL_API BOOL bxRegisterWindowClass(UINT style, WNDPROC windowProc, int windowExtra, HINSTANCE instance,
                                     HICON icon, HCURSOR cursor, LPCSTR className);

}  // extern "C"
