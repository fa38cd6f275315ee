/*
 * Rates a file by its directory entry, its path and its last write time, without opening it. The
 * tests run in a fixed order: a missing file is reported before a temporary place, and a temporary
 * place before a recent date.
 */
#include "loader/media_file.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <string>

namespace {

constexpr int64_t kFileTimeDay = 864000000000LL;

// Days since 1601 of the date part of a time.
int64_t DayNumber(const SYSTEMTIME& time) {
  // The time fields stay zero, so any two times of one day give the same number, and the last of
  // February is one less than the first of March. A date the system rejects gives -1.
  SYSTEMTIME date{};
  date.wYear = time.wYear;
  date.wMonth = time.wMonth;
  date.wDay = time.wDay;
  FILETIME file{};
  if (!SystemTimeToFileTime(&date, &file)) return -1;
  const int64_t ticks = static_cast<int64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
  return ticks / kFileTimeDay;
}

std::string Lower(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

bool InTemporaryPlace(LPCSTR path) {
  const std::string lower = Lower(path);
  if (lower.find("cache") != std::string::npos || lower.find("temp") != std::string::npos) return true;
  CHAR temp[MAX_PATH] = {};
  const DWORD length = GetTempPathA(sizeof temp, temp);
  if (length == 0 || length >= sizeof temp) return false;
  CHAR full[MAX_PATH] = {};
  const DWORD fullLength = GetFullPathNameA(path, sizeof full, full, nullptr);
  if (fullLength == 0 || fullLength >= sizeof full) return false;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  return Lower(full).rfind(Lower(temp), 0) == 0;
}

}  // namespace

bool flbModifiedRecently(const SYSTEMTIME& modified, const SYSTEMTIME& today) {
  const int64_t day = DayNumber(modified);
  const int64_t now = DayNumber(today);
  // Without the checks against -1, two invalid dates would count as the same day.
  return day >= 0 && now >= 0 && (day == now || day == now - 1);
}

LONG flbCheckMediaFile(const qxMediaState* state, LPCSTR path) {
  if (path == nullptr || path[0] == '\0') {
    // The state's own file is reached through its alias, which the loader keeps.
    return state != nullptr && (state->flags & kMediaStateKeep) ? 0 : 2;
  }
  WIN32_FIND_DATAA found{};
  const HANDLE find = FindFirstFileA(path, &found);
  if (find == INVALID_HANDLE_VALUE) return 2;
  FindClose(find);
  if (InTemporaryPlace(path)) return 1;
  FILETIME local{};
  SYSTEMTIME modified{};
  SYSTEMTIME today{};
  // A time that cannot be converted counts as not recent.
  if (!FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &modified)) return 0;
  GetLocalTime(&today);
  return flbModifiedRecently(modified, today) ? 3 : 0;
}
