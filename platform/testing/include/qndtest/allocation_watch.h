// The largest single allocation a piece of code asks for, seen through the
// sanitizers' allocation hooks: a reader of outside bytes can be shown to
// hold nothing of a size its file only declares.
#pragma once

#include <cstddef>

namespace qndtest {

// Starts (or restarts) the watch; false in a build without the hooks, where
// LargestAllocation stays 0.
bool WatchAllocations();
// The largest block allocated since WatchAllocations, in bytes.
std::size_t LargestAllocation();

}  // namespace qndtest
