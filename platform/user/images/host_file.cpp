/*
 * Reads a whole file into memory and hands it back only when every byte has arrived, so a short
 * read counts as a failure. The size is checked before the buffer is allocated, and an opened
 * handle is closed on success and failure alike.
 */
#include "user/images/host_file.h"

#include <platform/core.h>
#include <platform/files.h>

namespace platform::user {

std::optional<std::vector<BYTE>> ReadWholeFile(LPCSTR path) {
  constexpr DWORD kLargest = 256u << 20;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  std::optional<std::vector<BYTE>> bytes;
  if (high != 0 || size > kLargest) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  } else {
    std::vector<BYTE> data(size);
    DWORD read = 0;
    if (ReadFile(file, data.data(), size, &read, nullptr) && read == size) bytes = std::move(data);
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace platform::user
