/*
 * Lists a folder's dictionary files by upper-case name and marks the one in use by comparing file
 * names only, without their folders.
 */
#include "options/dictionary_list.h"

#include <platform/files.h>

CString DictionaryFileName(LPCSTR path) {
  CString name(path != nullptr ? path : "");
  const int slash = name.ReverseFind('\\');
  if (slash >= 0) name = name.Mid(slash + 1);
  name.MakeUpper();
  return name;
}

bxDictionaryList ListMainDictionaries(LPCSTR folder, LPCSTR inUsePath) {
  bxDictionaryList list;
  CString pattern(folder != nullptr ? folder : "");
  if (!pattern.IsEmpty() && pattern[pattern.GetLength() - 1] != '\\') pattern += '\\';
  pattern += "*.SPL";
  WIN32_FIND_DATAA found{};
  const HANDLE walk = ::FindFirstFileA(pattern, &found);
  if (walk == INVALID_HANDLE_VALUE) return list;
  const CString inUse = DictionaryFileName(inUsePath);
  do {
    // `continue` goes to the loop's condition, so the search still moves on to the next file.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    CString name(found.cFileName);
    name.MakeUpper();
    // The size before the push is the index this name is about to get.
    if (name == inUse) list.selected = static_cast<int>(list.names.size());
    list.names.push_back(name);
  } while (::FindNextFileA(walk, &found));
  ::FindClose(walk);
  return list;
}
