// Filters and folder listings of the file dialogs.
#include "file_dialog.h"

#include <platform/files.h>
#include <platform/user.h>

#include "../../kernel/wildcard.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform::user::commdlg {

// Turns a filter string into pairs of description and patterns, and lists one folder with such
// patterns applied. ParseFilters walks strings laid end to end, each closed by its own null, until
// an empty one ends the list; a description with no patterns after it is dropped. ListFolder tests
// each file name through MatchesPatterns, while subfolders are kept whatever the patterns say.
std::vector<FilterEntry> ParseFilters(LPCSTR filters) {
  std::vector<FilterEntry> out;
  if (!filters) return out;
  while (*filters) {
    FilterEntry entry;
    entry.description = filters;
    filters += entry.description.size() + 1;
    if (!*filters) break;
    entry.patterns = filters;
    filters += entry.patterns.size() + 1;
    out.push_back(std::move(entry));
  }
  return out;
}

bool MatchesPatterns(std::string_view patterns, std::string_view name) {
  while (!patterns.empty()) {
    // Without a further semicolon find returns npos, and the minimum takes the whole rest. "*.txt;
    // *.doc" gives "*.txt", then " *.doc", trimmed to "*.doc".
    const size_t end = std::min(patterns.find(';'), patterns.size());
    std::string_view one = patterns.substr(0, end);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty() && MatchesWildcard(one, name)) return true;
    patterns.remove_prefix(std::min(end + 1, patterns.size()));
  }
  return false;
}

// Folders come first, then files, each group sorted without regard to case. A search that can't
// start gives an empty list.
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view patterns, bool showHidden) {
  std::vector<FolderEntry> folders;
  std::vector<FolderEntry> files;
  std::string spec = folder;
  if (!spec.empty() && spec.back() != '\\') spec += '\\';
  spec += '*';
  WIN32_FIND_DATAA data{};
  HANDLE find = FindFirstFileA(spec.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return {};
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !showHidden) continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      folders.push_back({name, true});
    else if (MatchesPatterns(patterns, name))
      files.push_back({name, false});
  } while (FindNextFileA(find, &data));
  FindClose(find);
  const auto by_name = [](const FolderEntry& a, const FolderEntry& b) {
    return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

}  // namespace platform::user::commdlg
