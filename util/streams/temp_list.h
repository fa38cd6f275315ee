// The process-wide list of temporary files deleted when the process ends.
#pragma once

#include <platform/types.h>

namespace qndul {

// Adds a name (a copy of up to 259 bytes).
bool RememberTempFile(LPCSTR name);
// Blanks every entry of that name, compared without regard to case.
void ForgetTempFile(LPCSTR name);
// Deletes every listed file and empties the list.
void DeleteTempFiles();

}  // namespace qndul
