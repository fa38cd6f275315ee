// The presentation file's I/O layer: opening and closing, typed big-endian
// reads and writes, counted strings and blocks (compressed or plain),
// outlines, colour lists, font and array records, identity stamps, lengths,
// and the tags with their families. Every failure is recorded through
// engSetError with module 1 and its message identifier is returned; 0 is
// success.
#pragma once

#include <platform/gdi/records.h>
#include <platform/types.h>
#include <qndul50/memory.h>

#include "model/records.h"
#include "render/outline.h"
#include "spfileio/file_state.h"

// A tag as the engine keeps it: the four characters, lowest byte first.
constexpr DWORD spTag(const char (&text)[5]) {
  return static_cast<BYTE>(text[0]) | static_cast<BYTE>(text[1]) << 8 | static_cast<DWORD>(static_cast<BYTE>(text[2])) << 16 |
         static_cast<DWORD>(static_cast<BYTE>(text[3])) << 24;
}
// A family: the tag's first two characters.
constexpr WORD spFamily(const char (&text)[3]) {
  return static_cast<WORD>(static_cast<BYTE>(text[0]) | static_cast<BYTE>(text[1]) << 8);
}
constexpr WORD spFamilyOf(DWORD tag) { return static_cast<WORD>(tag & 0xFFFF); }
constexpr DWORD spWithFamily(DWORD tag, WORD family) { return (tag & 0xFFFF0000u) | family; }

constexpr DWORD kSpEndTag = spTag("END ");

// Identity stamp: the time in seconds and a sequence number; all zero is none.
struct spIdStamp {
  DWORD time;
  WORD sequence;
};

// A colour list's target: the caller's array of `capacity` entries, or (no
// array) a new one that the caller frees with bxDisposPtr.
struct spColorList {
  LONG count;
  qxColor* colors;
  LONG capacity;
};

// The record read by spReadStyledColor.
struct spStyledColor {
  WORD first;
  BYTE second;
  BYTE third;
  WORD fourth;
  qxColor color;
};

// A block handed to spWriteBlock.
struct spBlock {
  LONG size;
  const void* data;
};

extern "C" {

// Opening and closing.
LONG spOpenForWrite(LPCSTR path, LONG* handle);
LONG spOpenForRead(LPCSTR path, LONG* handle);
LONG spCloseFile(LONG handle, LONG earlier);

// Raw and numeric reads.
LONG spReadBytes(LONG handle, LONG n, void* buffer);
LONG spReadBigEndian(LONG handle, LONG n, void* dest);
LONG spReadChar(LONG handle, BYTE* value);
LONG spReadUByte(LONG handle, LONG* value);
LONG spReadByte(LONG handle, LONG* value);
LONG spReadWord(LONG handle, WORD* value);
LONG spReadWordInt(LONG handle, LONG* value);
LONG spReadDword(LONG handle, LONG* value);
LONG spReadDouble(LONG handle, double* value);
LONG spReadPoint16(LONG handle, POINT* point);
LONG spReadPoint32(LONG handle, POINT* point);
LONG spReadRect(LONG handle, RECT* rect);
LONG spReadRect32(LONG handle, RECT* rect);
LONG spReadRGB(LONG handle, COLORREF* rgb);
LONG spReadColor(LONG handle, qxColor* color);

// Counted strings. spReadString keeps at most max - 1 characters (all with
// max 0) in *dest, or in a new block when *dest is null.
LONG spReadString(LONG handle, LPSTR* dest, LONG max);
LONG spReadNewString(LONG handle, LPSTR* dest);
LONG spReadStringMax(LONG handle, LPSTR buffer, LONG size);

// Counted blocks: a new memory block (bxDisposPtr) or global memory handle.
LONG spReadBlock(LONG handle, void** block, LONG* size);
LONG spReadGlobalBlock(LONG handle, HGLOBAL* block, LONG* size);

// Outlines, point lists, colour lists, font, styled colour, stamp and array records.
LONG spReadOutline16(LONG handle, qxShapeOutline** outline);
LONG spReadOutline32(LONG handle, qxShapeOutline** outline);
LONG spReadPointList16(LONG handle, POINT** points, LONG* count);
LONG spReadPointList32(LONG handle, POINT** points, LONG* count);
LONG spReadColorList(LONG handle, DWORD tag, spColorList* record);
LONG spReadLogFont(LONG handle, LOGFONTA* logfont);
LONG spReadStyledColor(LONG handle, spStyledColor* record);
LONG spReadId(LONG handle, spIdStamp* stamp);
LONG spReadArray(LONG handle, arrArray* array);

// Writing.
LONG spWriteBytes(LONG handle, LONG n, const void* data);
LONG spWriteBigEndian(LONG handle, LONG n, const void* data);
LONG spWriteByte(LONG handle, LONG value);
LONG spWriteWord(LONG handle, LONG value);
LONG spWriteDword(LONG handle, LONG value);
LONG spWriteDouble(LONG handle, double value);
LONG spWritePoint16(LONG handle, LONG y, LONG x);
LONG spWritePoint32(LONG handle, LONG x, LONG y);
// Rectangles are given as a RECT's fields and stored top, left, bottom, right.
LONG spWriteRect(LONG handle, LONG left, LONG top, LONG right, LONG bottom);
LONG spWriteRect32(LONG handle, LONG left, LONG top, LONG right, LONG bottom);
LONG spWriteColor(LONG handle, const qxColor* color);
LONG spWriteString(LONG handle, LPCSTR text, WORD family);
LONG spWriteColorList(LONG handle, const qxColor* colors, LONG count);
LONG spWriteOutline16(LONG handle, const qxShapeOutline* outline);
LONG spWriteOutline32(LONG handle, const qxShapeOutline* outline);
LONG spWritePointList16(LONG handle, const POINT* points, LONG count);
LONG spWritePointList32(LONG handle, const POINT* points, LONG count);
LONG spWriteLogFont(LONG handle, const LOGFONTA* logfont);
LONG spWriteBlock(LONG handle, const spBlock* block);
LONG spWriteId(LONG handle, const spIdStamp* stamp);
LONG spWriteArray(LONG handle, const void* elements, WORD family, LONG count);
LONG spWriteUnavailable(LONG handle);

// Positions and lengths.
LONG spGetPos(LONG handle, LONG* position);
LONG spSetPos(LONG handle, LONG origin, LONG offset);
LONG spBeginLength(LONG handle, LONG* position);
LONG spEndLength(LONG handle, LONG position);
// Ends the file at the current position: bytes that earlier writes left
// past it (a longer old file, a dropped record) go. 0 or 2001.
LONG spEndHere(LONG handle);
LONG spCopyBetweenFiles(LONG source, LONG target, LONG n);
LONG spCopyFromFile(LONG source, LONG target, LONG n);

// Identity stamps: flag 1 clears, flag 2 (or an empty stamp) stamps anew.
void spStampId(spIdStamp* stamp, LONG flags);
BOOL spSameId(const spIdStamp* a, const spIdStamp* b);

// Stream callbacks over the current file: 0, or 9 when fewer bytes moved.
LONG spStreamRead(void* context, void* buffer, LONG n, LONG* read);
LONG spStreamWrite(void* context, const void* data, LONG n);
LONG spStreamSeek(void* context, LONG offset, LONG origin, LONG* position);

// Items of a slide or group, its groups' members included.
LONG spCountItems(qxObject* slide);

// Tags: read one (given back with the reader's substitutions), skip a
// payload by its family, write one with the writer's substitutions.
LONG spReadTag(LONG handle, DWORD* tag);
LONG spTagPayloadSize(LONG handle, DWORD tag);
LONG spWriteTag(LONG handle, DWORD tag);
// Writes a string record: "ST" becomes "NS" for 256 characters or more
// unless the older format is written.
LONG spWriteStringRecord(LONG handle, DWORD tag, LPCSTR text);

}  // extern "C"

// Restarts the identity stamps' sequence, so that files written in tests are reproducible.
void spResetStampSequence();
