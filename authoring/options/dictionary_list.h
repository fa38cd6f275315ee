// The main dictionaries the General page offers: every "*.SPL" file of the
// dictionary folder, named in upper case, and which of them is in use.
#pragma once

#include <platform/afx/string.h>

#include <vector>

struct bxDictionaryList {
  // In the order the folder gives them.
  std::vector<CString> names;
  // The entry of the dictionary in use; -1 when it is not among them.
  int selected = -1;
};

// The file-name part of a Windows-form path, in upper case.
CString DictionaryFileName(LPCSTR path);
// The dictionaries of `folder` (Windows form, with or without its final
// backslash); `inUsePath` names the one in use, in any case. A missing
// folder gives an empty list.
bxDictionaryList ListMainDictionaries(LPCSTR folder, LPCSTR inUsePath);
