// The memory status that the pools and capacity checks read: available
// physical memory plus available page-file bytes. A test installs its own
// source so that capacity checks are deterministic.
#pragma once

#include <cstdint>

class MemoryStatusSource {
 public:
  virtual ~MemoryStatusSource() = default;
  // Available physical plus swap bytes.
  virtual std::uint64_t AvailableBytes() const = 0;
};

// Installs a source (null restores the system's); the caller keeps it alive.
void SetMemoryStatusSource(const MemoryStatusSource* source);

// Writes the available memory, capped to 32 bits as the status record holds it.
void GetAvailableMemory(std::uint32_t* available);
