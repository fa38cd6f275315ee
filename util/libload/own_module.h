// The utility library's own module handle.
#pragma once

#include <platform/types.h>

namespace qndul {

HMODULE OwnModule();

}  // namespace qndul
