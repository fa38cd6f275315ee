// Read-only mappings of files into memory.
#pragma once

#include <platform/files.h>
#include <platform/types.h>

#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08

#define FILE_MAP_COPY 0x0001
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004
#define FILE_MAP_ALL_ACCESS 0x000F001F

extern "C" {

// A mapping object over an open file; only PAGE_READONLY without a name is
// supported. A maximum size of 0 means the file's size; an empty file
// cannot be mapped. 0 on failure (closed with CloseHandle).
PLATFORM_API HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                                       DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name);
// A read-only view of FILE_MAP_READ access; `bytes` 0 maps to the end. The
// offset must be a multiple of the allocation granularity (65,536). Null on
// failure.
PLATFORM_API LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                                  SIZE_T bytes);
PLATFORM_API BOOL UnmapViewOfFile(LPCVOID address);

}  // extern "C"

#define CreateFileMapping CreateFileMappingA
