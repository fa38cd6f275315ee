// The rich edit control's RTF and text readers over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto document = platform::user::rich::ReadRtf(bytes)) {
    size_t total = 0;
    for (const auto& p : document->paragraphs) total += p.Length();
    if (total > size * 2 + 16) __builtin_trap();
  }
  platform::user::rich::ReadText(bytes);
  return 0;
}
