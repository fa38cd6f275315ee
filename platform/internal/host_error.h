// The platform error code for a host errno value, for every area that calls
// the host's file and process services.
#pragma once

#include <platform/core.h>

#include <string>

namespace platform {

PLATFORM_API DWORD ErrorFromErrno(int error);

// Sets the last error from errno; ENOENT becomes ERROR_PATH_NOT_FOUND when
// the folder of `hostPath` is missing too. Always returns FALSE.
PLATFORM_API BOOL FailFromErrno(int error, const std::string& hostPath = {});

}  // namespace platform
