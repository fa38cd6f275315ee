// The reader of a "PageSetup" registry value over arbitrary bytes: a value
// it takes must write back to bytes it reads as the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/page_setups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PageSetupEntry entry;
  if (!objReadPageSetupValue(std::span<const BYTE>(data, size), &entry)) return 0;
  if (entry.header.size() > kPageSetupTextBytes - 1 || entry.footer.size() > kPageSetupTextBytes - 1) abort();
  const auto bytes = objWritePageSetupValue(entry);
  PageSetupEntry again;
  if (!objReadPageSetupValue(bytes, &again) || again.header != entry.header || again.footer != entry.footer ||
      again.left != entry.left || again.portrait != entry.portrait)
    abort();
  return 0;
}
