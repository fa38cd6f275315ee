// The program's one current printer: its device name, the system's default
// printer the first time it is needed, and its device mode (kept by the
// Print dialog's LoadPrinterDevMode).
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

// TRUE when a printer name is known; reads the profile the first time, or
// every time with `force`.
BOOL ReadDefaultPrinter(BOOL force);
// Makes the printer current when its device mode can be read; otherwise
// no printer is current.
BOOL UsePrinter(LPCSTR device);
const CString& GetCurrentPrinterName();
