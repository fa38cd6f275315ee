// The strings of a browser drop, looked for within arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "clipboard/clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  spDropStrings strings;
  if (spParseDropData(std::span(data, size), &strings)) {
    volatile size_t total = strings.imageUrl.size() + strings.title.size() + strings.pageUrl.size();
    (void)total;
  }
  return 0;
}
