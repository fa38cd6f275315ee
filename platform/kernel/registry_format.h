// The text form of a registry root on disk.
//
//   QNDREG 1
//   [Software\Quendar\Quendar\5.0\Preferences]
//   @=sz:"default value"
//   "Count"=dword:0000002a
//   "Recent"=multi_sz:"one\0two\0"
//   "Window"=binary:2c,00,00,00
//   "Other"=hex(11):01,00,00,00,00,00,00,00
//
// Key names in brackets escape '%', ']', control and non-ASCII bytes as %HH;
// value names and texts are quoted with \\, \", \0, \t, \n, \r and \xHH. A
// quoted text stands for its bytes followed by one NUL. Lines starting with
// '#' are comments. A key line is written for every key that has values or
// no subkeys; the keys above it exist implicitly.
#pragma once

#include "kernel/registry_tree.h"

#include <string>
#include <string_view>

namespace platform::registry {

inline constexpr std::string_view kFormatHeader = "QNDREG 1";

std::string FormatRoot(const Key& root);

// Parses a whole file into `root` (which should be empty). Returns false
// with a reason naming the line when the text is not a registry file of
// this version; `root` is then unspecified.
bool ParseRoot(std::string_view text, Key& root, std::string& error);

}  // namespace platform::registry
