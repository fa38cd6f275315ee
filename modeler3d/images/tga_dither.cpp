// The 5-5-5 reduction with carried error. The carries persist across rows
// and files, and each stretch of 8 to 23 pixels stirs them with random bits.
#include "images/crt_random.h"
#include "images/tga_codec.h"

namespace {
int g_carry[3] = {0, 0, 0};  // red, green, blue
}  // namespace

void TgaCodec::DitherTo555(uint8_t* destination, const uint8_t* source, int count, bool alphaBit) {
  int done = 0;
  while (done < count) {
    const int r = crt::Rand();
    int length = ((r >> 10) & 15) + 8;
    if (length > count - done) length = count - done;
    g_carry[0] ^= (r >> 3) & 3;
    g_carry[1] ^= (r >> 6) & 3;
    g_carry[2] ^= (r >> 9) & 3;
    for (int k = 0; k < length; ++k, ++done) {
      const uint8_t* s = source + static_cast<size_t>(done) * 4;
      int channel[3];
      const uint8_t bytes[3] = {s[2], s[1], s[0]};
      for (int c = 0; c < 3; ++c) {
        const int sum = bytes[c] + g_carry[c];
        channel[c] = sum > 255 ? 31 : sum >> 3;
        g_carry[c] = sum & 7;
      }
      uint16_t w = static_cast<uint16_t>(channel[0] << 10 | channel[1] << 5 | channel[2]);
      if (alphaBit && s[3]) w |= 0x8000;
      destination[static_cast<size_t>(done) * 2] = static_cast<uint8_t>(w);
      destination[static_cast<size_t>(done) * 2 + 1] = static_cast<uint8_t>(w >> 8);
    }
  }
}
