// The catalog folder on disk: its categories (subfolders) and whether a
// folder holds catalog files. Paths are Windows-form and end in a backslash.
#pragma once

#include <string>
#include <vector>

// Whether "*.cco" finds at least one file in the folder.
bool FolderHasCatalogFiles(const std::string& folder);
// Whether some subfolder (not beginning with ".") holds catalog files; the
// search stops at the first.
bool FolderHasCatalogSubfolder(const std::string& folder);
// The categories: every directory found with "*." whose name does not begin
// with ".", in the order the folder lists them.
std::vector<std::string> CatalogCategories(const std::string& folder);
