// Text and path functions for zero-terminated ANSI strings that may hold
// double-byte characters of the current code page. Every scan steps by whole
// characters, so the second byte of a double-byte character is never taken
// for a separator, a dot or a blank.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

// chrConstStrStr flags
#define CHR_FIND_CHAR 0x10    // the needle is a character value, not an address
#define CHR_FIND_TEXT 0x20    // the needle is a text
#define CHR_FIND_ANYOF 0x40   // with CHR_FIND_TEXT: any single-byte character of the needle
#define CHR_FIND_LAST 0x100   // the last match instead of the first
#define CHR_FIND_NOCASE 0x1000

// chrConstStringPtr operations
#define CHR_PTR_START 1
#define CHR_PTR_END 2
#define CHR_PTR_LAST 3
#define CHR_PTR_NEXT 4
#define CHR_PTR_PREV 5

// chrGetFilePart flags; parts are appended in the order drive, directory,
// name, extension.
#define CHR_PART_DRIVE 0x10     // drive letter, or the root of a network path
#define CHR_PART_COLON 0x20     // with CHR_PART_DRIVE: keep the drive's colon
#define CHR_PART_DIR 0x40       // directory between the drive or root and the name
#define CHR_PART_DIRSEP 0x80    // with CHR_PART_DIR: end with a separator (else none)
#define CHR_PART_NAME 0x100     // file name without its extension
#define CHR_PART_DOT 0x200      // name and extension parts end with '.' (else none)
#define CHR_PART_EXT 0x400      // extension without its dot
#define CHR_PART_SETDIR 0x1000  // make the result the current directory (0x2000 too)
#define CHR_PART_CURDIR 0x4000  // take the current directory as the path

extern "C" {

// A match of `needle` in `text`, or null. With CHR_FIND_CHAR the needle is a
// character value cast to a pointer (a double-byte character as lead << 8 |
// trail); character 0 finds the terminating zero.
QNDUL_API LPSTR chrConstStrStr(LPCSTR text, LPCSTR needle, UINT flags);
// Moves through the text by characters (operations above) and stores the
// byte offset of the result (0 when the result is null). `offset` is read by
// CHR_PTR_NEXT and CHR_PTR_PREV.
QNDUL_API LPSTR chrConstStringPtr(LPCSTR text, LONG* offset, INT operation);
// Copies the parts of a path that the flags select into `destination`
// (at most size - 1 bytes and a zero; size 0 is unlimited). With a null
// destination returns a new block, freed by chrFreeFilePart. Null on failure.
QNDUL_API LPSTR chrGetFilePart(LPCSTR path, UINT flags, LPSTR destination, INT size);
// Frees a block made by chrGetFilePart and returns null; any other address is
// left alone and returned.
QNDUL_API LPSTR chrFreeFilePart(LPSTR part);
// Splits a path: drive with its colon (3 bytes), directory with its trailing
// separator, name, extension with its dot (256 bytes each). Null buffers are
// skipped.
QNDUL_API void chrSplitPath(LPCSTR path, LPSTR drive, LPSTR directory, LPSTR name, LPSTR extension);
// The full path of `path`; null for a null argument, a size below 260 or
// when the path cannot be resolved.
QNDUL_API LPSTR chrFullPath(LPSTR destination, LPCSTR path, INT size);
// The last '.', '/' or '\', or null.
QNDUL_API LPSTR chrFindTypeOrDir(LPCSTR text);
// Number of characters (not bytes); 0 for null.
QNDUL_API INT ansiStrLen(LPCSTR text);
// TRUE when the text holds a double-byte character of the current code page.
QNDUL_API BOOL chrIsDBString(LPCSTR text);
// Whether the byte at `address` begins a double-byte character of the text
// starting at `start`; with a null start, whether it is a lead byte.
QNDUL_API BOOL chrIsLeadByte(LPCSTR address, LPCSTR start);
// Length + 1 when the text is shorter than n bytes; otherwise the bytes of
// the whole characters that fit in n.
QNDUL_API INT chrTrimmedLen(LPCSTR text, INT n);
// Copies chrTrimmedLen(source, n) bytes: a short text with its zero, a long
// one cut at a character boundary and not terminated.
QNDUL_API LPSTR chrStrCpyN(LPSTR destination, LPCSTR source, INT n);
// 0 when both texts, each cut as by chrTrimmedLen, are equal; 1 otherwise.
QNDUL_API INT chrStrCmpN(LPCSTR a, LPCSTR b, INT n);
// Tokeniser: a text starts a scan, null continues the last one (one scan per
// process).
QNDUL_API LPSTR chrStrTok(LPSTR text, LPCSTR separators);
// Reverses the characters in place, double-byte characters kept whole.
QNDUL_API LPSTR chrRev(LPSTR text);
// Byte offset of the character after `count` characters; mode 2 adds one
// when that character is double-byte. -1 for null.
QNDUL_API INT chrGetCharOffset(LPCSTR text, INT count, INT mode);
// Appends '\' unless the path ends in '\' or '/'; returns the new length,
// -1 for null.
QNDUL_API INT bxAppendSlash(LPSTR path);
// Cuts the blanks and tabs that end the text; returns where it now ends, or
// null when nothing was cut.
QNDUL_API LPSTR bxStripTrailingSpaces(LPSTR text);

}  // extern "C"
