#include <platform/core.h>

namespace {
// Each thread keeps its own last error, as callers read it right after the
// failing call on the same thread.
thread_local DWORD t_last_error = ERROR_SUCCESS;
}  // namespace

extern "C" DWORD GetLastError() { return t_last_error; }

extern "C" void SetLastError(DWORD error) { t_last_error = error; }
