// The one mapping between the Windows-form paths the suite's code sees and
// the host's paths. Every area that touches the file system goes through it.
#pragma once

#include <platform/paths.h>

#include <string>
#include <string_view>

namespace platform {

// The full Windows form of an ANSI path: drive letter in upper case, '\'
// separators, relative and drive-relative paths resolved against the current
// directory, "." and ".." resolved without reaching above the root, trailing
// dots and spaces of names dropped. A trailing separator is kept. "" when the
// path is empty or the current directory has no Windows form.
PLATFORM_API std::string FullWindowsPath(std::string_view windowsPath);

// The UTF-8 host path of an ANSI Windows-form path (either separator). Each
// name that does not exist as given is matched case-insensitively in its
// folder; the first name found nowhere and those after it are kept as given,
// so a path to a file about to be created maps too. "" when the path names an
// unmapped drive, a network share or nothing.
PLATFORM_API std::string HostPath(std::string_view windowsPath);

// Where the last name of an ANSI path starts: after its last separator, else
// after a drive's colon, else 0. Trail bytes of double-byte characters are
// never taken for separators.
PLATFORM_API size_t FileNameOffset(std::string_view windowsPath);

// The current directory in Windows form, without a trailing separator except
// at a drive's root; "" when no drive holds it.
PLATFORM_API std::string CurrentWindowsDirectory();

}  // namespace platform
