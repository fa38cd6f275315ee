// Conversions at the Linux boundary. Text inside the suite is ANSI (the
// current code page unless one is given); file names, fonts, the display and
// the desktop clipboard speak UTF-8. These are the only conversion helpers of
// the layer: every area converts through them.
#pragma once

#include <platform/core.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Bytes that are not a character of the page become U+FFFD. An unknown page
// is read as the current one.
PLATFORM_API std::string AnsiToUtf8(std::string_view ansi, UINT codePage = CP_ACP);

// Characters the page lacks, and malformed UTF-8, become '?'.
PLATFORM_API std::string Utf8ToAnsi(std::string_view utf8, UINT codePage = CP_ACP);

// As Utf8ToAnsi, but nullopt when anything would be lost or replaced.
PLATFORM_API std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8, UINT codePage = CP_ACP);

}  // namespace platform
