// The recent-documents list's file: one Windows-form path a line, newest
// first, kept in the settings folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// The paths of the file's text: lines of 1 to MAX_PATH - 1 printable bytes,
// without duplicates (compared without case), at most kMaxRecentDocs.
std::vector<std::string> ParseRecentDocs(std::string_view text);

}  // namespace platform::shell
