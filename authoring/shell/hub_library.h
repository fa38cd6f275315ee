// The hub library `qndhb50` as the exchange client calls it: its `bxh*`
// entry points, bound by name from the library beside the program when one
// is there. No binding means no hub: registration fails.
#pragma once

#include <platform/types.h>

using bxhHookProc = LONG (*)(HWND window, UINT message, WPARAM first, LPARAM second, DWORD dataId);

struct bxHubLibrary {
  LONG (*Register)(DWORD* hub, LONG* value, HWND window, LONG one);
  LONG (*Unregister)(DWORD hub);
  HGLOBAL (*QueryRenderFormats)(DWORD dataId);
  LONG (*RequestData)(DWORD dataId, WORD* modes, WORD* formats);
  LONG (*GetData)(DWORD dataId, void* buffer, DWORD size, DWORD* nextSize, WORD* nextMode);
  DWORD (*StartDrag)(DWORD hub, HWND window, const WORD* classes, const WORD* modes, const WORD* formats);
  LONG (*MouseMove)(DWORD hub, HWND window, LONG x, LONG y);
  LONG (*EndDrag)(DWORD hubOrCancel);
  LONG (*SendData)(DWORD hub, HGLOBAL data, DWORD size, WORD mode, WORD* format, WORD* nextMode);
  LONG (*ExecuteApp)(LONG one, LONG launchMode, LPCSTR commandLine, LONG flag, HWND window, LONG zero,
                     bxhHookProc callback, LONG last);
};

// The bound library, loaded on first use from "qndhb50" (the program's
// folder first); null when it is missing or lacks an entry point.
const bxHubLibrary* bxGetHubLibrary();
// Binds the library at this path instead (tests bind a fake); FALSE when it
// cannot be loaded or lacks an entry point, and then there is no hub.
BOOL bxBindHubLibrary(LPCSTR path);
