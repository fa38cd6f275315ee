#include "objects/app_info_record.h"

#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/process.h>
#include <qnden50/objects.h>

#include <cstring>

UINT bxGetAppInfoFormat() {
  static const UINT format = ::RegisterClipboardFormatA("Quendar 4.0 Application Info");
  return format;
}

BOOL bxReadAppInfoRecord(HGLOBAL block, bxAppInfoRecord* out) {
  if (block == 0 || ::GlobalSize(block) < sizeof(bxAppInfoRecord)) return FALSE;
  const void* bytes = ::GlobalLock(block);
  if (bytes == nullptr) return FALSE;
  std::memcpy(out, bytes, sizeof *out);
  ::GlobalUnlock(block);
  return TRUE;
}

qxObject* bxResourceOfAppInfoRecord(const bxAppInfoRecord& record, qxObject* presentation) {
  if (record.processId != ::GetCurrentProcessId() || record.object == nullptr || presentation == nullptr) return nullptr;
  qxIterator walk{qxWalkResources, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* resource = nullptr;
  for (LONG s = qxGetFirst(presentation, &walk, &resource); s == qxOK && resource != nullptr;
       s = qxGetNext(&walk, &resource)) {
    if (resource == record.object) return resource;
  }
  return nullptr;
}

HGLOBAL bxMakeAppInfoRecord(DWORD processId, qxObject* object) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(bxAppInfoRecord));
  if (block == 0) return 0;
  const bxAppInfoRecord record{processId, object, 0};
  std::memcpy(::GlobalLock(block), &record, sizeof record);
  ::GlobalUnlock(block);
  return block;
}
