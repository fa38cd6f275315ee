#include "kernel/mmio_procs.h"

#include <platform/core.h>
#include <platform/files.h>

namespace platform::mmio {
namespace {

DWORD accessFor(DWORD flags) {
  switch (flags & MMIO_RWMODE) {
    case MMIO_WRITE: return GENERIC_WRITE;
    case MMIO_READWRITE: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

DWORD shareFor(DWORD flags) {
  switch (flags & MMIO_SHAREMODE) {
    case MMIO_EXCLUSIVE: return 0;
    case MMIO_DENYWRITE: return FILE_SHARE_READ;
    case MMIO_DENYREAD: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
}

UINT openError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return MMIOERR_FILENOTFOUND;
    case ERROR_PATH_NOT_FOUND: return MMIOERR_PATHNOTFOUND;
    case ERROR_ACCESS_DENIED: return MMIOERR_ACCESSDENIED;
    case ERROR_SHARING_VIOLATION: return MMIOERR_SHARINGVIOLATION;
    case ERROR_TOO_MANY_OPEN_FILES: return MMIOERR_TOOMANYOPENFILES;
    case ERROR_NOT_ENOUGH_MEMORY: return MMIOERR_OUTOFMEMORY;
    default: return MMIOERR_CANNOTOPEN;
  }
}

}  // namespace

LRESULT CALLBACK DosIOProc(LPSTR mmioinfo, UINT message, LPARAM param1, LPARAM param2) {
  auto* info = reinterpret_cast<MMIOINFO*>(mmioinfo);
  auto file = static_cast<HANDLE>(info->adwInfo[0]);
  switch (message) {
    case MMIOM_OPEN: {
      auto* name = reinterpret_cast<LPCSTR>(param1);
      if (!name) return MMIOERR_CANNOTOPEN;
      HANDLE opened = CreateFileA(name, accessFor(info->dwFlags), shareFor(info->dwFlags), nullptr,
                                  (info->dwFlags & MMIO_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, 0);
      if (opened == INVALID_HANDLE_VALUE) return openError(GetLastError());
      info->adwInfo[0] = opened;
      info->lDiskOffset = 0;
      return 0;
    }
    case MMIOM_CLOSE:
      info->adwInfo[0] = 0;
      return CloseHandle(file) ? 0 : MMIOERR_CANNOTCLOSE;
    case MMIOM_READ: {
      DWORD done = 0;
      if (!ReadFile(file, reinterpret_cast<LPVOID>(param1), static_cast<DWORD>(param2), &done, nullptr)) return -1;
      info->lDiskOffset += static_cast<LONG>(done);
      return done;
    }
    case MMIOM_WRITE:
    case MMIOM_WRITEFLUSH: {
      DWORD done = 0;
      if (!WriteFile(file, reinterpret_cast<LPCVOID>(param1), static_cast<DWORD>(param2), &done, nullptr)) return -1;
      info->lDiskOffset += static_cast<LONG>(done);
      if (message == MMIOM_WRITEFLUSH) FlushFileBuffers(file);
      return done;
    }
    case MMIOM_SEEK: {
      DWORD at = SetFilePointer(file, static_cast<LONG>(param1), nullptr, static_cast<DWORD>(param2));
      if (at == INVALID_SET_FILE_POINTER || at > 0x7FFFFFFFu) return -1;
      info->lDiskOffset = static_cast<LONG>(at);
      return at;
    }
    case MMIOM_TRUNCATE: {
      DWORD at = SetFilePointer(file, static_cast<LONG>(param1), nullptr, FILE_BEGIN);
      if (at != static_cast<DWORD>(param1) || !SetEndOfFile(file)) return -1;
      info->lDiskOffset = static_cast<LONG>(at);
      return at;
    }
    case MMIOM_RENAME: {
      // One step that replaces an existing file and is on disk when it returns.
      auto* from = reinterpret_cast<LPCSTR>(param1);
      auto* to = reinterpret_cast<LPCSTR>(param2);
      if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
      return GetLastError() == ERROR_FILE_NOT_FOUND ? MMIOERR_FILENOTFOUND : MMIOERR_CANNOTWRITE;
    }
    default:
      return 0;
  }
}

}  // namespace platform::mmio
