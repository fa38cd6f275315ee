// Kernel handle kinds of other areas: CloseHandle calls the close function
// registered for the handle's kind. Also gives other areas the host file
// descriptor behind a file handle.
#pragma once

#include "internal/handle_table.h"

namespace platform {

using CloseFunction = BOOL (*)(HANDLE object);

// Registers (or, with null, removes) the function CloseHandle uses for a kind.
PLATFORM_API void RegisterCloseFunction(HandleKind kind, CloseFunction close);

// The descriptor of an open file handle, or -1 (last error set) for any other handle.
PLATFORM_API int FileDescriptor(HANDLE file);

}  // namespace platform
