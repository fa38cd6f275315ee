// Slides built from arbitrary text over the text engine: the
// first byte chooses the separate-body switch, the rest is the text, with any
// line ends, double-byte lead bytes and control characters.
#include <qnden50/objects.h>
#include <qnden50/text.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool headless = setenv("QND_DISPLAY", "headless", 1) == 0;
  (void)headless;
  if (size == 0 || size > 1 << 14) return 0;
  qxObject* presentation = nullptr;
  if (qxCreateObject(type_code::kPresentation, &presentation, nullptr) != qxOK) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  qxImportOutlineText(presentation, text.c_str(), data[0] & 1, (data[0] & 2) != 0 ? "1 Column" : nullptr);
  for (qxPage* page = reinterpret_cast<qxPresentation*>(presentation)->firstSlide; page != nullptr; page = page->next) {
    qxOutlineParagraph paragraph{};
    for (int guard = 0; guard < 4096; ++guard) {
      if (qxGetOutlineParagraph(reinterpret_cast<qxObject*>(page), &paragraph) != qxOK || paragraph.item == nullptr) break;
    }
  }
  qxDisposeObject(presentation);
  return 0;
}
