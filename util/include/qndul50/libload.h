// Loading the suite's libraries by type code, and binding their entry
// points into a caller's record.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

// Library type codes.
#define BXLIB_NAMED 0
#define BXLIB_ENGINE 1
#define BXLIB_MOVIE 2
#define BXLIB_ENGINE3 3
#define BXLIB_SOUND 4
#define BXLIB_ACTOR 5
#define BXLIB_FTP 6
#define BXLIB_PPT4 7
#define BXLIB_FILTER 8
#define BXLIB_PPT97 9
#define BXLIB_AUTHORING 12
#define BXLIB_DRAWING 13
#define BXLIB_VFW 14
#define BXLIB_TEXTURE 16
#define BXLIB_LOCATE 2000

// What bxLoadLibrary returns for a file found with BXLIB_LOCATE.
#define BXLIB_FOUND 33

// bxLoadLibraryCalls operations.
#define BXLC_UNBIND 0
#define BXLC_BIND 1
#define BXLC_SETBINDER 2

struct bxLibraryCalls {
  DWORD size;      // as the caller fills it; not read here
  DWORD reserved;  // not touched
  DWORD type;      // library type code
  HMODULE module;  // 0 when not loaded
  FARPROC calls[7];
};

// Called with BXLC_BIND after loading and BXLC_UNBIND before unloading.
typedef LONG (*bxLibraryBinder)(LONG operation, bxLibraryCalls* record);

extern "C" {

// Finds and loads a library: the name given for type 0 (and unknown types),
// the suite's file for the others. A bare name is looked for beside the
// utility library, then beside the program, then by the platform's library
// search; never in the current directory. A name without an extension gets
// ".dll". With `module`, stores the handle there and returns 1; otherwise
// returns the handle. BXLIB_LOCATE only writes the found full path back into
// `name` (MAX_PATH bytes) and returns BXLIB_FOUND. 0 on any failure.
QNDUL_API HMODULE bxLoadLibrary(LONG type, LPSTR name, HMODULE* module);
// BXLC_BIND loads and binds `record` (1 when bound); BXLC_UNBIND unbinds and
// unloads it; BXLC_SETBINDER registers `record` as the bxLibraryBinder of
// the media-handler types 2, 4, 5, 13 and 16 and returns 0.
QNDUL_API LONG bxLoadLibraryCalls(LONG operation, void* record);

}  // extern "C"
