/*
 * Answers questions about a catalog folder by running Windows file searches through one shared
 * loop, whose callback returns false to stop early. Paths are joined by plain appending, so the
 * folder passed in must end in a backslash.
 */
#include "shell/catalog/catalog_folders.h"

#include <platform/files.h>

namespace {

// Calls `each` with every name `pattern` finds until it answers false.
template <typename Each>
void ForEachFound(const std::string& pattern, Each each) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!each(found)) break;
  } while (FindNextFileA(search, &found));
  // An early stop leaves the loop by break, so the search handle is closed on that path too.
  FindClose(search);
}

}  // namespace

bool FolderHasCatalogFiles(const std::string& folder) {
  bool any = false;
  ForEachFound(folder + "*.cco", [&](const WIN32_FIND_DATAA& found) {
    // A directory named like "x.cco" does not count, and the search goes on past it.
    any = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    return !any;
  });
  return any;
}

std::vector<std::string> CatalogCategories(const std::string& folder) {
  std::vector<std::string> names;
  ForEachFound(folder + "*.", [&](const WIN32_FIND_DATAA& found) {
    // "*." also finds files without an extension, hence the attribute test; the leading dot test
    // drops "." and "..".
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.')
      names.emplace_back(found.cFileName);
    return true;
  });
  return names;
}

bool FolderHasCatalogSubfolder(const std::string& folder) {
  bool any = false;
  ForEachFound(folder + "*.", [&](const WIN32_FIND_DATAA& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.')
      any = FolderHasCatalogFiles(folder + found.cFileName + "\\");
    return !any;
  });
  return any;
}
