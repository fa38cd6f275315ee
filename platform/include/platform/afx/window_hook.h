// The framework's creation hook: the next window created on this thread is
// attached to a CWnd object before its first message.
#pragma once

#include <platform/afx/wnd.h>

// Makes `wnd` the object that takes the next window created on this thread
// (until AfxUnhookWindowCreate). Calls nest: each hook needs its unhook.
PLATFORM_API void AfxHookWindowCreate(CWnd* wnd);

// Ends the latest AfxHookWindowCreate: TRUE when a window was attached to
// its object, FALSE when none was (creation failed or never happened) or
// when no hook is open.
PLATFORM_API BOOL AfxUnhookWindowCreate();
