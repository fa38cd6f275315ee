// The old file calls, kept as thin forms of the handle-based file calls.
#include <platform/core.h>
#include <platform/clock.h>
#include <platform/files.h>

namespace {

// Looks at the low two bits alone: mode 0x22 gives GENERIC_READ | GENERIC_WRITE, and the value 3,
// which has no case, falls back to reading.
DWORD Access(int mode) {
  switch (mode & 3) {
    case OF_WRITE: return GENERIC_WRITE;
    case OF_READWRITE: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

// The mode says what others are denied, while the result says what they keep: 0x22 & 0x70 is
// OF_SHARE_DENY_WRITE, which leaves FILE_SHARE_READ.
DWORD Share(int mode) {
  switch (mode & 0x70) {
    case OF_SHARE_EXCLUSIVE: return 0;
    case OF_SHARE_DENY_WRITE: return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
}

}  // namespace

extern "C" HFILE _lopen(LPCSTR path, int mode) {
  if (path == nullptr) return HFILE_ERROR;
  // OPEN_EXISTING makes a missing file an error instead of creating it.
  HANDLE file = CreateFileA(path, Access(mode), Share(mode), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  return file == INVALID_HANDLE_VALUE ? HFILE_ERROR : file;
}

extern "C" HFILE _lclose(HFILE file) { return CloseHandle(file) ? 0 : HFILE_ERROR; }

extern "C" LONG _llseek(HFILE file, LONG offset, int origin) {
  LARGE_INTEGER distance{};
  distance.QuadPart = offset;
  LARGE_INTEGER position{};
  if (!SetFilePointerEx(file, distance, &position, static_cast<DWORD>(origin))) return -1;
  // The result is a signed 32-bit offset, so a position of 2 GiB or more cannot be reported and
  // gives -1.
  if (position.QuadPart > 0x7FFFFFFF) return -1;
  return static_cast<LONG>(position.QuadPart);
}

extern "C" UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  DWORD read = 0;
  if (!ReadFile(file, buffer, count, &read, nullptr)) return HFILE_ERROR;
  return read;
}

extern "C" UINT _lwrite(HFILE file, LPCSTR buffer, UINT count) {
  DWORD written = 0;
  if (!WriteFile(file, buffer, count, &written, nullptr)) return HFILE_ERROR;
  return written;
}
