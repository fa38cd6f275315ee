// Stream handles: one handle type over disk files, memory blocks, resources
// and the clipboard, read and written with the same functions.
//
// A stream handle is a 32-bit value; -1 is the failure result. Handles are
// validated on every call: a stale or made-up handle gives the error result.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

// Open flags: the low bits are the buffered-file flags, the high bits the
// library's own.
#define BXF_READ 0x0
#define BXF_WRITE 0x1
#define BXF_READWRITE 0x2
#define BXF_EXCLUSIVE 0x10
#define BXF_DENYWRITE 0x20
#define BXF_DENYREAD 0x30
#define BXF_DENYNONE 0x40
#define BXF_SHAREMASK 0x70
#define BXF_DELETE 0x200
#define BXF_NOHOOK 0x400
#define BXF_CREATE 0x1000
#define BXF_EXIST 0x4000
#define BXF_MEMPTR 0x01000000
#define BXF_MEMLENGTH 0x02000000
#define BXF_PACKED 0x04000000
#define BXF_RESOLVE 0x08000000

// bxFileUserData selectors.
#define BXUD_GET 0
#define BXUD_SET 1
#define BXUD_OPENHOOK 122
#define BXUD_CLOSENOTIFY 123
#define BXUD_CLOSEVALUE 124

// bxFileDesc flags of memory streams.
#define BXFD_LENGTHWORD 1
#define BXFD_PLAINPTR 8

// Size of the work area handed to the open hook.
#define BX_OPENHOOK_AREA 528

// What bxFileDescFromHandle fills in.
struct bxFileDesc {
  char fileName[260];    // file and storage streams; empty for memory streams
  char streamName[260];  // a storage stream's name inside its compound file
  void* memory;          // memory streams: the caller's block or the data start
  DWORD flags;           // memory streams: BXFD_LENGTHWORD, BXFD_PLAINPTR
};

// Handed to a progress callback by address. The user value is pointer-wide so
// that callers can pass an object.
struct bxProgressInfo {
  LONG handle;
  LONG_PTR userValue;
  LONG bytesRead;
};

typedef void (*bxProgressProc)(bxProgressInfo* info);
// Called with (handle, value) before a stream closes and with (0, value) after.
typedef void (*bxCloseNotify)(LONG handle, LONG_PTR value);
// Sees every open (unless BXF_NOHOOK): the work area starts with the file
// name, which the hook may rewrite. 0 lets the open go on, -1 fails it, any
// other value is the stream handle to return.
typedef LONG (*bxOpenHook)(char* workArea, DWORD flags);

extern "C" {

// Opens a stream on a file; `name` is an in/out buffer of 260 bytes. 1 for
// a successful BXF_EXIST test or BXF_DELETE, -1 on failure.
QNDUL_API LONG bxOpenEx(LPSTR name, DWORD flags);
// Closes the stream. `memory`, when given, receives a memory stream's global
// block trimmed to the stream's end (else 0). 0, the buffered file's close
// error, or -1 for a bad handle.
QNDUL_API LONG bxClose(LONG handle, HGLOBAL* memory);
// Raw bytes read (0 at the end), or -1. Drives the progress callback.
QNDUL_API LONG bxLread(LONG handle, void* buffer, LONG count);
// The next `count` raw bytes read in place: their address in the stream's
// own buffer, valid until the stream is next used, the stream moved past
// them and the progress callback driven as by bxLread. Null, with nothing
// read, when a buffer cannot hold them all or the stream is in a
// compression mode.
QNDUL_API const void* bxLreadInPlace(LONG handle, LONG count);
// Raw bytes written, or -1. Count 0 with a null buffer flushes: 1 or 0.
QNDUL_API LONG bxLwrite(LONG handle, const void* buffer, LONG count);
// The stream's position; -1 for a bad handle.
QNDUL_API LONG bxGetPos(LONG handle);
// Origin 0 start, 1 current, 2 end. Every call but (0, 1) ends the stream's
// compression mode.
QNDUL_API LONG bxSetPos(LONG handle, LONG offset, int origin);
// Size in bytes; ends the compression mode.
QNDUL_API LONG bxGetSize(LONG handle);
// Per-stream user data and close notification, and (null handle) the
// process-wide open hook and close notification. Values are pointer-wide.
QNDUL_API LONG_PTR bxFileUserData(LONG handle, int selector, LONG_PTR value);
// Installs a progress callback (null removes it); 1, or 0 for a bad handle.
QNDUL_API BOOL bxFileProgress(LONG handle, bxProgressProc callback, LONG_PTR userValue);
// The buffered file under a stream handle; 0 for a bad handle.
QNDUL_API HMMIO bxGetMMIOFileHandle(LONG handle);
// The stream's description: file name, storage and stream names; 0 for a bad handle.
QNDUL_API BOOL bxFileDescFromHandle(LONG handle, bxFileDesc* desc);
// Read-only mapping of a file stream's file: mode 0 maps and adds a
// reference (the view's address), 1 drops one, 2 releases the mapping. While
// mapped, the stream refuses reads, writes, seeks and size queries.
QNDUL_API void* bxFileMapping(LONG handle, int mode);
// The whole file in a new memory block (bxDisposPtr); null with size 0 when
// it cannot be read whole or is empty.
QNDUL_API void* bxGetFileToPtr(LPCSTR name, LONG* size);
// Creates (truncating) the file with the data; TRUE when every byte landed.
QNDUL_API BOOL bxCreateFileFromPtr(LPCSTR name, const void* data, LONG length);
// Split files have no segments here: always -1.
QNDUL_API LONG bxGetSegments(...);

// A memory stream over a block: a global memory handle passed as a pointer-
// sized value, or a plain pointer (BXF_MEMPTR); BXF_MEMLENGTH when the block
// starts with a 32-bit length word. A null block with writing flags makes a
// new growable block (`length` bytes, 65,536 for 0).
QNDUL_API LONG bxOpenMemFileEx(void* block, DWORD flags, LONG length);
// A read-only stream over a module's resource; the resource is released
// when the stream closes.
QNDUL_API LONG bxOpenResourceAsFile(HMODULE module, LPCSTR name, LPCSTR type);
// Mode 512 empties the clipboard (1 or -1); mode 0 reads the data of
// `format` (0: the first usable one); any other mode is the open flags of a
// new memory stream put on the clipboard under `format` when it closes. The
// clipboard stays open while the stream is.
QNDUL_API LONG bxOpenClipboardFile(UINT format, DWORD mode);

}  // extern "C"
