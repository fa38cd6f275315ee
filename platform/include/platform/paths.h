// Windows-form paths over the host file system: drive letters mapped to host
// folders, the current directory, full path names, temporary files and the
// drives' types and free space.
#pragma once

#include <platform/clock.h>
#include <platform/types.h>

#include <string>
#include <string_view>

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

extern "C" {

// Resolves "." and ".." and the current directory without touching the disk.
// Returns the length without the terminator, or the size needed with it when
// the buffer is too small; `filePart` points at the last name (null when the
// path ends in a separator).
PLATFORM_API DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
// The short form of an existing file's or folder's path. Host file systems
// keep no short names, so it is the path as given; 0 with the last error set
// when nothing is there. Sizes as for GetFullPathNameA; the two buffers may be one.
PLATFORM_API DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength);
PLATFORM_API DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
PLATFORM_API BOOL SetCurrentDirectoryA(LPCSTR pathName);
// $TMPDIR, else /tmp, in Windows form with a trailing separator.
PLATFORM_API DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
// path\ + up to three characters of the prefix + the number in hexadecimal +
// ".tmp". With `unique` 0 a free number is chosen and the file is created
// (owner-only, never through an existing name or link); otherwise only the
// name is made. The buffer must hold MAX_PATH bytes. Returns the number, 0 on failure.
PLATFORM_API UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName);
PLATFORM_API BOOL GetDiskFreeSpaceA(LPCSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                                    LPDWORD numberOfFreeClusters, LPDWORD totalNumberOfClusters);
PLATFORM_API BOOL GetDiskFreeSpaceExA(LPCSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                                      PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes);
// DRIVE_FIXED for a mapped drive whose folder exists, DRIVE_NO_ROOT_DIR otherwise,
// unless a type was set with platform::SetDriveTypeOverride.
PLATFORM_API UINT GetDriveTypeA(LPCSTR rootPathName);
// The volume of a root: its name (the drive letter), serial number 0, the
// longest file-name component the host's file system takes (or the length
// set with platform::SetNameLengthOverride), no flags and the system name
// "NTFS". Buffers may be null.
PLATFORM_API BOOL GetVolumeInformationA(LPCSTR rootPathName, LPSTR volumeNameBuffer, DWORD volumeNameSize,
                                        LPDWORD volumeSerialNumber, LPDWORD maximumComponentLength,
                                        LPDWORD fileSystemFlags, LPSTR fileSystemNameBuffer,
                                        DWORD fileSystemNameSize);
// Bit 0 is A:, for every mapped drive and every drive given a type.
PLATFORM_API DWORD GetLogicalDrives();
// "C:\\" strings one after another, ended by an empty one.
PLATFORM_API DWORD GetLogicalDriveStringsA(DWORD bufferLength, LPSTR buffer);

}  // extern "C"

#define GetFullPathName GetFullPathNameA
#define GetShortPathName GetShortPathNameA
#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetTempPath GetTempPathA
#define GetTempFileName GetTempFileNameA
#define GetDiskFreeSpace GetDiskFreeSpaceA
#define GetDiskFreeSpaceEx GetDiskFreeSpaceExA
#define GetDriveType GetDriveTypeA
#define GetVolumeInformation GetVolumeInformationA
#define GetLogicalDriveStrings GetLogicalDriveStringsA

namespace platform {

// Maps a drive letter to a host folder ("C" is "/" unless set). An empty root
// unmaps the drive. The letter is case-insensitive; other characters are ignored.
PLATFORM_API void SetDriveRoot(char drive, std::string hostRoot);

// The host folder of a drive letter, or "" when the drive is not mapped.
PLATFORM_API std::string DriveRoot(char drive);

// A path as the user knows it, for boxes, title bars, menus and fields: the
// host's form ("/home/ann/Talk.qsd" for "C:\home\ann\Talk.qsd") in the
// page's letters. The layer's own form stays inside; a path on no mapped
// drive is shown as it is.
PLATFORM_API std::string DisplayPath(std::string_view windowsPath);

// The ANSI Windows form of a host path ("/x/y" is "C:\x\y" by default),
// taken against the drive with the longest matching root, its names
// converted as file names are. Relative host paths are taken against the
// current directory. "" when no drive holds the path.
PLATFORM_API std::string WindowsPath(std::string_view hostPath);

// Makes GetDriveTypeA report `type` for a drive (a CD-ROM drive in a test,
// say); DRIVE_UNKNOWN removes the override.
PLATFORM_API void SetDriveTypeOverride(char drive, UINT type);

// Makes GetVolumeInformationA report `length` as a drive's longest name
// component (a volume of short names in a test); 0 removes the override.
PLATFORM_API void SetNameLengthOverride(char drive, DWORD length);

}  // namespace platform
