/*
 * Hands a compound file's root storage to the host's summary callbacks, doing nothing when the
 * callback table, the callback or the storage is absent; only hostReadSummary opens and closes the
 * storage itself.
 */
#include "spfile/summary_info.h"

#include <platform/afx/string.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include "views/contexts.h"

void hostStorageLoaded(IStorage* storage, LONG_PTR value) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host != nullptr && host->readSummary != nullptr && storage != nullptr)
    host->readSummary(storage, reinterpret_cast<void*>(value));
}

void hostWriteSummary(IStorage* storage, LONG_PTR value) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host != nullptr && host->writeSummary != nullptr && storage != nullptr)
    host->writeSummary(storage, reinterpret_cast<void*>(value));
}

void hostReadSummary(LPCSTR file, std::string* title, std::string* description) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host == nullptr || host->readTitle == nullptr) return;
  bxStorageInfo info{};
  const LONG handle = bxOpenStorage(file, STGM_READ | STGM_SHARE_DENY_WRITE, &info);
  if (handle == -1) return;
  CString hostTitle, hostDescription;
  // The caller's strings are replaced only when the callback returns 0; otherwise they keep their
  // earlier contents. The storage is closed in both cases.
  if (host->readTitle(info.storage, &hostTitle, &hostDescription) == 0) {
    *title = static_cast<LPCSTR>(hostTitle);
    *description = static_cast<LPCSTR>(hostDescription);
  }
  bxClose(handle, nullptr);
}
