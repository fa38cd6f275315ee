// Where a profile file lives and how it is read and rewritten.
#pragma once

#include "kernel/profile_text.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace platform::profile {

// The host file of a profile name: a bare name is a file of the settings
// folder (matched without regard to case; WIN.INI and SYSTEM.INI are seeded
// there on first use), a null name is WIN.INI, anything else a Windows-form
// path. Nothing when the path cannot be mapped.
std::optional<std::filesystem::path> ResolveProfile(const char* fileName);

// The file's text; an empty text when it does not exist. `exists` tells which.
std::optional<ProfileText> ReadProfile(const std::filesystem::path& file, bool* exists = nullptr);

// Applies `edit` to the current text under the folder's lock and writes the
// file back atomically when the edit changed it. False when the file could
// not be read or written (the last error says why).
bool EditProfile(const std::filesystem::path& file, const std::function<bool(ProfileText&)>& edit);

}  // namespace platform::profile
