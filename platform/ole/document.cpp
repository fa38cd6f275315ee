// Saving and closing an open compound file.
#include "ole/document.h"

#include <platform/clock.h>

#include <unistd.h>

namespace platform::ole {

// Flushing saves a changed, writable file to its host path and then copies the result into the
// lock bytes, if there are some. Closing drops the file and the lock bytes; a second close does
// nothing.
HRESULT Document::flush() {
  if (closed) return STG_E_REVERTED;
  if (!writable || !file->dirty()) return S_OK;
  HRESULT hr = file->save(hostPath);
  if (SUCCEEDED(hr) && lockBytes != nullptr) hr = CopyToLockBytes(hostPath, lockBytes);
  return hr;
}

void Document::close() {
  if (closed) return;
  // A file about to be deleted needs no save, unless lock bytes are to receive its contents.
  if (!deleteOnRelease || lockBytes != nullptr) flush();
  closed = true;
  file.reset();
  if (deleteOnRelease) ::unlink(hostPath.c_str());
  if (lockBytes != nullptr) lockBytes->Release();
  lockBytes = nullptr;
}

FILETIME ToFileTime(uint64_t time) {
  return FILETIME{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
}

uint64_t Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return now.dwLowDateTime | (static_cast<uint64_t>(now.dwHighDateTime) << 32);
}

}  // namespace platform::ole
