// Whole files read through the layer's file functions (Windows-form paths).
#pragma once

#include <platform/types.h>

#include <optional>
#include <vector>

namespace platform::user {

// nullopt with the last error set by the file functions (or
// ERROR_NOT_ENOUGH_MEMORY for a file beyond 256 MB).
std::optional<std::vector<BYTE>> ReadWholeFile(LPCSTR path);

}  // namespace platform::user
