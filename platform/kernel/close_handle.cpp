#include "internal/kernel_handles.h"

#include <platform/core.h>
#include <platform/files.h>

#include <array>
#include <atomic>

namespace platform {
namespace {

// One slot per handle kind (the kind is the handle's top five bits).
std::array<std::atomic<CloseFunction>, 32>& CloseFunctions() {
  static std::array<std::atomic<CloseFunction>, 32> functions{};
  return functions;
}

}  // namespace

void RegisterCloseFunction(HandleKind kind, CloseFunction close) {
  CloseFunctions()[static_cast<uint32_t>(kind) & 31].store(close);
}

}  // namespace platform

extern "C" BOOL CloseHandle(HANDLE object) {
  uint32_t kind = platform::HandleTable<int>::kind_of(object);
  platform::CloseFunction close = object == 0 || object == INVALID_HANDLE_VALUE ? nullptr : platform::CloseFunctions()[kind].load();
  if (!close) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return close(object);
}
