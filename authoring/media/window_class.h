// The window class of the program's own painted windows (the rulers, the
// Timeline's tracks): the framework's window procedure, double clicks, the
// arrow cursor and no background brush, registered once under its name.
#pragma once

#include <platform/afx/wnd.h>

// The class of the name, registered when it is not yet; the name.
LPCSTR RegisterPaintedWindowClass(LPCSTR name);
