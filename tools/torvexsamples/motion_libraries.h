// Writes the motion libraries the motions gallery's families read from the
// install folder: one "<family>.LIB" a family, each entry a motion of the
// family in the animation script's text.
#pragma once

#include <filesystem>

// False when a library cannot be written.
bool WriteMotionLibraries(const std::filesystem::path& install);
