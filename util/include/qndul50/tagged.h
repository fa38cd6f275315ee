// Tagged-record sequences: a 4-byte tag (a 2-character type and a
// 2-character identifier, or any 4 characters for a named record), then a
// value sized by the type, or a length and a body.
//
// Every function takes the caller's position counter (the absolute stream
// position of the next byte) and advances it; readers also take a limit
// that no read may pass.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

// A 2-character type code as the file holds it: the first character in the
// low byte.
#define FL_TYPE(a, b) ((DWORD)(BYTE)(a) | ((DWORD)(BYTE)(b) << 8))

#define FLT_RC FL_TYPE('R', 'C')
#define FLT_rc FL_TYPE('r', 'c')
#define FLT_PT FL_TYPE('P', 'T')
#define FLT_pt FL_TYPE('p', 't')
#define FLT_NC FL_TYPE('N', 'C')
#define FLT_SH FL_TYPE('S', 'H')
#define FLT_wd FL_TYPE('w', 'd')
#define FLT_BL FL_TYPE('B', 'L')
#define FLT_BY FL_TYPE('B', 'Y')
#define FLT_by FL_TYPE('b', 'y')
#define FLT_CL FL_TYPE('C', 'L')
#define FLT_DO FL_TYPE('D', 'O')
#define FLT_LO FL_TYPE('L', 'O')
#define FLT_TV FL_TYPE('T', 'V')
#define FLT_FX FL_TYPE('F', 'X')
#define FLT_dw FL_TYPE('d', 'w')
#define FLT_ST FL_TYPE('S', 'T')
#define FLT_fn FL_TYPE('f', 'n')
#define FLT_ps FL_TYPE('p', 's')
#define FLT_tg FL_TYPE('t', 'g')
#define FLT_td FL_TYPE('t', 'd')
#define FLT_tz FL_TYPE('t', 'z')
#define FLT_EN FL_TYPE('E', 'N')
#define FLT_nn FL_TYPE('n', 'n')
#define FLT_1B FL_TYPE('1', 'B')

// Entry flags.
#define FLF_SWAP 0x10      // the value's bytes are swapped before they are returned
#define FLF_PACKED 0x20    // with FLF_SWAP: a "tg" entry also matches its packed "Z" variant
#define FLF_SHORTLEN 0x40  // the length word is 16-bit

// flReadLL flags and results.
#define FLR_INDEX 1        // return the entry's index instead of its code
#define FLR_STOP 2         // stop after the first record that matches nothing
#define FL_NOMATCH 32000   // with -1 (end, limit, error) or -2 (FLR_STOP) in the out value

// One entry of a caller's record table. Entry 0 is the header: code 0 and,
// in `type`, the index where the next search starts (set it to 1 before the
// first read). The last entry has code 0.
struct flTagTable {
  LONG code;
  DWORD type;
  char tag[4];  // "tg": the whole tag; otherwise the identifier and two characters of the packed variant
  BYTE spare;
  BYTE flags;
};

// flReadArray / flWriteArray kinds.
#define FLA_SHORTS 1  // 16-bit stored, 32-bit in memory
#define FLA_POINTS 2  // two 16-bit stored, two 32-bit in memory
#define FLA_RECTS 3   // four 16-bit stored, four 32-bit in memory
#define FLA_LONGS 4   // 32-bit both

extern "C" {

// Reads records until one matches the table; its code (or index), its value
// in `out` (at least 8 bytes). FL_NOMATCH when nothing matched.
QNDUL_API LONG flReadLL(LONG stream, LONG* position, LONG limit, flTagTable* table, void* out, LONG outCapacity,
                        DWORD flags);
// Reads `count` raw bytes of the current record, not past `limit`; FALSE at the limit or on a read error.
QNDUL_API BOOL flReadStuff(LONG stream, LONG* position, LONG limit, void* buffer, LONG count);
// Moves the stream and the position on by `count` bytes; FALSE on a seek error.
QNDUL_API BOOL flSkipTagLL(LONG stream, LONG* position, LONG count);
// Reads the first `wantedSize` bytes of a stored record of `storedSize` and skips the rest; FALSE when the
// stored record is smaller, at the limit or on a read error.
QNDUL_API BOOL flReadStruct(LONG stream, LONG* position, LONG limit, void* buffer, LONG storedSize, LONG wantedSize);
// Into `destination`, or a new memory block when it is null; null on failure.
QNDUL_API void* flReadArray(LONG stream, LONG* position, LONG limit, void* destination, LONG count, LONG kind);

// Writes one record; `value` points to the value ("rc" a RECT, "pt" a POINT,
// "dw", "td", "tg", "tz" 4 bytes, "wd" 2, "by" 1, "fn" and "ps" a text).
QNDUL_API BOOL flWriteLL(LONG stream, LONG* position, DWORD type, LPCSTR tag, const void* value, LONG unused);
// Patches the length before `bodyStart`, or drops the record when its body
// stayed empty.
QNDUL_API BOOL flWriteLLUpdate(LONG stream, LONG* position, LONG bodyStart);
// Writes `count` raw bytes and moves the position; FALSE on a write error.
QNDUL_API BOOL flWriteStuff(LONG stream, LONG* position, const void* data, LONG count);
// Writes `count` elements in the stored form of the FLA_ kind; FALSE on a write error.
QNDUL_API BOOL flWriteArray(LONG stream, LONG* position, const void* source, LONG count, LONG kind);

}  // extern "C"
