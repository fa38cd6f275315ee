// Path parsing shared by the file-part functions.
#include "strings/path_parts.h"

#include <array>

#include "strings/char_scan.h"

namespace qnd::strings {

PathParts splitPath(const char* path) {
  PathParts parts;
  if (!path) return parts;
  // A leading quote is skipped here, so a quote met in the loop can be taken as the end of the
  // path.
  const char* start = isSingle(path, '"') ? path + 1 : path;

  const char* second = nullptr;     // the second character
  std::array<const char*, 4> separators{};  // the first four separators
  int separatorCount = 0;
  const char* lastSeparator = nullptr;
  const char* lastDot = nullptr;
  const char* end = start;
  for (; *end != '\0'; end = nextChar(end)) {
    if (isSingle(end, ',') || isSingle(end, ';') || isSingle(end, '"')) break;
    if (end != start && !second) second = end;
    if (isSeparator(end)) {
      if (separatorCount < 4) separators[static_cast<size_t>(separatorCount)] = end;
      ++separatorCount;
      lastSeparator = end;
    } else if (*end == '.' && charBytes(end) == 1) {
      lastDot = end;
    }
  }

  const char* rootEnd = start;
  if (second && isSingle(second, ':')) {
    rootEnd = second + 1;
  } else if (separatorCount >= 3 && separators[0] == start && separators[1] == second) {
    // \\server\share: the root runs to the fourth separator, or to the end.
    rootEnd = separatorCount >= 4 ? separators[3] : end;
    parts.network = true;
  }
  parts.drive = {start, static_cast<size_t>(rootEnd - start)};

  const char* nameStart = lastSeparator ? lastSeparator + 1 : start;
  // "C:name" has no separator, and in "\\server\share" the last one lies inside the root. Both
  // times the name starts after the root, and in the second case it is empty.
  if (nameStart < rootEnd) nameStart = rootEnd;
  parts.directory = {rootEnd, static_cast<size_t>(nameStart - rootEnd)};

  const char* nameEnd = end;
  // A dot before the name belongs to a folder: "C:\my.dir\file" has no extension.
  if (lastDot && lastDot >= nameStart) {
    nameEnd = lastDot;
    parts.dotted = true;
    parts.extension = {lastDot + 1, static_cast<size_t>(end - lastDot - 1)};
  }
  parts.name = {nameStart, static_cast<size_t>(nameEnd - nameStart)};
  return parts;
}

}  // namespace qnd::strings
