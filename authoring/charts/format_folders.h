// The folders of stored chart formats: the base folder "Chart Wizard", its
// sub-folder "Default" of installed formats and the user's folders beside
// it, and the formats of one chart type in a folder (files named by the
// type's pattern, such as "AA??????.QGF").
#pragma once

#include <platform/afx/string.h>

#include <string>
#include <vector>

constexpr const char kDefaultFormatFolder[] = "Default";
constexpr const char kUserFormatFolder[] = "User";

// The name matches the pattern's letters without regard to case, each '?'
// standing for one character.
bool MatchesFormatPattern(const std::string& name, const std::string& pattern);
// The folder's (with a trailing backslash) file names that match, in upper
// case and byte order.
std::vector<std::string> ListFormatFiles(const CString& folder, const std::string& pattern);
// The tabs of the format page: "Default" first, then every sub-folder of the
// base (with a trailing backslash) that holds a matching file, in the order
// the folder lists them; names starting with "." and any spelling of
// "Default" are left out.
std::vector<std::string> ListFormatFolders(const CString& base, const std::string& pattern);
// The base folder: the directory setting "Chart Wizard" of the running
// program, else the given current folder; ends with a backslash.
CString FormatBaseFolder(const CString& currentFolder);
