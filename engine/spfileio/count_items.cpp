// The number of items a page or group holds, its groups' members included.
#include "spfileio/spfileio.h"

namespace {

LONG CountPage(const qxPage* page) {
  LONG count = 0;
  for (const qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next)
    count += 1 + CountPage(item->groupContents);
  return count;
}

}  // namespace

extern "C" LONG spCountItems(qxObject* slide) {
  if (slide == nullptr) return 0;
  const DWORD type = TypeOf(slide);
  if (IsItemType(type)) return CountPage(reinterpret_cast<qxItem*>(slide)->groupContents);
  if (IsPageType(type)) return CountPage(reinterpret_cast<qxPage*>(slide));
  return 0;
}
