// Last error, MulDiv, ANSI code pages and the ANSI string functions.
#pragma once

#include <platform/types.h>

#include <cstdarg>

#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_DRIVE 15L
#define ERROR_CURRENT_DIRECTORY 16L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_NOT_READY 21L
#define ERROR_SEEK 25L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_HANDLE_EOF 38L
#define ERROR_HANDLE_DISK_FULL 39L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_CANNOT_MAKE 82L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BROKEN_PIPE 109L
#define ERROR_OPEN_FAILED 110L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BUSY 170L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_NOT_OWNER 288L
#define ERROR_PARTIAL_COPY 299L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_PRINTER_NAME 1801L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_TIMEOUT 1460L

// Code pages the ANSI functions understand. Single-byte pages other than
// 1252 are converted through the host's character sets where it has them.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_1252 1252
#define CP_932 932
#define CP_936 936
#define CP_949 949
#define CP_950 950
#define CP_UTF8 65001

// Conversion flags.
#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

extern "C" {

PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD error);

// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0
// or the result does not fit in 32 bits.
PLATFORM_API int MulDiv(int number, int numerator, int denominator);

// The process's ANSI code page (1252 unless set). Returns FALSE for a code
// page the layer has no table for.
PLATFORM_API UINT GetACP();
PLATFORM_API BOOL SetACP(UINT codePage);

PLATFORM_API BOOL IsDBCSLeadByte(BYTE testChar);
PLATFORM_API BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
// Step by whole characters of the current code page: a lead byte and its
// trail byte are one character, a lead byte before the terminator is one
// byte, and CharNextA never moves past the terminator.
PLATFORM_API LPSTR CharNextA(LPCSTR current);
PLATFORM_API LPSTR CharPrevA(LPCSTR start, LPCSTR current);
// With a pointer whose high bits are zero, converts the single character in
// the low byte and returns it; otherwise converts the string in place.
PLATFORM_API LPSTR CharUpperA(LPSTR text);
PLATFORM_API LPSTR CharLowerA(LPSTR text);
PLATFORM_API DWORD CharUpperBuffA(LPSTR text, DWORD length);
PLATFORM_API DWORD CharLowerBuffA(LPSTR text, DWORD length);
// ANSI text to the OEM code page (437 unless the ANSI page is set to
// another); characters the OEM page lacks become "?".
PLATFORM_API BOOL CharToOemA(LPCSTR source, LPSTR destination);
PLATFORM_API BOOL CharToOemBuffA(LPCSTR source, LPSTR destination, DWORD length);
PLATFORM_API BOOL IsCharAlphaA(CHAR ch);
PLATFORM_API BOOL IsCharAlphaNumericA(CHAR ch);
PLATFORM_API BOOL IsCharUpperA(CHAR ch);
PLATFORM_API BOOL IsCharLowerA(CHAR ch);

// Null-safe: a null text has length 0, sorts before any other and makes the
// copies return null. lstrcmpA compares bytes; lstrcmpiA folds the letters of
// the current code page and compares double-byte characters exactly.
PLATFORM_API int lstrlenA(LPCSTR text);
PLATFORM_API int lstrcmpA(LPCSTR a, LPCSTR b);
PLATFORM_API int lstrcmpiA(LPCSTR a, LPCSTR b);
PLATFORM_API LPSTR lstrcpyA(LPSTR dest, LPCSTR src);
// Copies at most maxLength - 1 bytes and terminates; maxLength <= 0 writes
// nothing.
PLATFORM_API LPSTR lstrcpynA(LPSTR dest, LPCSTR src, int maxLength);
PLATFORM_API LPSTR lstrcatA(LPSTR dest, LPCSTR src);

// %[-#0][width][.precision][h|l]type with d i u x X c C s S; 'l' is 32
// bits; no floating point. Output is limited to 1,024 bytes including the
// terminator, as on the platform; returns the count of bytes written without
// the terminator.
PLATFORM_API int wsprintfA(LPSTR out, LPCSTR format, ...);
PLATFORM_API int wvsprintfA(LPSTR out, LPCSTR format, va_list args);

// Convert between a code page (CP_ACP, 1252, the DBCS pages, CP_UTF8, and
// other single-byte pages the host knows) and UTF-16. Return the count of
// units written, or the size needed when the output size is 0; 0 with the
// last error set on failure. Code inside the layer uses
// internal/text_codec.h for UTF-8 at the Linux boundary.
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dest, int destLength);
PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dest, int destLength,
                                     LPCSTR defaultChar, LPBOOL usedDefault);

}  // extern "C"

#define lstrlen lstrlenA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define lstrcpy lstrcpyA
#define lstrcpyn lstrcpynA
#define lstrcat lstrcatA
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA
#define CharNext CharNextA
#define CharPrev CharPrevA
#define CharUpper CharUpperA
#define CharLower CharLowerA
#define CharUpperBuff CharUpperBuffA
#define CharLowerBuff CharLowerBuffA
#define IsCharAlphaNumeric IsCharAlphaNumericA
#define IsCharAlpha IsCharAlphaA
#define IsCharUpper IsCharUpperA
#define IsCharLower IsCharLowerA

