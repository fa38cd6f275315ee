// Clipboard and file text turned into the text engine's line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "clipboard/clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = spPlainText(std::span(data, size));
  if (text.size() > size) std::abort();
  return 0;
}
