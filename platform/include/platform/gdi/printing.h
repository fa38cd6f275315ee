// Printers: the devices WIN.INI lists under "[devices]" ("driver,port").
// CreateDC on one gives a white raster page at the printer's resolution
// ("Resolution=" in the printer's own WIN.INI section, 300 by default) on
// Letter paper. EndPage prints the page to the output file named at
// CreateDC as a PNG; a printer whose driver is "PSCRIPT" takes PostScript
// through Escape instead and appends that text to the output file.
#pragma once

#include <platform/gdi/records.h>

#define QUERYESCSUPPORT 8
#define PASSTHROUGH 19
#define BEGIN_PATH 4096
#define CLIP_TO_PATH 4097
#define END_PATH 4098
#define CLIP_SAVE 0
#define CLIP_RESTORE 1
#define CLIP_INCLUSIVE 2
#define CLIP_EXCLUSIVE 3

extern "C" {

// QUERYESCSUPPORT answers whether the DC takes an escape (a 16- or 32-bit
// escape number as input). PASSTHROUGH takes a 16-bit length and the text
// and returns the length sent. The path escapes are answered by PostScript
// printers, whose paths travel as text; other DCs take no escape (0).
PLATFORM_API int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output);
// A fresh white page.
PLATFORM_API int StartPage(HDC hdc);
// Prints the page: 0 or less on failure.
PLATFORM_API int EndPage(HDC hdc);

}  // extern "C"
