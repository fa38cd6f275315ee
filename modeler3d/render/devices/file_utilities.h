// Thin helpers over the file-system calls for the file paths, the movie
// output (free-space warning, frame files) and the picture code. Sizes and
// free space answer at most 0x7FFFFFFF so they never wrap into negatives.
#pragma once

#include <cstdint>

int GetTempFolder(char* buffer, int size);
int GetCurrentFolder(char* buffer, int size);
// Creates a new unique empty file in the folder and writes its name; 0 on failure.
int CreateTempFileName(const char* folder, const char* prefix, char* buffer);
bool FileExists(const char* path);
bool IsDirectory(const char* path);
// 0 when the file cannot be opened.
int GetFileSizeOf(const char* path);
bool SetFileHidden(const char* path, int hidden);
// Free bytes of "X:\"; -1 when the drive cannot be asked.
int GetFreeDiskSpaceOfDrive(int driveLetter);
int GetFreeDiskSpace(const char* root);

inline constexpr std::int64_t kLargestFileAnswer = 0x7FFFFFFF;
