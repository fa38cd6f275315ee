// The program the shell opens a file with, from the file types registered
// under HKEY_CLASSES_ROOT (".ext" names a type whose "shell\open\command"
// starts the program).
#pragma once

#include <string>
#include <string_view>

namespace qndul::filekinds {

// The program's path, empty when no program is associated with the name.
std::string AssociatedProgram(std::string_view fileName);

}  // namespace qndul::filekinds
