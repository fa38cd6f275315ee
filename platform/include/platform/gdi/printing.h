// Printers: the devices WIN.INI lists under "[devices]" ("driver,port").
// CreateDC on one gives a white raster page at the printer's resolution
// ("Resolution=" in the printer's own WIN.INI section, 300 by default) on
// Letter paper. Outside a print job, EndPage prints the page to the output
// file named at CreateDC as a PNG; a printer whose driver is "PSCRIPT"
// takes PostScript through Escape instead and appends that text to the
// output file. A job (StartDoc to EndDoc) whose output is a file (the
// DOCINFO output name, else a port that is a path) is written as one
// PostScript file, pages as their rasters with the pass-through text of
// each page over it; a ".png" output keeps the PNG pages.
#pragma once

#include <platform/gdi/devmode.h>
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

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)

#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // a file for the job; wins over the printer's port
  LPCSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFOA* LPDOCINFOA;
typedef DOCINFOA DOCINFO;

// Asked between the bands of a page (code 0); FALSE cancels the job.
typedef BOOL(CALLBACK* ABORTPROC)(HDC hdc, int code);

extern "C" {

// A job id above 0, or SP_ERROR (a job already running, an output that
// cannot be made).
PLATFORM_API int StartDocA(HDC hdc, const DOCINFOA* info);
// Ends the job; its file takes its name. Above 0, or SP_ERROR.
PLATFORM_API int EndDoc(HDC hdc);
// Ends the job and removes what it wrote.
PLATFORM_API int AbortDoc(HDC hdc);
PLATFORM_API int SetAbortProc(HDC hdc, ABORTPROC proc);
// The printer's device mode: mode 0 answers the record's size; DM_IN_BUFFER
// merges the fields `in` marks into the printer's defaults (values no
// printer takes fail), DM_OUT_BUFFER copies the result to `out`. IDOK, or
// -1 for a printer WIN.INI does not list. No dialog is shown.
PLATFORM_API LONG DocumentPropertiesA(HWND window, HANDLE printer, LPSTR deviceName, DEVMODEA* out,
                                      const DEVMODEA* in, DWORD mode);

// QUERYESCSUPPORT answers whether the DC takes an escape (a 16- or 32-bit
// escape number as input). PASSTHROUGH takes a 16-bit length and the text
// and returns the length sent. The path escapes are answered by PostScript
// printers, whose paths travel as text; other DCs take no escape (0).
PLATFORM_API int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output);
// A fresh white page.
PLATFORM_API int StartPage(HDC hdc);
// Prints the page: 0 or less on failure (SP_APPABORT when the abort
// procedure cancelled the job).
PLATFORM_API int EndPage(HDC hdc);

}  // extern "C"

#define StartDoc StartDocA
#define DocumentProperties DocumentPropertiesA
