// The boundary between the program's Windows-form names and the host's
// files, over the platform layer's path mapping.
#pragma once

#include <string>

// The host path of a Windows-form name (either separator).
std::string HostFileName(const char* name);
// The full Windows form of a path; "" when it has none.
std::string FullWindowsName(const std::string& name);
// The Windows-form name of a host folder, with a trailing backslash; ""
// when no drive holds it.
std::string WindowsFolderName(const std::string& hostFolder);
// Gives a finished temporary host file the mode an ordinary create of the
// final host file would leave: the mode of the file it is about to replace,
// else 0666 less the umask (temporary files are made readable by their
// owner only).
void GiveCreatedFileMode(const std::string& hostTemporary, const std::string& hostFinal);
