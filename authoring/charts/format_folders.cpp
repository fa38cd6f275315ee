/*
 * Finds stored chart formats by walking folders with the Windows file search. ListFormatFolders
 * calls ListFormatFiles on each candidate sub-folder to decide whether it earns a tab, and both go
 * through ForEachEntry, which joins folder and pattern as they stand and so needs the trailing
 * backslash that FormatBaseFolder adds.
 */
#include "charts/format_folders.h"

#include <platform/files.h>

#include <algorithm>
#include <cctype>

#include "app/qndapp.h"

namespace {

bool SameIgnoringCase(const std::string& a, const char* b) {
  const std::string other(b);
  // The sizes are compared first because std::equal reads as many characters from the second
  // string as the first one has.
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The names a folder lists for the pattern, with their attributes.
template <class Visit>
void ForEachEntry(const CString& folder, const char* pattern, Visit visit) {
  WIN32_FIND_DATAA found{};
  const CString query = folder + pattern;
  HANDLE walk = FindFirstFileA(query, &found);
  // A folder that is missing or cannot be read counts as empty.
  if (walk == INVALID_HANDLE_VALUE) return;
  do {
    visit(std::string(found.cFileName), found.dwFileAttributes);
  } while (FindNextFileA(walk, &found));
  FindClose(walk);
}

}  // namespace

bool MatchesFormatPattern(const std::string& name, const std::string& pattern) {
  if (name.size() != pattern.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (pattern[i] == '?') continue;
    if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(pattern[i])))
      return false;
  }
  return true;
}

std::vector<std::string> ListFormatFiles(const CString& folder, const std::string& pattern) {
  std::vector<std::string> names;
  ForEachEntry(folder, "*", [&](std::string name, DWORD attributes) {
    // Everything is listed and filtered here because the system's own '?' may also match no
    // character before a period.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !MatchesFormatPattern(name, pattern)) return;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A new name goes before the first that is greater; equal names after.
    names.insert(std::upper_bound(names.begin(), names.end(), name), name);
  });
  return names;
}

std::vector<std::string> ListFormatFolders(const CString& base, const std::string& pattern) {
  // "Default" is a tab even when it holds no matching file or does not exist.
  std::vector<std::string> tabs{kDefaultFormatFolder};
  ForEachEntry(base, "*", [&](const std::string& name, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || name.empty() || name[0] == '.' ||
        SameIgnoringCase(name, kDefaultFormatFolder))
      return;
    if (!ListFormatFiles(base + name.c_str() + "\\", pattern).empty()) tabs.push_back(name);
  });
  return tabs;
}

CString FormatBaseFolder(const CString& currentFolder) {
  CString base;
  if (bxCQndApp* app = qndGetApp()) app->GetDirectory("Chart Wizard", "", base);
  if (base.IsEmpty()) base = currentFolder;
  // If the setting and the current folder are both empty the result stays empty; the test also
  // keeps the index from becoming -1.
  if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\') base += "\\";
  return base;
}
