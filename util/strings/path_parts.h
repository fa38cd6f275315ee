// Splitting a Windows-form path into drive or network root, directory, name
// and extension, by whole characters.
#pragma once

#include <string_view>

namespace qnd::strings {

struct PathParts {
  std::string_view drive;      // "X:" or a network root "\\server\share"; empty without
  bool network = false;        // the drive is a network root
  std::string_view directory;  // between the drive and the name, separators kept
  std::string_view name;       // without the extension
  std::string_view extension;  // without its dot
  bool dotted = false;         // the name is followed by an extension dot
};

// The path ends at its zero, at the first ',' or ';', or at a '"' other than
// a leading one (which is skipped).
__attribute__((visibility("hidden"))) PathParts splitPath(const char* path);

}  // namespace qnd::strings
