// The shell's allocator, which also tells the id-list readers how far a block
// they were handed may be read.
#pragma once

#include <platform/shell.h>

#include <cstddef>
#include <optional>

namespace platform::shell {

IMalloc& Allocator();

// The bytes from `p` to the end of the allocator block holding it; nullopt
// when no block holds it.
std::optional<size_t> BytesLeftInBlock(const void* p);

}  // namespace platform::shell
