// Read-only file mappings over mmap. A mapping object keeps its own
// descriptor; a view stays valid after the mapping and the file are closed.
#include <platform/core.h>
#include <platform/mapping.h>

#include "internal/kernel_handles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr uint64_t kGranularity = 65536;

struct Mapping {
  int fd = -1;
  uint64_t size = 0;
  ~Mapping() {
    if (fd >= 0) ::close(fd);
  }
};

struct Mappings {
  platform::HandleTable<Mapping> table{platform::HandleKind::FileMapping};
  std::mutex mutex;
  std::map<const void*, size_t> views;
};

Mappings& mappings() {
  static Mappings m;
  return m;
}

BOOL closeMapping(HANDLE handle) {
  if (!mappings().table.remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// CloseHandle closes mapping objects too.
const struct CloseRegistration {
  CloseRegistration() { platform::RegisterCloseFunction(platform::HandleKind::FileMapping, closeMapping); }
} closeRegistration;

}  // namespace

extern "C" HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
                                     DWORD maximumSizeLow, LPCSTR name) {
  if (protect != PAGE_READONLY || name) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  int fd = platform::FileDescriptor(file);
  if (fd < 0) return 0;
  auto mapping = std::make_unique<Mapping>();
  mapping->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  struct stat info;
  if (mapping->fd < 0 || fstat(mapping->fd, &info) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  uint64_t wanted = (uint64_t{maximumSizeHigh} << 32) | maximumSizeLow;
  mapping->size = wanted ? wanted : static_cast<uint64_t>(info.st_size);
  // A read-only mapping cannot reach past the file, and an empty one is refused.
  if (mapping->size == 0 || mapping->size > static_cast<uint64_t>(info.st_size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  HANDLE handle = mappings().table.add(std::move(mapping));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

extern "C" LPVOID MapViewOfFile(HANDLE mappingHandle, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                                SIZE_T bytes) {
  Mapping* mapping = mappings().table.get(mappingHandle);
  if (!mapping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  uint64_t offset = (uint64_t{offsetHigh} << 32) | offsetLow;
  if ((desiredAccess & ~FILE_MAP_READ) != 0 || offset % kGranularity != 0 || offset >= mapping->size ||
      bytes > mapping->size - offset) {
    SetLastError(desiredAccess & ~FILE_MAP_READ ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  size_t length = bytes ? bytes : static_cast<size_t>(mapping->size - offset);
  void* view = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, mapping->fd, static_cast<off_t>(offset));
  if (view == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard lock(mappings().mutex);
  mappings().views[view] = length;
  return view;
}

extern "C" BOOL UnmapViewOfFile(LPCVOID address) {
  Mappings& m = mappings();
  std::lock_guard lock(m.mutex);
  auto it = m.views.find(address);
  if (it == m.views.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ::munmap(const_cast<void*>(it->first), it->second);
  m.views.erase(it);
  return TRUE;
}
