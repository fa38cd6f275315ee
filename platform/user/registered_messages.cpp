// Message ids registered by name.
#include <platform/core.h>
#include <platform/user/queue.h>

#include <mutex>
#include <string>
#include <vector>

extern "C" UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  static std::mutex mutex;
  static std::vector<std::string> names;  // index i is id 0xC000 + i
  std::lock_guard lock(mutex);
  for (size_t i = 0; i < names.size(); ++i)
    if (lstrcmpiA(names[i].c_str(), name) == 0) return static_cast<UINT>(0xC000 + i);
  if (names.size() >= 0x4000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  names.emplace_back(name);
  return static_cast<UINT>(0xC000 + names.size() - 1);
}
