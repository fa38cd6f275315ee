/*
 * Wraps single Windows file calls and turns their results into plain int and bool answers, with
 * 64-bit sizes cut to the largest positive int.
 */
#include "render/devices/file_utilities.h"

#include <platform/files.h>
#include <platform/paths.h>

#include <algorithm>

int GetTempFolder(char* buffer, int size) {
  // A negative size would turn into a huge DWORD, -1 into 4294967295, and let the call write past
  // the buffer.
  if (size < 0) return 0;
  return static_cast<int>(GetTempPathA(static_cast<DWORD>(size), buffer));
}

int GetCurrentFolder(char* buffer, int size) {
  if (size < 0) return 0;
  return static_cast<int>(GetCurrentDirectoryA(static_cast<DWORD>(size), buffer));
}

int CreateTempFileName(const char* folder, const char* prefix, char* buffer) {
  // With 0 as the number, Windows picks a unique one and creates the file.
  return static_cast<int>(GetTempFileNameA(folder, prefix, 0, buffer));
}

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int GetFileSizeOf(const char* path) {
  // Share mode 0 asks for sole access, so a file that is open elsewhere also answers 0.
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  CloseHandle(file);
  const std::int64_t size = (static_cast<std::int64_t>(high) << 32) | low;
  // A high part of 1 with a low part of 0 means 4294967296 bytes and answers 2147483647.
  return static_cast<int>(std::min(size, kLargestFileAnswer));
}

bool SetFileHidden(const char* path, int hidden) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // The call replaces the whole attribute set, so the other bits are carried over.
  const DWORD changed = hidden ? (attributes | FILE_ATTRIBUTE_HIDDEN) : (attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
  return SetFileAttributesA(path, changed) != 0;
}

int GetFreeDiskSpaceOfDrive(int driveLetter) {
  const char root[4] = {static_cast<char>(driveLetter), ':', '\\', '\0'};
  return GetFreeDiskSpace(root);
}

int GetFreeDiskSpace(const char* root) {
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  if (!GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return -1;
  // Widening the first factor makes the whole product 64 bits wide.
  const std::uint64_t bytes = std::uint64_t{freeClusters} * bytesPerSector * sectorsPerCluster;
  return static_cast<int>(std::min<std::uint64_t>(bytes, kLargestFileAnswer));
}
