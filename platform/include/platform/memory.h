// Global and local memory blocks behind 32-bit handles.
//
// Every block, fixed or movable, is addressed by a handle; GlobalLock gives
// its address. Movable blocks count their locks (up to 255) and may move
// when resized while unlocked; fixed blocks never count locks and move only
// when a resize allows it with GMEM_MOVEABLE.
#pragma once

#include <platform/types.h>

#include <cstring>

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GMEM_VALID_FLAGS 0x7F72
#define GMEM_INVALID_HANDLE 0x8000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// GlobalFlags results.
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LMEM_VALID_FLAGS 0x0F72
#define LMEM_INVALID_HANDLE 0x8000
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define NONZEROLHND (LMEM_MOVEABLE)
#define NONZEROLPTR (LMEM_FIXED)
#define LMEM_DISCARDED 0x4000
#define LMEM_LOCKCOUNT 0x00FF

#define ERROR_DISCARDED 157L
#define ERROR_NOT_LOCKED 158L

#define MoveMemory(dest, src, length) memmove((dest), (src), (length))
#define CopyMemory(dest, src, length) memcpy((dest), (src), (length))
#define FillMemory(dest, length, fill) memset((dest), (fill), (length))
#define ZeroMemory(dest, length) memset((dest), 0, (length))

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GROWABLE 0x00000002
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008

// The machine's memory use (GlobalMemoryStatus). dwLength is set by the call.
struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;      // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;

extern "C" {

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT); 0 on failure.
// A movable block of 0 bytes is made discarded: it has a handle but no bytes.
PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes a block keeping its handle, or with GMEM_MODIFY changes only its
// movable and discardable flags. 0 on failure, the block unchanged.
PLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
// The block's address; a movable block's lock count goes up by one. Null for
// a bad handle or a discarded block.
PLATFORM_API LPVOID GlobalLock(HGLOBAL mem);
// TRUE while the block stays locked; FALSE with NO_ERROR once it is unlocked,
// FALSE with ERROR_NOT_LOCKED when it was not locked.
PLATFORM_API BOOL GlobalUnlock(HGLOBAL mem);
PLATFORM_API SIZE_T GlobalSize(HGLOBAL mem);
// Null on success, the handle itself on failure.
PLATFORM_API HGLOBAL GlobalFree(HGLOBAL mem);
// The handle of the block at the given address (as GlobalLock returned it).
PLATFORM_API HGLOBAL GlobalHandle(LPCVOID address);
// Lock count in the low byte with GMEM_DISCARDABLE and GMEM_DISCARDED;
// GMEM_INVALID_HANDLE for a bad handle.
PLATFORM_API UINT GlobalFlags(HGLOBAL mem);
PLATFORM_API void GlobalMemoryStatus(LPMEMORYSTATUS status);

PLATFORM_API HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
PLATFORM_API HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags);
PLATFORM_API LPVOID LocalLock(HLOCAL mem);
PLATFORM_API BOOL LocalUnlock(HLOCAL mem);
PLATFORM_API SIZE_T LocalSize(HLOCAL mem);
PLATFORM_API HLOCAL LocalFree(HLOCAL mem);
PLATFORM_API HLOCAL LocalHandle(LPCVOID address);
PLATFORM_API UINT LocalFlags(HLOCAL mem);

// Private heaps: growable pools of blocks addressed by pointer. With
// HEAP_GENERATE_EXCEPTIONS a failed allocation throws std::bad_alloc, the
// layer's out-of-memory exception, instead of answering null.
PLATFORM_API HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
// Frees every block of the heap at once; FALSE for a bad handle.
PLATFORM_API BOOL HeapDestroy(HANDLE heap);
PLATFORM_API LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// FALSE for a bad heap or a block that is not one of the heap's.
PLATFORM_API BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
// The block's size, (SIZE_T)-1 for a bad heap or block.
PLATFORM_API SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID block);

}  // extern "C"
