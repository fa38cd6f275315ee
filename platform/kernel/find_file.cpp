// Finding files by wildcard: FindFirstFileA takes a snapshot of the matching
// names of one folder, sorted without regard to case.
#include <platform/core.h>
#include <platform/files.h>

#include "file_time.h"
#include "internal/host_error.h"
#include "internal/host_path.h"
#include "internal/kernel_handles.h"
#include "internal/text_codec.h"
#include "wildcard.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct FindSearch {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

HandleTable<FindSearch>& Searches() {
  static HandleTable<FindSearch> table(HandleKind::FindFile);
  return table;
}

BOOL CloseSearch(HANDLE handle) {
  if (!Searches().remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

const bool kRegistered = (RegisterCloseFunction(HandleKind::FindFile, CloseSearch), true);

std::string FoldedKey(const char* name) {
  std::string key = name;
  CharLowerBuffA(key.data(), static_cast<DWORD>(key.size()));
  return key;
}

bool Describe(const std::string& folder, const char* hostName, const std::string& ansiName, WIN32_FIND_DATAA& data) {
  if (ansiName.size() >= MAX_PATH) return false;
  std::string path = folder + (folder.back() == '/' ? "" : "/") + hostName;
  struct stat info;
  if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) return false;
  data = WIN32_FIND_DATAA{};
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if ((info.st_mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  if (ansiName.size() > 1 && ansiName[0] == '.' && ansiName != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  data.dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  data.ftCreationTime = MakeFileTime(FileTimeFromTimespec(info.st_mtim));
  data.ftLastAccessTime = MakeFileTime(FileTimeFromTimespec(info.st_atim));
  data.ftLastWriteTime = MakeFileTime(FileTimeFromTimespec(info.st_mtim));
  uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  std::memcpy(data.cFileName, ansiName.c_str(), ansiName.size() + 1);
  return true;
}

// A plain name stored as it is asked for is that one file: looking it up
// alone keeps the cost of a search off whatever else shares its folder.
bool DescribeNamed(const std::string& folder, const std::string& pattern, WIN32_FIND_DATAA& data) {
  if (HasWildcard(pattern) || pattern == "." || pattern == "..") return false;
  const std::string hostName = HostFileName(pattern);
  return AnsiFileName(hostName) == pattern && Describe(folder, hostName.c_str(), pattern, data);
}

}  // namespace
}  // namespace platform

extern "C" HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findFileData) {
  if (!fileName || !findFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string_view spec = fileName;
  size_t cut = platform::FileNameOffset(spec);
  std::string pattern(spec.substr(cut));
  std::string folderName(spec.substr(0, cut));
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (platform::HasWildcard(folderName)) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  std::string folderFull = platform::FullWindowsPath(folderName.empty() ? "." : folderName);
  std::string folder = platform::HostPath(folderFull);
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_unique<platform::FindSearch>();
  if (WIN32_FIND_DATAA data; platform::DescribeNamed(folder, pattern, data)) search->entries.push_back(data);
  if (search->entries.empty()) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) {
      SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : platform::ErrorFromErrno(errno));
      return INVALID_HANDLE_VALUE;
    }
    // A drive's root has no "." and ".." entries.
    const bool atRoot = folderFull.size() == 3 && folderFull[1] == ':';
    while (const dirent* entry = readdir(dir.get())) {
      std::string_view hostName = entry->d_name;
      if (atRoot && (hostName == "." || hostName == "..")) continue;
      std::string ansiName = platform::AnsiFileName(hostName);
      if (!platform::MatchesWildcard(pattern, ansiName)) continue;
      WIN32_FIND_DATAA data;
      if (platform::Describe(folder, entry->d_name, ansiName, data)) search->entries.push_back(data);
    }
  }
  std::sort(search->entries.begin(), search->entries.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    std::string ka = platform::FoldedKey(a.cFileName), kb = platform::FoldedKey(b.cFileName);
    return ka != kb ? ka < kb : std::strcmp(a.cFileName, b.cFileName) < 0;
  });
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *findFileData = search->entries[0];
  search->next = 1;
  HANDLE handle = platform::Searches().add(std::move(search));
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

extern "C" BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findFileData) {
  platform::FindSearch* search = platform::Searches().get(findFile);
  if (!search || !findFileData) {
    SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *findFileData = search->entries[search->next++];
  return TRUE;
}

extern "C" BOOL FindClose(HANDLE findFile) { return platform::CloseSearch(findFile); }
