// The page effect's six parameter texts over arbitrary bytes: the slots are
// filled from the input without terminators, read into the 24-byte record
// and written back as texts.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "animation/page_effect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char texts[kEffectTextCount + 1][kEffectTextSlot];
  std::memset(texts, 'x', sizeof texts);
  std::memcpy(texts, data, size < sizeof texts ? size : sizeof texts);
  PageEffectParameters parameters{};
  PageEffectReadTexts(texts, &parameters);
  char written[kEffectTextCount + 1][kEffectTextSlot] = {};
  PageEffectTexts(&parameters, written);
  return 0;
}
