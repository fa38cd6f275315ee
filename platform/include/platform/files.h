// Files and directories by Windows-form ANSI paths: opening, reading and
// writing through 32-bit file handles, attributes, finding files by
// wildcard, copying, moving and deleting. CloseHandle closes every kernel
// handle kind.
#pragma once

#include <platform/clock.h>
#include <platform/types.h>

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800
#define FILE_ATTRIBUTE_OFFLINE 0x00001000

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008

#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOALIGNMENTFAULTEXCEPT 0x0004
#define SEM_NOOPENFILEERRORBOX 0x8000

#define ERROR_NEGATIVE_SEEK 131L

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Only Offset and OffsetHigh are used: they give the position of a read or write.
struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};
typedef OVERLAPPED* LPOVERLAPPED;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

extern "C" {

// INVALID_HANDLE_VALUE on failure. Sharing is enforced between the handles of
// this process. A read-only file refuses write access, whoever the user is.
PLATFORM_API HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                                LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                                DWORD flagsAndAttributes, HANDLE templateFile);
PLATFORM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
PLATFORM_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                            LPOVERLAPPED overlapped);
// With `distanceHigh` the distance is 64 bits (high word in and out); without
// it, a signed 32-bit distance and a position that must fit in 32 bits.
PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD moveMethod);
PLATFORM_API BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                   DWORD moveMethod);
PLATFORM_API BOOL SetEndOfFile(HANDLE file);
PLATFORM_API DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
PLATFORM_API BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER fileSize);
PLATFORM_API BOOL FlushFileBuffers(HANDLE file);
PLATFORM_API BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                              LPFILETIME lastWriteTime);
// A null time, or one of all bits set, leaves that time alone.
PLATFORM_API BOOL SetFileTime(HANDLE file, const FILETIME* creationTime, const FILETIME* lastAccessTime,
                              const FILETIME* lastWriteTime);
PLATFORM_API BOOL CloseHandle(HANDLE object);

// Read-only is a file without write permission bits; hidden is a name that
// starts with a dot.
PLATFORM_API DWORD GetFileAttributesA(LPCSTR fileName);
PLATFORM_API BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes);
PLATFORM_API BOOL DeleteFileA(LPCSTR fileName);
PLATFORM_API BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName);
// MOVEFILE_WRITE_THROUGH returns once the rename is on disk (both folders synced).
PLATFORM_API BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);
// A second name for an existing file on the same drive.
PLATFORM_API BOOL CreateHardLinkA(LPCSTR fileName, LPCSTR existingFileName, LPSECURITY_ATTRIBUTES securityAttributes);
PLATFORM_API BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
PLATFORM_API BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
PLATFORM_API BOOL RemoveDirectoryA(LPCSTR pathName);

// The names of a folder that match a pattern of '*' and '?' without regard to
// case, in case-insensitive name order.
PLATFORM_API HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findFileData);
PLATFORM_API BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findFileData);
PLATFORM_API BOOL FindClose(HANDLE findFile);

// The layer shows no error boxes; the mode is kept for callers that read it back.
PLATFORM_API UINT SetErrorMode(UINT mode);

// The old file calls over the same file handles. Modes: the access in the low
// two bits (OF_READ, OF_WRITE, OF_READWRITE) and a sharing mode; HFILE_ERROR
// (all bits set) on failure.
PLATFORM_API HFILE _lopen(LPCSTR path, int mode);
PLATFORM_API HFILE _lclose(HFILE file);
// The new position from the origin (FILE_BEGIN, FILE_CURRENT, FILE_END); -1 on failure.
PLATFORM_API LONG _llseek(HFILE file, LONG offset, int origin);
// The bytes read or written, HFILE_ERROR on failure.
PLATFORM_API UINT _lread(HFILE file, LPVOID buffer, UINT count);
PLATFORM_API UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);

}  // extern "C"

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define HFILE_ERROR ((HFILE)-1)

#define CreateFile CreateFileA
#define GetFileAttributes GetFileAttributesA
#define SetFileAttributes SetFileAttributesA
#define DeleteFile DeleteFileA
#define MoveFile MoveFileA
#define MoveFileEx MoveFileExA
#define CreateHardLink CreateHardLinkA
#define CopyFile CopyFileA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA
#define WIN32_FIND_DATA WIN32_FIND_DATAA
#define LPWIN32_FIND_DATA LPWIN32_FIND_DATAA
