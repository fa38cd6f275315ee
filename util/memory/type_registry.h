// The process-wide table of registered object sizes.
#pragma once

#include <cstdint>

namespace qnd::memory {

inline constexpr int32_t kTypeSlots = 1024;
inline constexpr uint32_t kTypeBit = 0x80000000u;

// Registered size of a type handle; 0 when the handle names no used slot.
__attribute__((visibility("hidden"))) int32_t registeredSize(int32_t handle);

}  // namespace qnd::memory
