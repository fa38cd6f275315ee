// sndPlaySound over arbitrary WAVE images in memory. The image's RIFF size
// is held to the bytes given (the call itself trusts it, as callers check
// their images first); whatever plays is stopped again.
#include <platform/mm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8 || size > (1u << 20)) return 0;
  std::vector<uint8_t> image(data, data + size);
  const uint32_t stated = image[4] | (uint32_t{image[5]} << 8) | (uint32_t{image[6]} << 16) |
                          (uint32_t{image[7]} << 24);
  const uint32_t held = std::min<uint32_t>(stated, static_cast<uint32_t>(size - 8));
  for (int i = 0; i < 4; ++i) image[4 + i] = static_cast<uint8_t>(held >> (8 * i));
  sndPlaySoundA(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_LOOP);
  sndPlaySoundA(nullptr, 0);
  return 0;
}
