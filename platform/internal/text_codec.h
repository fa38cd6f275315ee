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

// File names between the host (UTF-8 bytes) and the suite (ANSI). A host
// name the page cannot spell keeps its bytes: each byte of a character the
// page lacks, or of malformed UTF-8, becomes the page's escape byte (one it
// leaves unassigned, 0x81 in 1252) and two hexadecimal digits, which the way
// back turns into that byte again; every host name comes back as it was.
// A page without an unassigned byte spells such characters '?'.
PLATFORM_API std::string AnsiFileName(std::string_view host, UINT codePage = CP_ACP);
PLATFORM_API std::string HostFileName(std::string_view ansi, UINT codePage = CP_ACP);

}  // namespace platform
