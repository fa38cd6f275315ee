/*
 * Answers how much memory is left through a replaceable source pointer, which starts at the
 * system's sysinfo figures.
 */
#include "geometry/memory_status.h"

#include <sys/sysinfo.h>

#include <algorithm>

namespace {

class SystemMemoryStatus final : public MemoryStatusSource {
 public:
  std::uint64_t AvailableBytes() const override {
    struct sysinfo info {};
    // A failed query counts as no memory available.
    if (sysinfo(&info) != 0) return 0;
    // The counts are in units of mem_unit bytes; a zero unit is read as single bytes.
    const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    return (static_cast<std::uint64_t>(info.freeram) + info.bufferram + info.freeswap) * unit;
  }
};

const SystemMemoryStatus systemStatus;
const MemoryStatusSource* currentSource = &systemStatus;

}  // namespace

void SetMemoryStatusSource(const MemoryStatusSource* source) {
  currentSource = source != nullptr ? source : &systemStatus;
}

void GetAvailableMemory(std::uint32_t* available) {
  const std::uint64_t bytes = currentSource->AvailableBytes();
  *available = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}
