// GetDefaultPrinterA: the printer the system prints to when nobody chose
// one: WIN.INI's "[windows] device", else CUPS's default destination.
#pragma once

#include <platform/types.h>

extern "C" {

// The name into `buffer` (its size in `size`, which takes the length with
// the terminating zero); FALSE with ERROR_FILE_NOT_FOUND when there is no
// default printer, with ERROR_INSUFFICIENT_BUFFER (and the size needed)
// when the buffer is short.
PLATFORM_API BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD size);

}  // extern "C"

#define GetDefaultPrinter GetDefaultPrinterA
